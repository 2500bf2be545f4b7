// Decoding WebP (libwebp), TIFF (libtiff) and BMP (stb_image) into RGBA and writing PNG.
#include "picture/picture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "editor/objects.h"

namespace picture {

namespace {

// Larger pictures are refused before decoding: a few bytes of header could otherwise ask
// for gigabytes.
constexpr std::uint64_t MAX_PIXELS = 64ull * 1024 * 1024;

struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

bool acceptable(std::uint64_t w, std::uint64_t h) { return w > 0 && h > 0 && w * h <= MAX_PIXELS; }

bool starts(std::string_view bytes, std::string_view magic, std::size_t at = 0) {
  return bytes.size() >= at + magic.size() && bytes.compare(at, magic.size(), magic) == 0;
}

std::optional<Rgba> webp(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  int w = 0, h = 0;
  if (!WebPGetInfo(data, bytes.size(), &w, &h) || !acceptable(w, h)) return std::nullopt;
  Rgba out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  if (WebPDecodeRGBAInto(data, bytes.size(), out.pixels.data(), out.pixels.size(), w * 4) == nullptr) return std::nullopt;
  return out;
}

// libtiff reads through these from memory.
struct Source {
  std::string_view bytes;
  toff_t at = 0;
};

tsize_t tiff_read(thandle_t h, tdata_t buf, tsize_t size) {
  auto* s = static_cast<Source*>(h);
  if (s->at >= s->bytes.size()) return 0;
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->at);
  std::memcpy(buf, s->bytes.data() + s->at, n);
  s->at += n;
  return static_cast<tsize_t>(n);
}
tsize_t tiff_write(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t tiff_seek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<Source*>(h);
  toff_t base = whence == SEEK_CUR ? s->at : whence == SEEK_END ? s->bytes.size() : 0;
  s->at = base + off;
  return s->at;
}
int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<Source*>(h)->bytes.size(); }
int tiff_map(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiff_unmap(thandle_t, tdata_t, toff_t) {}

std::optional<Rgba> tiff(std::string_view bytes) {
  // The library reports problems on stderr by default; a broken picture is only refused here.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  Source src{bytes};
  std::unique_ptr<TIFF, void (*)(TIFF*)> t(
      TIFFClientOpen("picture", "rm", &src, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size, tiff_map, tiff_unmap),
      TIFFClose);
  if (!t) return std::nullopt;
  std::uint32_t w = 0, h = 0;
  if (!TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h) || !acceptable(w, h))
    return std::nullopt;
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
  if (!TIFFReadRGBAImageOriented(t.get(), w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) return std::nullopt;
  Rgba out{static_cast<int>(w), static_cast<int>(h), std::vector<std::uint8_t>(raster.size() * 4)};
  for (std::size_t i = 0; i < raster.size(); ++i) {
    const std::uint32_t p = raster[i];
    out.pixels[i * 4 + 0] = static_cast<std::uint8_t>(TIFFGetR(p));
    out.pixels[i * 4 + 1] = static_cast<std::uint8_t>(TIFFGetG(p));
    out.pixels[i * 4 + 2] = static_cast<std::uint8_t>(TIFFGetB(p));
    out.pixels[i * 4 + 3] = static_cast<std::uint8_t>(TIFFGetA(p));
  }
  return out;
}

// BMP, and PNG, JPEG or GIF data whose header the document's own reader did not take.
std::optional<Rgba> stb(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &n) || !acceptable(w, h)) return std::nullopt;
  std::unique_ptr<stbi_uc, void (*)(void*)> px(stbi_load_from_memory(data, len, &w, &h, &n, 4), stbi_image_free);
  if (!px) return std::nullopt;
  const std::size_t size = static_cast<std::size_t>(w) * h * 4;
  return Rgba{w, h, std::vector<std::uint8_t>(px.get(), px.get() + size)};
}

std::optional<Rgba> decode(std::string_view bytes) {
  if (starts(bytes, "RIFF") && starts(bytes, "WEBP", 8)) return webp(bytes);
  if (starts(bytes, std::string_view("II*\0", 4)) || starts(bytes, std::string_view("MM\0*", 4))) return tiff(bytes);
  if (starts(bytes, "BM") || starts(bytes, "\x89PNG") || starts(bytes, "\xFF\xD8") || starts(bytes, "GIF8")) return stb(bytes);
  return std::nullopt;
}

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

void Queue::push(Picked p) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(p));
}

std::vector<Picked> Queue::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(items_, {});
}

std::optional<std::string> keepable(std::string_view bytes) {
  if (editor::pixel_size(bytes)) return std::string(bytes);
  auto rgba = decode(bytes);
  if (!rgba) return std::nullopt;
  std::string png;
  if (!stbi_write_png_to_func(append, &png, rgba->width, rgba->height, 4, rgba->pixels.data(), rgba->width * 4))
    return std::nullopt;
  return png;
}

std::pair<float, float> size_in_points(std::uint32_t width_px, std::uint32_t height_px, float text_width) {
  float w = static_cast<float>(width_px) * 0.75f, h = static_cast<float>(height_px) * 0.75f;
  if (w > text_width && text_width > 0) {
    h *= text_width / w;
    w = text_width;
  }
  return {w, h};
}

}  // namespace picture
