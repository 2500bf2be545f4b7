// The slide as the window paints it until the full slide painter takes over behind this entry:
// the page in its background, each shape's fill and outline by its geometry, its text plain.
#include "canvas/canvas.h"

#include <algorithm>
#include <variant>

#include "model/preset.h"
#include "ui/fill.h"
#include "ui/images.h"
#include "ui/transform.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

// The colour a fill shows on a small scale: its own, a gradient's first stop, else none.
std::optional<model::Color::Rgb> plain_colour(const model::Fill& f, const model::Theme& theme) {
  if (const auto* s = std::get_if<model::Fill::Solid>(&f.v)) return s->color.resolve(theme);
  if (const auto* g = std::get_if<model::Fill::Gradient>(&f.v); g != nullptr && !g->stops.empty())
    return g->stops.front().second.resolve(theme);
  return std::nullopt;
}

void shape(paint::Paint& p, const model::Shape& s, gui::Vec2 origin, float zoom) {
  if (s.hidden) return;
  if (const auto* g = s.group()) {
    for (const model::Shape& m : g->members) shape(p, m, origin, zoom);
    return;
  }
  const paint::Transform t = paint::Transform::of(s, origin, zoom);
  if (const auto* geom = std::get_if<model::Kind::Geom>(&s.kind.v)) {
    const auto paths = model::geom::preset(geom->preset, s.frame.w, s.frame.h, geom->adj);
    if (!std::holds_alternative<model::Fill::Picture>(s.fill.v)) paint::fill(p, paths, t, s.fill, s.opacity);
    paint::outline(p, paths, t, s.line, s.is_line(), s.opacity);
  } else {
    // Pictures, tables and charts: their frame, until the slide painter draws them.
    const gui::Vec2 a = t.map(0, 0), b = t.map(s.frame.w, s.frame.h);
    p.painter.rect_filled({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}},
                          gui::Color::rgb(226, 230, 236));
  }
  const std::string text = s.text ? s.text->plain() : std::string();
  if (text.empty()) {
    // An empty placeholder shows where its text will go.
    if (s.placeholder) {
      const gui::Vec2 a = t.map(0, 0), b = t.map(s.frame.w, s.frame.h);
      p.painter.rect_stroke({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}},
                            gui::Color::unmultiplied(128, 128, 128, 140), 0, 1);
    }
    return;
  }
  // The first run's size and colour stand for the whole text.
  float size = 18;
  model::Color::Rgb colour{0, 0, 0, 255};
  const model::Run* first = nullptr;
  for (const model::Para& para : s.text->paras)
    if (first == nullptr && !para.runs.empty()) first = &para.runs.front();
  if (first != nullptr) {
    if (first->style.size) size = *first->style.size;
    if (first->style.color) colour = first->style.color->resolve(p.deck.theme);
  }
  const gui::Vec2 at = t.map(s.text->inset[0], s.text->inset[1]);
  p.painter.text(at, paint::premultiplied(colour, s.opacity), text, size * zoom);
}

}  // namespace

void canvas_slide(gui::Painter& painter, paint::Images& images, const model::Deck& deck, const model::Slide& slide,
                  gui::Vec2 origin, float zoom) {
  const gui::Rect page{origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}};
  const auto bg = plain_colour(deck.background(slide), deck.theme);
  painter.rect_filled(page, bg ? paint::premultiplied(*bg, 1) : gui::Color::rgb(255, 255, 255));
  paint::Paint p{painter, deck, images};
  for (const model::Shape& s : slide.shapes) shape(p, s, origin, zoom);
}

}  // namespace canvas
