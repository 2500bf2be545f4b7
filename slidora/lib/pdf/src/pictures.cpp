// Pictures embedded once per export: JPEG files passed through untouched when nothing changes
// their pixels, everything else decoded (under a pixel cap read from the header) or, for EMF
// and WMF, drawn through the converters, corrected and embedded as samples.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "slidora/pdf/draw.h"
#include "plattform/picture_convert.h"
#include "plattform/picture_decode.h"

namespace slidora::pdf {

namespace {

std::string key_of(const std::string& media, const slidora::model::Adjust& a) {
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
  img->width = img->pixels_w = info->width;
  img->height = img->pixels_h = info->height;
  img->jpeg = true;
  return img;
}

int metafile_side(float points) {
  if (!std::isfinite(points) || points <= 0) return 1;
  return static_cast<int>(std::lround(std::min(points * 2.0f, static_cast<float>(plattform::METAFILE_MAX_SIDE))));
}

// Samples wanted along one side: the picture's own count when the shown size is not known or
// needs all of them.
int wanted(float need, int own) {
  if (!std::isfinite(need) || !(need > 0) || need >= static_cast<float>(own)) return own;
  return std::max(1, static_cast<int>(std::ceil(need)));
}

std::shared_ptr<PdfImage> decoded(const std::string& bytes, const slidora::model::Adjust& adjust, float frame_w, float frame_h,
                                  float need_w, float need_h, plattform::MetafileDrawings* conversions) {
  const int mw = metafile_side(frame_w), mh = metafile_side(frame_h);
  auto d = !plattform::metafile_format(bytes) ? plattform::decode_picture(bytes, MAX_PICTURE_PIXELS)
           : conversions                      ? conversions->render(bytes, mw, mh)
                                              : plattform::render_metafile(bytes, mw, mh);
  if (!d) return nullptr;
  const int own_w = d->width, own_h = d->height;
  if (own_w <= 0 || own_h <= 0) return nullptr;
  const std::size_t own = static_cast<std::size_t>(own_w) * static_cast<std::size_t>(own_h);
  adjust.apply(std::span<std::uint8_t>(d->rgba.data(), own * 4));
  const int w = wanted(need_w, own_w), h = wanted(need_h, own_h);
  std::vector<std::uint8_t> small;
  if (w != own_w || h != own_h) small = shrunk_rgba(d->rgba.data(), own_w, own_h, w, h);
  const std::uint8_t* pixels = small.empty() ? d->rgba.data() : small.data();
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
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
  img->width = own_w;
  img->height = own_h;
  img->pixels_w = w;
  img->pixels_h = h;
  img->alpha = alpha;
  return img;
}

// Whether a cached picture has too few samples for a use that needs `need_w` × `need_h`; a
// little short is let pass, so that nearly equal sizes share one image.
bool too_coarse(const PdfImage& img, float need_w, float need_h) {
  if (img.jpeg || (img.pixels_w >= img.width && img.pixels_h >= img.height)) return false;
  auto short_of = [](float need, int have, int own) {
    return have < own && std::isfinite(need) && (!(need > 0) || need > static_cast<float>(have) * 1.25f);
  };
  return short_of(need_w, img.pixels_w, img.width) || short_of(need_h, img.pixels_h, img.height);
}

}  // namespace

std::vector<std::uint8_t> shrunk_rgba(const std::uint8_t* px, int w, int h, int nw, int nh) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
  std::vector<int> xs(static_cast<std::size_t>(nw) + 1);
  for (int x = 0; x <= nw; ++x) xs[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<std::int64_t>(x) * w / nw);
  for (int y = 0; y < nh; ++y) {
    const int y0 = static_cast<int>(static_cast<std::int64_t>(y) * h / nh);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * h / nh));
    for (int x = 0; x < nw; ++x) {
      const int x0 = xs[static_cast<std::size_t>(x)], x1 = std::max(x0 + 1, xs[static_cast<std::size_t>(x) + 1]);
      std::uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* p = px + (static_cast<std::size_t>(sy) * w + x0) * 4;
        for (int sx = x0; sx < x1; ++sx, p += 4) {
          r += std::uint64_t{p[0]} * p[3];
          g += std::uint64_t{p[1]} * p[3];
          b += std::uint64_t{p[2]} * p[3];
          a += p[3];
        }
      }
      const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * nw + x) * 4];
      if (a > 0) {
        o[0] = static_cast<std::uint8_t>((r + a / 2) / a);
        o[1] = static_cast<std::uint8_t>((g + a / 2) / a);
        o[2] = static_cast<std::uint8_t>((b + a / 2) / a);
      }
      o[3] = static_cast<std::uint8_t>((a + n / 2) / n);
    }
  }
  return out;
}

SharedImage cached_image(DrawCtx& ctx, const std::string& media, const slidora::model::Adjust& adjust, float w, float h) {
  const std::string key = key_of(media, adjust);
  const Affine& t = ctx.transform;
  const float need_w = w * std::hypot(t.a, t.b) * PICTURE_PIXELS_PER_POINT;
  const float need_h = h * std::hypot(t.c, t.d) * PICTURE_PIXELS_PER_POINT;
  const auto it = ctx.pictures.find(key);
  if (it != ctx.pictures.end() && (!it->second || !too_coarse(*it->second, need_w, need_h))) return it->second;
  std::shared_ptr<PdfImage> img;
  if (auto m = ctx.deck->media.find(media); m != ctx.deck->media.end() && m->second) {
    const std::string& bytes = *m->second;
    if (adjust.neutral() && !ctx.outline_text && is_jpeg(bytes)) img = passed_through(bytes);
    if (!img) {
      float nw = need_w, nh = need_h;
      if (it != ctx.pictures.end()) {  // never fewer samples than the uses before asked for
        nw = std::max(nw, static_cast<float>(it->second->pixels_w));
        nh = std::max(nh, static_cast<float>(it->second->pixels_h));
      }
      const bool known = w > 0 && h > 0;
      img = decoded(bytes, adjust, known ? w : 512, known ? h : 512, known ? nw : 0, known ? nh : 0,
                    ctx.deck->metafiles.get());
    }
  }
  ctx.pictures.insert_or_assign(key, img);
  return img;
}

void draw_image(cairo_t* cr, const PdfImage& image, const slidora::model::Rect& r, float opacity) {
  if (!std::isfinite(r.w) || !std::isfinite(r.h) || !(r.w > 0) || !(r.h > 0) || image.pixels_w <= 0 || image.pixels_h <= 0 ||
      !std::isfinite(r.x) || !std::isfinite(r.y))
    return;
  cairo_save(cr);
  cairo_translate(cr, r.x, r.y);
  cairo_scale(cr, r.w / image.pixels_w, r.h / image.pixels_h);
  cairo_set_source_surface(cr, image.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, clamp_opacity(opacity));
  cairo_restore(cr);
}

void draw_picture(DrawCtx& ctx, cairo_t* cr, const std::string& media, const std::array<float, 4>& crop,
                  const slidora::model::Adjust& adjust, float w, float h) {
  std::array<float, 4> c{};
  for (std::size_t i = 0; i < 4; ++i) c[i] = std::isfinite(crop[i]) ? crop[i] : 0;
  const float fw = 1 - c[0] - c[2], fh = 1 - c[1] - c[3];
  if (fw < 0.001f || fh < 0.001f) return;
  const SharedImage image = cached_image(ctx, media, adjust, w / fw, h / fh);
  if (!image) return;
  const bool clipped = c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0;
  cairo_save(cr);
  if (clipped) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
  }
  draw_image(cr, *image, slidora::model::Rect{-c[0] * w / fw, -c[1] * h / fh, w / fw, h / fh}, ctx.opacity);
  cairo_restore(cr);
}

}  // namespace slidora::pdf
