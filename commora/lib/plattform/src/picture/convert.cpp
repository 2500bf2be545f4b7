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
  // The converter's own words for why, after ours.
  const std::string_view name = format == MetafileFormat::Emf ? "EMF" : "WMF";
  if (why.empty()) return keyed_error(ErrorKind::Damaged, "The {} picture cannot be drawn.", {std::string(name)});
  return keyed_error(ErrorKind::Damaged, "The {} picture cannot be drawn: {}.", {std::string(name), why});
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
    if (fd < 0) return fail_keyed(kind_of_errno(errno), "The picture cannot be prepared for drawing.");
    path_ = name;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(fd);
        return fail_keyed(ErrorKind::Io, "The picture cannot be prepared for drawing.");
      }
      done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return fail_keyed(ErrorKind::Io, "The picture cannot be prepared for drawing.");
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

Result<std::string> metafile_svg(std::string_view bytes, const MetafileOptions& options) {
  const auto format = metafile_format(bytes);
  if (!format) return fail_keyed(ErrorKind::Damaged, "The picture is no EMF or WMF metafile.");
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
  return std::move(svg->out);
}

Result<DecodedPicture> render_svg(std::string_view svg, MetafileFormat format, int width, int height,
                                  const MetafileOptions& options) {
  width = std::clamp(width, 1, METAFILE_MAX_SIDE);
  height = std::clamp(height, 1, METAFILE_MAX_SIDE);
  // The drawing is stretched to the requested size, as the picture is stretched to its frame.
  // Read from standard input, the SVG has no base to load other files from.
  ProcessOptions to_png;
  to_png.input = std::string(svg);
  to_png.timeout = options.timeout;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  to_png.max_output = static_cast<std::size_t>(pixels * 4 + (1u << 20));
  auto png = run_process({std::string(SVG_RASTERISER), "-f", "png", "-w", std::to_string(width), "-h",
                          std::to_string(height)},
                         to_png);
  if (!png) return tl::unexpected(png.error());
  if (!png->ok() || png->out.empty()) return tl::unexpected(refused(format, *png));
  auto decoded = decode_picture(png->out, pixels);
  if (!decoded) return tl::unexpected(decoded.error());
  if (decoded->width != width || decoded->height != height) return tl::unexpected(refused(format, *png));
  return decoded;
}

Result<DecodedPicture> render_metafile(std::string_view bytes, int width, int height, const MetafileOptions& options) {
  auto svg = metafile_svg(bytes, options);
  if (!svg) return tl::unexpected(svg.error());
  return render_svg(*svg, *metafile_format(bytes), width, height, options);
}

namespace {

// The bytes stand for themselves by their length and two independent hashes of them.
std::string digest(std::string_view bytes) {
  std::uint64_t fnv = 14695981039346656037ull;
  for (unsigned char c : bytes) fnv = (fnv ^ c) * 1099511628211ull;
  return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string_view>{}(bytes)) + ":" +
         std::to_string(fnv);
}

Error out_of_time() { return keyed_error(ErrorKind::Timeout, "The picture took too long to draw."); }

// Below this, a run would only start a converter to stop it.
constexpr std::chrono::milliseconds MIN_RUN{100};

}  // namespace

std::chrono::steady_clock::time_point MetafileDrawings::now() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

MetafileOptions MetafileDrawings::next_run() const {
  MetafileOptions o;
  o.timeout = std::min(o.timeout, budget_ - spent_);
  return o;
}

void MetafileDrawings::charge(std::chrono::steady_clock::time_point since) {
  ++runs_;
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(now() - since);
  spent_ += std::max(took, std::chrono::milliseconds(0));
}

Result<std::shared_ptr<const std::string>> MetafileDrawings::drawing(std::string_view bytes) {
  std::string key = digest(bytes);
  if (auto it = done_.find(key); it != done_.end()) {
    if (!it->second.svg) return tl::unexpected(it->second.error);
    return it->second.svg;
  }
  Entry e;
  const MetafileOptions options = next_run();
  if (options.timeout < MIN_RUN) {
    e.error = out_of_time();
  } else {
    const auto start = now();
    auto svg = convert_ ? convert_(bytes, options) : metafile_svg(bytes, options);
    charge(start);
    if (!svg) {
      e.error = svg.error().kind == ErrorKind::Timeout ? out_of_time() : svg.error();
    } else if (svg->size() > METAFILE_KEPT - kept_) {
      e.error = keyed_error(ErrorKind::TooLarge, "The picture's drawing is too large to keep.");
    } else {
      kept_ += svg->size();
      e.svg = std::make_shared<const std::string>(std::move(*svg));
    }
  }
  auto placed = done_.emplace(std::move(key), std::move(e)).first;
  if (!placed->second.svg) return tl::unexpected(placed->second.error);
  return placed->second.svg;
}

Result<void> MetafileDrawings::prepare(std::string_view bytes) {
  const auto format = metafile_format(bytes);
  if (!format) return fail_keyed(ErrorKind::Damaged, "The picture is no EMF or WMF metafile.");
  std::lock_guard lock(mutex_);
  auto svg = drawing(bytes);
  if (!svg) return tl::unexpected(svg.error());
  return {};
}

Result<DecodedPicture> MetafileDrawings::render(std::string_view bytes, int width, int height) {
  const auto format = metafile_format(bytes);
  if (!format) return fail_keyed(ErrorKind::Damaged, "The picture is no EMF or WMF metafile.");
  // Held while the converters run: two threads drawing the same picture convert it once.
  std::lock_guard lock(mutex_);
  auto svg = drawing(bytes);
  if (!svg) return tl::unexpected(svg.error());
  const MetafileOptions options = next_run();
  if (options.timeout < MIN_RUN) return tl::unexpected(out_of_time());
  const auto start = now();
  auto pixels = draw_ ? draw_(**svg, *format, width, height, options) : render_svg(**svg, *format, width, height, options);
  charge(start);
  if (!pixels && pixels.error().kind == ErrorKind::Timeout) {
    // Not drawn in time once, not tried again.
    Entry& e = done_[digest(bytes)];
    kept_ -= e.svg ? e.svg->size() : 0;
    e.svg.reset();
    e.error = out_of_time();
    return tl::unexpected(e.error);
  }
  return pixels;
}

std::size_t MetafileDrawings::runs() const {
  std::lock_guard lock(mutex_);
  return runs_;
}

std::chrono::milliseconds MetafileDrawings::spent() const {
  std::lock_guard lock(mutex_);
  return spent_;
}

}  // namespace plattform
