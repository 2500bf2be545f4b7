// The drawing context of one PDF export over cairo's PDF surface, and the drawing steps that
// work in it: text, shapes, fills and lines, pictures, tables. Steps never fail: what cannot be
// drawn is left out.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "slidora/fonts/fonts.h"
#include "slidora/model/deck.h"
#include "slidora/pdf/text_layout.h"

namespace slidora::pdf {

// Maps (x, y) to (a x + c y + e, b x + d y + f), as cairo's matrix does.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
  static Affine rotate(float degrees);
  slidora::model::Point apply(slidora::model::Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This after `then`: (this * then)(p) = this(then(p)).
  Affine operator*(const Affine& then) const;
  bool operator==(const Affine&) const = default;
};

struct LinkArea {
  std::array<slidora::model::Point, 4> quad;  // page coordinates
  std::string target;
};

// A picture as the writer takes it; the same object is drawn wherever the picture is used.
struct PdfImage {
  cairo_surface_t* surface = nullptr;
  int width = 0, height = 0;  // the picture's own pixels
  int pixels_w = 0, pixels_h = 0;  // the surface's: fewer when shrunk to the largest size shown
  bool jpeg = false;               // the file's bytes passed through
  bool alpha = false;
  PdfImage() = default;
  PdfImage(const PdfImage&) = delete;
  PdfImage& operator=(const PdfImage&) = delete;
  ~PdfImage();
};
using SharedImage = std::shared_ptr<const PdfImage>;

// Samples a decoded picture keeps per point of its largest shown size on the page, as a
// 300 dpi print needs; a picture with more is shrunk, never enlarged.
inline constexpr float PICTURE_PIXELS_PER_POINT = 300.0f / 72.0f;

// Decoded pixels a picture may have: a header that claims more is refused before decoding.
inline constexpr std::uint64_t MAX_PICTURE_PIXELS = 50'000'000;

struct WriterFont;  // a face as the writer embeds it

struct DrawCtx {
  std::vector<LinkArea> links;  // of the current page
  const slidora::model::Deck* deck = nullptr;
  FontCache fonts;
  std::map<std::pair<const void*, std::uint32_t>, std::shared_ptr<WriterFont>> pdf_fonts;  // null: refused
  std::unordered_map<std::string, SharedImage> pictures;                                   // null: no picture
  unsigned slide_number = 1;
  slidora::model::Slot text_slot = slidora::model::Slot::Dk1;  // chart labels and lines: the slide's text colour
  Affine transform;
  float opacity = 1;
  bool outline_text = false;

  static DrawCtx make(const slidora::model::Deck& deck, const slidora::fonts::Fonts& registry, bool outline_text);
};

// Colour alpha / 255 times the context's multiplier, 1 when not finite, clamped to 0..1.
float paint_opacity(const DrawCtx& ctx, std::uint8_t alpha);
float clamp_opacity(float opacity);
// Records a link area when the target carries a scheme (contains a colon).
void add_link(DrawCtx& ctx, const slidora::model::Rect& rect, std::string_view target);

// A pushed transform on the surface and in the context, undone when it goes.
class Pushed {
 public:
  Pushed(DrawCtx& ctx, cairo_t* cr, const Affine& t);
  ~Pushed();
  Pushed(const Pushed&) = delete;
  Pushed& operator=(const Pushed&) = delete;

 private:
  DrawCtx& ctx_;
  cairo_t* cr_;
  Affine saved_;
};

// [SECTION] Text
void draw_text_box(DrawCtx& ctx, cairo_t* cr, const slidora::model::TextBody& body, const slidora::model::Rect& rect);
void draw_lines(DrawCtx& ctx, cairo_t* cr, const std::vector<layout::Line>& lines, float ox, float oy);
LaidText layout_label(DrawCtx& ctx, std::string_view text, slidora::model::Align align, float size);
void draw_label(DrawCtx& ctx, cairo_t* cr, std::string_view text, slidora::model::Align align, float x, float y);

// [SECTION] Fills, lines and small shapes
struct Stroke {
  slidora::model::Color::Rgb rgb;
  float width = 1;
  std::vector<double> dash;
  float miter = 10;
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  float opacity = 1;
};

// Explicit moves before every sub-path; nothing for a list without drawable segments.
std::optional<std::vector<slidora::model::Seg>> segs_path(const std::vector<slidora::model::Seg>& segs);
std::optional<std::vector<slidora::model::Seg>> polygon_path(const std::vector<slidora::model::Point>& points, bool closed);
void emit_path(cairo_t* cr, const std::vector<slidora::model::Seg>& path);
void draw_fill(DrawCtx& ctx, cairo_t* cr, const std::vector<slidora::model::Seg>& path, const slidora::model::Fill& fill, float w,
               float h);
std::optional<Stroke> line_stroke(const slidora::model::Line& line, const slidora::model::Theme& theme, bool with_dash, float opacity);
void stroke_path(cairo_t* cr, const std::vector<slidora::model::Seg>& path, const Stroke& stroke);
void draw_paths(DrawCtx& ctx, cairo_t* cr, const std::vector<slidora::model::Path>& paths, const slidora::model::Fill& fill,
                const slidora::model::Line& line, float w, float h, bool no_fill);
// Colours here are 0xAABBGGRR: red in the lowest byte.
void fill_rect(cairo_t* cr, const slidora::model::Rect& rect, std::uint32_t rgba, float opacity);
void stroke_polyline(cairo_t* cr, const std::vector<slidora::model::Point>& points, std::uint32_t rgba, float opacity,
                     float width);
void arc_to(std::vector<slidora::model::Seg>& path, float cx, float cy, float r, float start, float sweep);
std::uint32_t pack(slidora::model::Color::Rgb c);

// [SECTION] Pictures
// `w` × `h` is the size the picture is shown at, in the context's current units. A decoded
// picture keeps the samples its largest use so far needs; a later, larger use makes it again
// with more (never more than its own). An EMF or WMF picture is drawn to pixels at twice that
// size (a square of 1,024 pixels when the size is not known), capped a side. Zero sizes ask for
// the picture's own pixels.
SharedImage cached_image(DrawCtx& ctx, const std::string& media, const slidora::model::Adjust& adjust, float w = 512,
                         float h = 512);
void draw_picture(DrawCtx& ctx, cairo_t* cr, const std::string& media, const std::array<float, 4>& crop,
                  const slidora::model::Adjust& adjust, float w, float h);
void draw_image(cairo_t* cr, const PdfImage& image, const slidora::model::Rect& rect, float opacity);
// `px` (straight RGBA, `w` × `h`) averaged down to `nw` × `nh` (each at most the same side),
// weighted by alpha so that clear pixels lend no colour to their neighbours.
std::vector<std::uint8_t> shrunk_rgba(const std::uint8_t* px, int w, int h, int nw, int nh);

// [SECTION] Tables
struct CellRect {
  std::size_t row = 0, col = 0;
  slidora::model::Rect rect;
};
std::vector<CellRect> cell_rects(const std::vector<float>& xs, const std::vector<float>& ys,
                                 const std::vector<slidora::model::Row>& rows);
// Row boundaries with every row grown to fit its single-row cells.
std::vector<float> row_bounds(DrawCtx& ctx, const slidora::model::Table& table, const std::vector<float>& xs);
std::vector<float> column_bounds(const slidora::model::Table& table);
void draw_table(DrawCtx& ctx, cairo_t* cr, const slidora::model::Table& table);

// [SECTION] Shapes
Affine shape_transform(const slidora::model::Shape& shape);
std::vector<slidora::model::Path> shape_outline(const slidora::model::Shape& shape);
void draw_shape(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape);
void draw_body(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape);
void draw_shadow(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape, const slidora::model::Shadow& shadow);

}  // namespace slidora::pdf
