#include "canvas/painter_tool.h"

#include <algorithm>

#include "canvas/pointer.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

void disarm(PainterState p) {
  p.armed = command::Painter::Off;
  p.format.reset();
}

}  // namespace

bool painter_press(Editing ed, PainterState painter, View view, gui::Vec2 screen) {
  if (painter.armed == command::Painter::Off || !painter.format || ed.slide >= ed.doc.deck.slides.size()) return false;
  const float z = std::max(view.zoom, 0.01f);
  const gui::Vec2 point{(screen.x - view.origin.x) / z, (screen.y - view.origin.y) / z};
  if (const auto hit = shape_at(ed.doc.deck.slides[ed.slide], point, view.zoom)) {
    ed.edit.reset();
    slidora::doc::apply_format(ed.doc, ed.slide, *hit, *painter.format);
    ed.selection = {*hit};
  }
  if (painter.armed == command::Painter::Once) disarm(painter);
  return true;
}

void painter_escape(std::vector<gui::Event>& events, PainterState painter) {
  if (painter.armed == command::Painter::Off) return;
  const auto escape = std::find_if(events.begin(), events.end(), [](const gui::Event& e) {
    return e.kind == gui::Event::Kind::key && e.pressed && e.key == gui::Key::escape;
  });
  if (escape == events.end()) return;
  events.erase(escape);
  disarm(painter);
}

}  // namespace canvas
