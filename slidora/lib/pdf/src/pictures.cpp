// Pictures embedded once per export: JPEG files passed through untouched when nothing changes
// their pixels, everything else decoded (under a pixel cap read from the header) or, for EMF
// and WMF, drawn through the converters, corrected and embedded as samples.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "pdf/draw.h"
#include "plattform/picture_convert.h"
#include "plattform/picture_decode.h"

namespace pdf {

namespace {

std::string key_of(const std::string& media, const model::Adjust& a) {
  if (a.neutral()) return media;
  return media + "#" + std::to_string(a.brightness) + "," + std::to_string(a.contrast) + "," +
         std::to_string(a.saturation) + "," + (a.grayscale ? "1" : "0");
}

bool is_jpeg(const std::string& b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

std::shared_ptr<PdfImage> passed_through(const std::string& bytes) {
  const auto info = plattform::read_picture_info(bytes, MAX_PICTURE_PIXELS);
  if (!info || info->format != plattform::PictureFormat::Jpeg) return nullptr;
  auto img = std::make_shared<PdfImage>();
  img->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, info->width, info->height);
  if (cairo_surface_status(img->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  // The writer embeds these bytes as they are; the surface's own pixels are never used.
  auto* copy = new std::string(bytes);
  if (cairo_surface_set_mime_data(
          img->surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(copy->data()), copy->size(),
          [](void* p) { delete static_cast<std::string*>(p); }, copy) != CAIRO_STATUS_SUCCESS) {
    delete copy;
    return nullptr;
  }
  img->width = info->width;
  img->height = info->height;
  img->jpeg = true;
  return img;
}

int metafile_side(float points) {
  if (!std::isfinite(points) || points <= 0) return 1;
  return static_cast<int>(std::lround(std::min(points * 2.0f, static_cast<float>(plattform::METAFILE_MAX_SIDE))));
}

std::shared_ptr<PdfImage> decoded(const std::string& bytes, const model::Adjust& adjust, float frame_w, float frame_h) {
  auto d = plattform::metafile_format(bytes) ? plattform::render_metafile(bytes, metafile_side(frame_w), metafile_side(frame_h))
                                             : plattform::decode_picture(bytes, MAX_PICTURE_PIXELS);
  if (!d) return nullptr;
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

SharedImage cached_image(DrawCtx& ctx, const std::string& media, const model::Adjust& adjust, float w, float h) {
  const std::string key = key_of(media, adjust);
  if (auto it = ctx.pictures.find(key); it != ctx.pictures.end()) return it->second;
  std::shared_ptr<PdfImage> img;
  if (auto m = ctx.deck->media.find(media); m != ctx.deck->media.end() && m->second) {
    const std::string& bytes = *m->second;
    if (adjust.neutral() && !ctx.outline_text && is_jpeg(bytes)) img = passed_through(bytes);
    if (!img) img = decoded(bytes, adjust, w, h);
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
  const SharedImage image = cached_image(ctx, media, adjust, w, h);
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
