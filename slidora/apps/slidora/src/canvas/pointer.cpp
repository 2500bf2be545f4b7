// Selecting shapes and placing the caret with the pointer.
#include "canvas/pointer.h"

#include <algorithm>
#include <cmath>

#include "slidora/ui/hit.h"
#include "slidora/ui/painter.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

gui::Vec2 slide_point(View view, gui::Vec2 screen) {
  const float z = std::max(view.zoom, 0.01f);
  return {(screen.x - view.origin.x) / z, (screen.y - view.origin.y) / z};
}

bool inside(const slidora::paint::TextGeo& geo, gui::Vec2 point) {
  const gui::Vec2 c{geo.origin.x + geo.size.x / 2, geo.origin.y + geo.size.y / 2};
  const float rad = -geo.rotation * 0.017453292f;
  const float dx = point.x - c.x, dy = point.y - c.y;
  const float x = c.x + dx * std::cos(rad) - dy * std::sin(rad);
  const float y = c.y + dx * std::sin(rad) + dy * std::cos(rad);
  return x >= geo.origin.x && x <= geo.origin.x + geo.size.x && y >= geo.origin.y && y <= geo.origin.y + geo.size.y;
}

bool only_empty_runs(const slidora::model::TextBody& body) {
  for (const auto& para : body.paras)
    for (const auto& run : para.runs)
      if (!run.text.empty()) return false;
  return true;
}

bool empty_text_holder(const slidora::model::Shape* shape) {
  return shape != nullptr && shape->placeholder && shape->placeholder->kind != slidora::model::PhKind::Picture && shape->text &&
         only_empty_runs(*shape->text);
}

bool empty_picture_holder(const slidora::model::Shape* shape) {
  if (shape == nullptr || !shape->placeholder || shape->placeholder->kind != slidora::model::PhKind::Picture) return false;
  if (!std::holds_alternative<slidora::model::Kind::Geom>(shape->kind.v) && !std::holds_alternative<slidora::model::Kind::Path>(shape->kind.v))
    return false;
  return !shape->text || only_empty_runs(*shape->text);
}

// The word under the pointer in the text just opened.
void select_word_at(Editing ed, Kit& kit, View view, gui::Vec2 screen, double now) {
  const auto geo = edit_laid(kit, ed.doc.deck, ed.slide, *ed.edit, view);
  const slidora::model::TextBody* body = slidora::doc::edit_body(ed.doc.deck.slides[ed.slide], *ed.edit);
  if (geo && body != nullptr) slidora::doc::select_word(*body, *ed.edit, caret_at(*geo, screen), now);
}

}  // namespace

std::optional<slidora::doc::CellTarget> cell_hit(Kit& kit, const slidora::model::Deck& deck, std::size_t slide, const slidora::model::Shape& shape,
                                        const slidora::model::Table& table, View view, gui::Vec2 point) {
  gui::Painter scratch(nullptr);
  slidora::paint::Paint p{scratch, deck, kit.images, &font_library(), kit.atlas.get()};
  p.slide_no = static_cast<unsigned>(slide + 1);
  p.origin = view.origin;
  p.zoom = view.zoom;
  const auto cells = slidora::paint::table_cells(p, shape, table);
  const slidora::model::Point local = slidora::paint::local_point(shape, point.x, point.y);
  const auto at = slidora::paint::cell_at(cells, local.x + shape.frame.x, local.y + shape.frame.y);
  if (!at) return std::nullopt;
  return slidora::doc::CellTarget{at->row, at->col};
}

std::optional<std::uint64_t> shape_at(const slidora::model::Slide& slide, gui::Vec2 point, float zoom) {
  const float tolerance = HIT_PIXELS / std::max(zoom, 0.01f);
  for (auto it = slide.shapes.rbegin(); it != slide.shapes.rend(); ++it)
    if (!it->hidden && slidora::paint::hit(*it, point.x, point.y, tolerance)) return it->id;
  return std::nullopt;
}

std::size_t caret_at(const slidora::paint::TextGeo& geo, gui::Vec2 screen) {
  // Back through the shape's turn about its frame's centre, then into laid pixels.
  const float z = std::max(geo.zoom, 0.01f);
  const gui::Vec2 p{(screen.x - geo.screen_origin.x) / z, (screen.y - geo.screen_origin.y) / z};
  const gui::Vec2 c{geo.origin.x + geo.size.x / 2, geo.origin.y + geo.size.y / 2};
  const float rad = -geo.rotation * 0.017453292f;
  const float dx = p.x - c.x, dy = p.y - c.y;
  const float ux = c.x + dx * std::cos(rad) - dy * std::sin(rad);
  const float uy = c.y + dx * std::sin(rad) + dy * std::cos(rad);
  return geo.laid.hit((ux - geo.origin.x) * z - geo.offset.x, (uy - geo.origin.y) * z - geo.offset.y);
}

PressAsked press(Editing ed, Kit& kit, View view, gui::Vec2 screen, int clicks, bool shift, double now) {
  if (ed.slide >= ed.doc.deck.slides.size()) return {};
  const gui::Vec2 point = slide_point(view, screen);
  if (ed.edit) {
    if (const auto geo = edit_laid(kit, ed.doc.deck, ed.slide, *ed.edit, view); geo && inside(*geo, point)) {
      const std::size_t at = caret_at(*geo, screen);
      const slidora::model::TextBody* body = slidora::doc::edit_body(ed.doc.deck.slides[ed.slide], *ed.edit);
      if (clicks >= 3 && body != nullptr) {
        slidora::doc::select_paragraph(*body, *ed.edit, at, now);
        return {};
      }
      if (clicks == 2 && body != nullptr) {
        slidora::doc::select_word(*body, *ed.edit, at, now);
        return {};
      }
      ed.edit->caret = at;
      if (!shift) ed.edit->anchor = ed.edit->caret;
      ed.edit->typing_style.reset();
      ed.edit->blink_start = now;
      return {};
    }
    ed.edit.reset();
  }
  const auto hit = shape_at(ed.doc.deck.slides[ed.slide], point, view.zoom);
  if (!hit) {
    if (!shift) ed.selection.clear();
    return {};
  }
  const auto found = std::find(ed.selection.begin(), ed.selection.end(), *hit);
  if (clicks < 2) {
    // A click on a selected shape keeps the selection so that all of it can be dragged.
    if (shift && found != ed.selection.end()) {
      ed.selection.erase(found);
      return {};
    }
    if (shift) ed.selection.push_back(*hit);
    else if (found == ed.selection.end()) ed.selection = {*hit};
    // A click into an empty title or body placeholder starts typing at once.
    slidora::model::Slide& slide = ed.doc.deck.slides[ed.slide];
    if (ed.selection.size() == 1 && ed.selection.front() == *hit && empty_text_holder(slide.shape(*hit))) {
      ed.edit = slidora::doc::start_edit(slide, ed.selection, *hit, slidora::doc::BodyTarget{}, true, now);
      ed.edit->caret = ed.edit->anchor = 0;
    }
    return {};
  }
  ed.selection = {*hit};
  const slidora::model::Shape* shape = ed.doc.deck.slides[ed.slide].shape(*hit);
  if (const auto* table = shape != nullptr ? std::get_if<slidora::model::Table>(&shape->kind.v) : nullptr) {
    const auto cell = cell_hit(kit, ed.doc.deck, ed.slide, *shape, *table, view, point);
    if (!cell) return {};
    ed.edit = slidora::doc::start_edit(ed.doc.deck.slides[ed.slide], ed.selection, *hit, *cell, true, now);
    select_word_at(ed, kit, view, screen, now);
    return {};
  }
  if (empty_picture_holder(shape)) return {.picture = true};
  if (shape != nullptr && std::holds_alternative<slidora::model::Chart>(shape->kind.v)) return {.chart = true};
  if (start_shape_edit(ed, *hit, now)) select_word_at(ed, kit, view, screen, now);
  return {};
}

void secondary_press(Editing ed, View view, gui::Vec2 screen) {
  if (ed.slide >= ed.doc.deck.slides.size()) return;
  ed.edit.reset();
  const auto hit = shape_at(ed.doc.deck.slides[ed.slide], slide_point(view, screen), view.zoom);
  if (!hit) {
    ed.selection.clear();
  } else if (std::find(ed.selection.begin(), ed.selection.end(), *hit) == ed.selection.end()) {
    ed.selection = {*hit};
  }
}

void drag_to(Editing ed, Kit& kit, View view, gui::Vec2 screen, double now) {
  if (!ed.edit) return;
  const auto geo = edit_laid(kit, ed.doc.deck, ed.slide, *ed.edit, view);
  if (!geo) return;
  const std::size_t at = caret_at(*geo, screen);
  if (at == ed.edit->caret) return;
  ed.edit->caret = at;
  ed.edit->blink_start = now;
}

}  // namespace canvas
