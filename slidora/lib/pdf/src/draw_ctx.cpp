// The export's drawing context: the transform kept in step with the surface, the opacity
// rule, link areas, and text placed and drawn as glyph runs in embedded fonts or as outlines.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "slidora/pdf/draw.h"

namespace slidora::pdf {

// [SECTION] Context

Affine Affine::rotate(float degrees) {
  const double t = degrees * M_PI / 180.0;
  const auto c = static_cast<float>(std::cos(t)), s = static_cast<float>(std::sin(t));
  return {c, s, -s, c, 0, 0};
}

Affine Affine::operator*(const Affine& t) const {
  return {a * t.a + c * t.b, b * t.a + d * t.b,     a * t.c + c * t.d,
          b * t.c + d * t.d, a * t.e + c * t.f + e, b * t.e + d * t.f + f};
}

PdfImage::~PdfImage() {
  if (surface) cairo_surface_destroy(surface);
}

struct WriterFont {
  cairo_font_face_t* face = nullptr;
  ~WriterFont() {
    if (face) cairo_font_face_destroy(face);
  }
};

DrawCtx DrawCtx::make(const slidora::model::Deck& deck, const slidora::fonts::Fonts& registry, bool outline_text) {
  DrawCtx ctx{.links = {},
              .deck = &deck,
              .fonts = FontCache::of(registry),
              .pdf_fonts = {},
              .pictures = {},
              .slide_number = 1,
              .transform = {},
              .opacity = 1,
              .outline_text = outline_text};
  return ctx;
}

float clamp_opacity(float opacity) { return std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f; }

float paint_opacity(const DrawCtx& ctx, std::uint8_t alpha) { return clamp_opacity(alpha / 255.0f * ctx.opacity); }

void add_link(DrawCtx& ctx, const slidora::model::Rect& r, std::string_view target) {
  if (target.find(':') == std::string_view::npos) return;
  const Affine& t = ctx.transform;
  ctx.links.push_back(LinkArea{
      {t.apply({r.x, r.y}), t.apply({r.x + r.w, r.y}), t.apply({r.x + r.w, r.y + r.h}), t.apply({r.x, r.y + r.h})},
      std::string(target)});
}

Pushed::Pushed(DrawCtx& ctx, cairo_t* cr, const Affine& t) : ctx_(ctx), cr_(cr), saved_(ctx.transform) {
  cairo_save(cr);
  cairo_matrix_t m{t.a, t.b, t.c, t.d, t.e, t.f};
  // A singular matrix would put the whole page in error; such a shape is drawn unturned.
  if (std::isfinite(t.a * t.d - t.b * t.c) && t.a * t.d - t.b * t.c != 0) {
    cairo_transform(cr, &m);
    ctx.transform = ctx.transform * t;
  }
}

Pushed::~Pushed() {
  ctx_.transform = saved_;
  cairo_restore(cr_);
}

// [SECTION] Writer fonts

namespace {

struct FtHolder {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  slidora::fonts::FontBytes bytes;
};

const cairo_user_data_key_t FT_KEY{};

std::shared_ptr<WriterFont> make_writer_font(const slidora::fonts::Face& face) {
  if (!face.data) return nullptr;
  auto holder = std::make_unique<FtHolder>();
  holder->bytes = face.data;
  if (FT_Init_FreeType(&holder->lib) != 0) return nullptr;
  if (FT_New_Memory_Face(holder->lib, face.data->data(), static_cast<FT_Long>(face.data->size()),
                         static_cast<FT_Long>(face.index), &holder->face) != 0) {
    FT_Done_FreeType(holder->lib);
    return nullptr;
  }
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(holder->face, 0);
  auto done = [](void* p) {
    auto* h = static_cast<FtHolder*>(p);
    FT_Done_Face(h->face);
    FT_Done_FreeType(h->lib);
    delete h;
  };
  FtHolder* raw = holder.get();
  if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(cf, &FT_KEY, raw, done) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cf);
    FT_Done_Face(holder->face);
    FT_Done_FreeType(holder->lib);
    return nullptr;
  }
  holder.release();
  auto out = std::make_shared<WriterFont>();
  out->face = cf;
  return out;
}

WriterFont* writer_font(DrawCtx& ctx, const slidora::fonts::Face& face) {
  const std::pair<const void*, std::uint32_t> key{face.data.get(), face.index};
  auto it = ctx.pdf_fonts.find(key);
  if (it == ctx.pdf_fonts.end()) it = ctx.pdf_fonts.emplace(key, make_writer_font(face)).first;
  return it->second.get();
}

void fill_box(cairo_t* cr, float x0, float y0, float x1, float y1, slidora::model::Color::Rgb c, float opacity) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x0, y1);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, opacity);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
}

void glyph_run(DrawCtx& ctx, cairo_t* cr, const layout::Span& span, WriterFont& font, float x, float y) {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  glyphs.reserve(span.glyphs.size());
  float pen = x;
  for (const layout::Glyph& g : span.glyphs) {
    glyphs.push_back(cairo_glyph_t{g.id, pen, y});
    clusters.push_back(cairo_text_cluster_t{static_cast<int>(g.end - g.start), 1});
    pen += std::isfinite(g.advance) ? g.advance : 0;
  }
  const slidora::model::Color::Rgb c = span.color;
  const float opacity = paint_opacity(ctx, c.a);
  const bool bold = span.face && span.face->synthetic_bold;
  const bool italic = span.face && span.face->synthetic_italic;
  cairo_save(cr);
  if (italic) {
    cairo_matrix_t slant{1, 0, -0.2, 1, 0.2 * y, 0};
    cairo_transform(cr, &slant);
  }
  cairo_set_font_face(cr, font.face);
  cairo_set_font_size(cr, span.size);
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, opacity);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (ctx.outline_text) {
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (bold)
      cairo_fill_preserve(cr);
    else
      cairo_fill(cr);
  } else {
    cairo_show_text_glyphs(cr, span.text.data(), static_cast<int>(span.text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
    if (bold) {
      cairo_new_path(cr);
      cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
  }
  if (bold) {
    cairo_set_line_width(cr, 0.045 * span.size);
    cairo_set_miter_limit(cr, 10);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

// [SECTION] Text

void draw_lines(DrawCtx& ctx, cairo_t* cr, const std::vector<layout::Line>& lines, float ox, float oy) {
  for (const layout::Line& line : lines) {
    for (const layout::Span& span : line.spans) {
      if (!span.face) continue;
      const float x = span.x + ox, y = span.y + oy;
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      if (span.highlight)
        fill_box(cr, x, y - span.ascent, x + span.width, y + span.descent, *span.highlight,
                 paint_opacity(ctx, span.highlight->a));
      if (WriterFont* font = writer_font(ctx, *span.face);
          font && span.size > 0 && std::isfinite(span.size) && !span.glyphs.empty())
        glyph_run(ctx, cr, span, *font, x, y);
      for (const auto& deco : {span.underline, span.strike})
        if (deco)
          fill_box(cr, x, y + deco->offset, x + span.width, y + deco->offset + deco->thickness, span.color,
                   paint_opacity(ctx, span.color.a));
      if (span.link) add_link(ctx, slidora::model::Rect{x, y - span.ascent, span.width, span.ascent + span.descent}, *span.link);
    }
  }
}

void draw_text_box(DrawCtx& ctx, cairo_t* cr, const slidora::model::TextBody& body, const slidora::model::Rect& rect) {
  const LaidText laid = layout::layout(body, ctx.deck->theme, ctx.slide_number, ctx.fonts, rect.w);
  float offset = 0;
  if (body.anchor() == slidora::model::Anchor::Middle) offset = (rect.h - laid.height) / 2;
  if (body.anchor() == slidora::model::Anchor::Bottom) offset = rect.h - laid.height;
  draw_lines(ctx, cr, laid.lines, rect.x, rect.y + offset);
}

LaidText layout_label(DrawCtx& ctx, std::string_view text, slidora::model::Align align, float size) {
  slidora::model::RunStyle style;
  style.size = size;
  style.color = slidora::model::Color(slidora::model::Color::Theme{ctx.text_slot, 0, 255});
  slidora::model::TextBody body = slidora::model::TextBody::plain_text(text, style);
  for (slidora::model::Para& p : body.paras) p.set_align(align);
  body.set_wrap(false);
  return layout::layout(body, ctx.deck->theme, ctx.slide_number, ctx.fonts, 0);
}

void draw_label(DrawCtx& ctx, cairo_t* cr, std::string_view text, slidora::model::Align align, float x, float y) {
  const LaidText laid = layout_label(ctx, text, align, 10);
  draw_lines(ctx, cr, laid.lines, x, y);
}

}  // namespace slidora::pdf
