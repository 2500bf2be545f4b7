// Metafile to SVG (emf2svg-conv or wmf2svg), SVG to PNG (rsvg-convert), PNG to pixels. The
// data goes through pipes (/dev/stdin, /dev/stdout); only libwmf, which seeks in its input,
// reads a private temporary file that is removed at once.
#include "plattform/picture_convert.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "plattform/dirs.h"
#include "plattform/process.h"

namespace plattform {

namespace {

bool at(std::string_view b, std::size_t i, std::string_view sig) {
  return b.size() >= i + sig.size() && b.substr(i, sig.size()) == sig;
}

Error refused(MetafileFormat format, const ProcessOutput& out) {
  std::string why = out.err.substr(0, std::min(out.err.find_first_of("\r\n"), std::size_t{200}));
  std::string text = format == MetafileFormat::Emf ? "The EMF picture cannot be drawn" : "The WMF picture cannot be drawn";
  if (!why.empty()) text += ": " + why;
  return Error{ErrorKind::Damaged, text + "."};
}

// A file of the user's private runtime folder holding the bytes, removed when it goes.
class TempInput {
 public:
  TempInput() = default;
  TempInput(const TempInput&) = delete;
  TempInput& operator=(const TempInput&) = delete;
  ~TempInput() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  Result<std::string> write(std::string_view bytes) {
    std::string name = (runtime_dir() / "metafile-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(kind_of_errno(errno), "The picture cannot be prepared for drawing.");
    path_ = name;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fd);
        return fail(ErrorKind::Io, "The picture cannot be prepared for drawing.");
      }
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return fail(ErrorKind::Io, "The picture cannot be prepared for drawing.");
    return path_;
  }

 private:
  std::string path_;
};

}  // namespace

std::optional<MetafileFormat> metafile_format(std::string_view b) noexcept {
  // An enhanced metafile: record 1 (the header) with " EMF" at byte 40.
  if (at(b, 0, std::string_view("\x01\x00\x00\x00", 4)) && at(b, 40, " EMF")) return MetafileFormat::Emf;
  // A Windows metafile, with its placeable header or without one (in memory or on disk).
  if (at(b, 0, "\xD7\xCD\xC6\x9A") || at(b, 0, std::string_view("\x01\x00\x09\x00", 4)) ||
      at(b, 0, std::string_view("\x02\x00\x09\x00", 4)))
    return MetafileFormat::Wmf;
  return std::nullopt;
}

std::string_view metafile_converter(MetafileFormat format) noexcept {
  return format == MetafileFormat::Emf ? "emf2svg-conv" : "wmf2svg";
}

Result<DecodedPicture> render_metafile(std::string_view bytes, int width, int height, const MetafileOptions& options) {
  const auto format = metafile_format(bytes);
  if (!format) return fail(ErrorKind::Damaged, "The picture is no EMF or WMF metafile.");
  width = std::clamp(width, 1, METAFILE_MAX_SIDE);
  height = std::clamp(height, 1, METAFILE_MAX_SIDE);

  ProcessOptions to_svg;
  to_svg.timeout = options.timeout;
  to_svg.max_output = options.max_svg;
  std::vector<std::string> argv{std::string(metafile_converter(*format))};
  TempInput file;
  if (*format == MetafileFormat::Emf) {
    to_svg.input = std::string(bytes);
    argv.insert(argv.end(), {"--emfplus", "-i", "/dev/stdin", "-o", "/dev/stdout"});
  } else {
    auto path = file.write(bytes);
    if (!path) return tl::unexpected(path.error());
    to_svg.input = std::string();
    argv.insert(argv.end(), {"-o", "/dev/stdout", *path});
  }
  auto svg = run_process(argv, to_svg);
  if (!svg) return tl::unexpected(svg.error());
  if (!svg->ok() || svg->out.find("<svg") == std::string::npos) return tl::unexpected(refused(*format, *svg));

  // The drawing is stretched to the requested size, as the picture is stretched to its frame.
  // Read from standard input, the SVG has no base to load other files from.
  ProcessOptions to_png;
  to_png.input = std::move(svg->out);
  to_png.timeout = options.timeout;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  to_png.max_output = static_cast<std::size_t>(pixels * 4 + (1u << 20));
  auto png = run_process({std::string(SVG_RASTERISER), "-f", "png", "-w", std::to_string(width), "-h",
                          std::to_string(height)},
                         to_png);
  if (!png) return tl::unexpected(png.error());
  if (!png->ok() || png->out.empty()) return tl::unexpected(refused(*format, *png));
  auto decoded = decode_picture(png->out, pixels);
  if (!decoded) return tl::unexpected(decoded.error());
  if (decoded->width != width || decoded->height != height) return tl::unexpected(refused(*format, *png));
  return decoded;
}

}  // namespace plattform
