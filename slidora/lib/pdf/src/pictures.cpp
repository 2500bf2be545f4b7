// Pictures embedded once per export: JPEG files passed through untouched when nothing changes
// their pixels, everything else decoded (JPEG through TurboJPEG, PNG through libpng, both under
// a pixel cap read from the header), corrected and embedded as samples.
#include <png.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "pdf/draw.h"

namespace pdf {

namespace {

std::string key_of(const std::string& media, const model::Adjust& a) {
  if (a.neutral()) return media;
  return media + "#" + std::to_string(a.brightness) + "," + std::to_string(a.contrast) + "," +
         std::to_string(a.saturation) + "," + (a.grayscale ? "1" : "0");
}

bool fits(int w, int h) {
  return w > 0 && h > 0 && static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) <= MAX_PICTURE_PIXELS;
}

bool is_jpeg(const std::string& b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight, four bytes a pixel
};

class Jpeg {
 public:
  Jpeg() : handle_(tjInitDecompress()) {}
  ~Jpeg() {
    if (handle_) tjDestroy(handle_);
  }
  Jpeg(const Jpeg&) = delete;
  Jpeg& operator=(const Jpeg&) = delete;

  // Width and height from the header, when it reads and the picture fits the cap.
  std::optional<std::pair<int, int>> size(const std::string& bytes) {
    int w = 0, h = 0, sub = 0, space = 0;
    if (!handle_ || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        tjDecompressHeader3(handle_, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned long>(bytes.size()), &w, &h, &sub, &space) != 0 ||
        !fits(w, h))
      return std::nullopt;
    return std::pair{w, h};
  }

  std::optional<Decoded> decode(const std::string& bytes) {
    const auto wh = size(bytes);
    if (!wh) return std::nullopt;
    Decoded d{wh->first, wh->second, {}};
    d.rgba.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 4);
    // Progressive files with endless scans are refused rather than decoded for minutes.
    if (tjDecompress2(handle_, reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned long>(bytes.size()), d.rgba.data(), d.width, 0, d.height, TJPF_RGBA,
                      TJFLAG_LIMITSCANS) != 0)
      return std::nullopt;
    return d;
  }

 private:
  tjhandle handle_;
};

std::optional<Decoded> decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (!fits(static_cast<int>(std::min<png_uint_32>(image.width, INT32_MAX)),
            static_cast<int>(std::min<png_uint_32>(image.height, INT32_MAX)))) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Decoded d{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return d;
}

std::shared_ptr<PdfImage> passed_through(const std::string& bytes) {
  const auto wh = Jpeg().size(bytes);
  if (!wh) return nullptr;
  auto img = std::make_shared<PdfImage>();
  img->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, wh->first, wh->second);
  if (cairo_surface_status(img->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  // The writer embeds these bytes as they are; the surface's own pixels are never used.
  auto* copy = new std::string(bytes);
  if (cairo_surface_set_mime_data(
          img->surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(copy->data()), copy->size(),
          [](void* p) { delete static_cast<std::string*>(p); }, copy) != CAIRO_STATUS_SUCCESS) {
    delete copy;
    return nullptr;
  }
  img->width = wh->first;
  img->height = wh->second;
  img->jpeg = true;
  return img;
}

std::shared_ptr<PdfImage> decoded(const std::string& bytes, const model::Adjust& adjust) {
  std::optional<Decoded> d = is_jpeg(bytes) ? Jpeg().decode(bytes) : decode_png(bytes);
  if (!d || d->width <= 0 || d->height <= 0) return nullptr;
  const int w = d->width, h = d->height;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  std::uint8_t* pixels = d->rgba.data();
  adjust.apply(std::span<std::uint8_t>(pixels, count * 4));
  bool alpha = false;
  for (std::size_t i = 0; i < count && !alpha; ++i) alpha = pixels[i * 4 + 3] != 255;
  auto img = std::make_shared<PdfImage>();
  img->surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
  if (cairo_surface_status(img->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(img->surface);
  unsigned char* dst = cairo_image_surface_get_data(img->surface);
  const int stride = cairo_image_surface_get_stride(img->surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
      const std::uint32_t a = alpha ? p[3] : 255;
      // cairo wants premultiplied native-endian ARGB
      const std::uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(img->surface);
  img->width = w;
  img->height = h;
  img->alpha = alpha;
  return img;
}

}  // namespace

SharedImage cached_image(DrawCtx& ctx, const std::string& media, const model::Adjust& adjust) {
  const std::string key = key_of(media, adjust);
  if (auto it = ctx.pictures.find(key); it != ctx.pictures.end()) return it->second;
  std::shared_ptr<PdfImage> img;
  if (auto m = ctx.deck->media.find(media); m != ctx.deck->media.end() && m->second) {
    const std::string& bytes = *m->second;
    if (adjust.neutral() && !ctx.outline_text && is_jpeg(bytes)) img = passed_through(bytes);
    if (!img) img = decoded(bytes, adjust);
  }
  ctx.pictures.emplace(key, img);
  return img;
}

void draw_image(cairo_t* cr, const PdfImage& image, const model::Rect& r, float opacity) {
  if (!std::isfinite(r.w) || !std::isfinite(r.h) || !(r.w > 0) || !(r.h > 0) || image.width <= 0 || image.height <= 0 ||
      !std::isfinite(r.x) || !std::isfinite(r.y))
    return;
  cairo_save(cr);
  cairo_translate(cr, r.x, r.y);
  cairo_scale(cr, r.w / image.width, r.h / image.height);
  cairo_set_source_surface(cr, image.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, clamp_opacity(opacity));
  cairo_restore(cr);
}

void draw_picture(DrawCtx& ctx, cairo_t* cr, const std::string& media, const std::array<float, 4>& crop,
                  const model::Adjust& adjust, float w, float h) {
  const SharedImage image = cached_image(ctx, media, adjust);
  if (!image) return;
  std::array<float, 4> c{};
  for (std::size_t i = 0; i < 4; ++i) c[i] = std::isfinite(crop[i]) ? crop[i] : 0;
  const float fw = 1 - c[0] - c[2], fh = 1 - c[1] - c[3];
  if (fw < 0.001f || fh < 0.001f) return;
  const bool clipped = c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0;
  cairo_save(cr);
  if (clipped) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
  }
  draw_image(cr, *image, model::Rect{-c[0] * w / fw, -c[1] * h / fh, w / fw, h / fh}, ctx.opacity);
  cairo_restore(cr);
}

}  // namespace pdf
