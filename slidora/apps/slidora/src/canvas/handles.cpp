// Handles, guides and the marquee over the slide.
#include "canvas/handles.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

gui::Vec2 screen_of(View view, slidora::model::Point p) { return {view.origin.x + p.x * view.zoom, view.origin.y + p.y * view.zoom}; }

}  // namespace

void paint_handles(gui::Painter& painter, const slidora::model::Slide& slide, const slidora::doc::Selection& selection, View view,
                   gui::Color accent) {
  // Handles only where a press would find them: one selected shape, not locked.
  if (selection.size() != 1) return;
  const slidora::model::Shape* s = slide.shape(selection.front());
  if (s == nullptr || s->locked) return;
  const gui::Color white = gui::Color::rgb(255, 255, 255);
  if (s->is_line()) {
    const auto [start, end] = slidora::doc::line_ends(*s);
    for (const slidora::model::Point p : {start, end}) {
      painter.circle_filled(screen_of(view, p), HANDLE_RADIUS + 1, white);
      painter.circle_stroke(screen_of(view, p), HANDLE_RADIUS + 1, accent, 1.5f);
    }
    return;
  }
  if (slidora::doc::turnable(*s)) {
    const gui::Vec2 top = screen_of(view, slidora::doc::handle_point(*s, 0.5f, 0));
    const gui::Vec2 dot = screen_of(view, slidora::doc::rotate_handle_point(*s, view.zoom));
    painter.line(top, dot, accent, 1);
    painter.circle_filled(dot, HANDLE_RADIUS + 1, white);
    painter.circle_stroke(dot, HANDLE_RADIUS + 1, accent, 1.5f);
  }
  for (const auto& h : slidora::doc::HANDLES) {
    const gui::Vec2 c = screen_of(view, slidora::doc::handle_point(*s, h[0], h[1]));
    const gui::Rect r{{c.x - HANDLE_RADIUS, c.y - HANDLE_RADIUS}, {c.x + HANDLE_RADIUS, c.y + HANDLE_RADIUS}};
    painter.rect_filled(r, white);
    painter.rect_stroke(r, accent, 0, 1.5f);
  }
}

void paint_guides(gui::Painter& painter, const slidora::model::Deck& deck, const std::vector<slidora::doc::GuideLine>& guides, View view,
                  gui::Color accent) {
  for (const slidora::doc::GuideLine& g : guides) {
    const gui::Vec2 a = screen_of(view, g.vertical ? slidora::model::Point{g.pos, 0} : slidora::model::Point{0, g.pos});
    const gui::Vec2 b = screen_of(view, g.vertical ? slidora::model::Point{g.pos, deck.height} : slidora::model::Point{deck.width, g.pos});
    painter.line(a, b, accent, 1);
  }
}

void paint_marquee(gui::Painter& painter, const gui::Rect& rect, gui::Color accent) {
  painter.rect_filled(rect, accent.multiply(0.15f));
  painter.rect_stroke(rect, accent, 0, 1);
}

}  // namespace canvas
