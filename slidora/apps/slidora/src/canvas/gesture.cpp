// Pointer gestures on the canvas: screen points become slide points for the deck's gestures.
#include "canvas/gesture.h"

#include <algorithm>

#include "canvas/pointer.h"
#include "slidora/ui/hit.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

slidora::model::Point slide_at(View view, gui::Vec2 screen) {
  const float z = std::max(view.zoom, 0.01f);
  return {(screen.x - view.origin.x) / z, (screen.y - view.origin.y) / z};
}

}  // namespace

std::optional<slidora::doc::Gesture> handle_gesture(Editing ed, View view, gui::Vec2 screen) {
  if (ed.edit || ed.slide >= ed.doc.deck.slides.size()) return std::nullopt;
  return slidora::doc::handle_press(ed.doc.deck.slides[ed.slide], ed.selection, slide_at(view, screen), view.zoom);
}

std::optional<HoverCursor> hover_cursor(Editing ed, View view, gui::Vec2 screen) {
  if (ed.slide >= ed.doc.deck.slides.size()) return std::nullopt;
  const slidora::model::Slide& slide = ed.doc.deck.slides[ed.slide];
  const slidora::model::Point at = slide_at(view, screen);
  if (ed.edit) {
    // Over the edited shape a press places the caret, so the pointer says so.
    const slidora::model::Shape* edited = slide.shape(ed.edit->shape);
    const float tolerance = HIT_PIXELS / std::max(view.zoom, 0.01f);
    if (edited != nullptr && slidora::paint::hit(*edited, at.x, at.y, tolerance)) return HoverCursor::Text;
    return std::nullopt;
  }
  const auto handle = slidora::doc::resize_handle_at(slide, ed.selection, at, view.zoom);
  if (!handle) return std::nullopt;
  // By the handle's place on the unturned frame: corners diagonal, sides straight.
  static constexpr HoverCursor BY_HANDLE[8] = {HoverCursor::NwSe, HoverCursor::Ns, HoverCursor::NeSw, HoverCursor::Ew,
                                               HoverCursor::NwSe, HoverCursor::Ns, HoverCursor::NeSw, HoverCursor::Ew};
  return BY_HANDLE[*handle];
}

std::optional<slidora::doc::Gesture> gesture_after_press(Editing ed, View view, gui::Vec2 screen, Held held) {
  if (ed.edit || ed.slide >= ed.doc.deck.slides.size()) return std::nullopt;
  const slidora::model::Slide& slide = ed.doc.deck.slides[ed.slide];
  const slidora::model::Point at = slide_at(view, screen);
  const auto hit = shape_at(slide, {at.x, at.y}, view.zoom);
  if (!hit) return slidora::doc::MarqueeGesture{ed.selection, at};
  // A shift or command click that took the shape out of the selection moves nothing.
  if (std::find(ed.selection.begin(), ed.selection.end(), *hit) == ed.selection.end()) return std::nullopt;
  return slidora::doc::begin_move(slide, ed.selection, at, held.alt);
}

void gesture_step(Editing ed, slidora::doc::Gesture& g, View view, gui::Vec2 screen, Held held, slidora::doc::Snapping snapping,
                  std::vector<slidora::doc::GuideLine>& guides) {
  const slidora::model::Point at = slide_at(view, screen);
  if (auto* move = std::get_if<slidora::doc::MoveGesture>(&g))
    guides = slidora::doc::move_step(ed.doc, ed.slide, *move, at, view.zoom, {held.shift, held.command}, snapping);
  else if (auto* resize = std::get_if<slidora::doc::ResizeGesture>(&g))
    slidora::doc::resize_step(ed.doc, ed.slide, *resize, at, view.zoom, held.shift);
  else if (auto* turn = std::get_if<slidora::doc::RotateGesture>(&g))
    slidora::doc::rotate_step(ed.doc, ed.slide, *turn, at, held.shift);
  else if (auto* end = std::get_if<slidora::doc::LineEndGesture>(&g))
    slidora::doc::line_end_step(ed.doc, ed.slide, *end, at, held.shift);
  else if (auto* marquee = std::get_if<slidora::doc::MarqueeGesture>(&g))
    if (ed.slide < ed.doc.deck.slides.size()) ed.selection = slidora::doc::marquee_selection(ed.doc.deck.slides[ed.slide], *marquee, at);
}

std::optional<gui::Rect> marquee_rect(const slidora::doc::Gesture& g, View view, gui::Vec2 screen) {
  const auto* marquee = std::get_if<slidora::doc::MarqueeGesture>(&g);
  if (marquee == nullptr) return std::nullopt;
  const gui::Vec2 start{view.origin.x + marquee->start.x * view.zoom, view.origin.y + marquee->start.y * view.zoom};
  return gui::Rect{{std::min(start.x, screen.x), std::min(start.y, screen.y)},
                   {std::max(start.x, screen.x), std::max(start.y, screen.y)}};
}

}  // namespace canvas
