// TIFF through libtiff, read from memory; the first page, whatever its samples, as RGBA.
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "picture/formats.h"

namespace plattform::picture {

namespace {

// libtiff reads through these from memory and reports into `why` instead of stderr.
struct TiffSource {
  std::string_view bytes;
  toff_t at = 0;
  std::string why;
};

tsize_t tiff_read(thandle_t h, tdata_t buf, tsize_t size) {
  auto* s = static_cast<TiffSource*>(h);
  if (size <= 0 || s->at >= s->bytes.size()) return 0;
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->at);
  std::memcpy(buf, s->bytes.data() + s->at, n);
  s->at += n;
  return static_cast<tsize_t>(n);
}
tsize_t tiff_write(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t tiff_seek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<TiffSource*>(h);
  const toff_t base = whence == SEEK_CUR ? s->at : whence == SEEK_END ? s->bytes.size() : 0;
  s->at = base + off;
  return s->at;
}
int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<TiffSource*>(h)->bytes.size(); }
int tiff_map(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiff_unmap(thandle_t, tdata_t, toff_t) {}

int tiff_error(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* s = static_cast<TiffSource*>(user);
  if (s->why.empty()) {
    char line[256];
    std::vsnprintf(line, sizeof line, format, args);
    s->why = line;
  }
  return 1;
}
int tiff_warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

using Tiff = std::unique_ptr<TIFF, void (*)(TIFF*)>;

Tiff tiff_open(TiffSource& src, std::uint64_t max_pixels) {
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  if (!options) return {nullptr, TIFFClose};
  // No single buffer beyond what the largest allowed page could need at 16 bits a sample.
  const std::uint64_t most = std::max<std::uint64_t>(std::uint64_t{64} << 20, max_pixels * 8);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(std::min<std::uint64_t>(most, INT64_MAX)));
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), tiff_error, &src);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), tiff_warning, &src);
  return {TIFFClientOpenExt("picture", "rm", &src, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size, tiff_map, tiff_unmap, options.get()),
          TIFFClose};
}

Result<PictureInfo> tiff_header(TIFF* t, const TiffSource& src) {
  std::uint32_t w = 0, h = 0;
  if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h))
    return tl::unexpected(damaged(PictureFormat::Tiff, src.why.empty() ? "it has no size" : src.why));
  if (w > INT32_MAX || h > INT32_MAX) return fail_keyed(ErrorKind::TooLarge, "The picture has too many pixels.");
  return PictureInfo{PictureFormat::Tiff, static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

Result<PictureInfo> tiff_info(std::string_view bytes) {
  TiffSource src{bytes, 0, {}};
  Tiff t = tiff_open(src, PICTURE_PIXEL_CAP);
  if (!t) return tl::unexpected(damaged(PictureFormat::Tiff, src.why));
  return tiff_header(t.get(), src);
}

Result<DecodedPicture> tiff_decode(std::string_view bytes, const PictureInfo& info, std::uint64_t max_pixels) {
  TiffSource src{bytes, 0, {}};
  Tiff t = tiff_open(src, max_pixels);
  if (!t) return tl::unexpected(damaged(PictureFormat::Tiff, src.why));
  auto again = tiff_header(t.get(), src);
  if (!again) return tl::unexpected(again.error());
  if (again->width != info.width || again->height != info.height) return tl::unexpected(damaged(PictureFormat::Tiff, {}));
  const auto w = static_cast<std::uint32_t>(info.width), h = static_cast<std::uint32_t>(info.height);
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
  // Like other readers, a page with fewer rows than it claims is shown with what it has.
  if (!TIFFReadRGBAImageOriented(t.get(), w, h, raster.data(), ORIENTATION_TOPLEFT, 0))
    return tl::unexpected(damaged(PictureFormat::Tiff, src.why));
  DecodedPicture out = blank(info.width, info.height);
  for (std::size_t i = 0; i < raster.size(); ++i) {
    const std::uint32_t p = raster[i];
    const std::uint32_t a = TIFFGetA(p);
    // libtiff hands alpha premultiplied; the decoder's pixels are straight.
    const auto straight = [a](std::uint32_t c) {
      return static_cast<std::uint8_t>(a == 0 || a == 255 ? c : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    out.rgba[i * 4 + 0] = straight(TIFFGetR(p));
    out.rgba[i * 4 + 1] = straight(TIFFGetG(p));
    out.rgba[i * 4 + 2] = straight(TIFFGetB(p));
    out.rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
  }
  return out;
}

}  // namespace plattform::picture
