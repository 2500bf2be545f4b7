#include "canvas/table_select.h"

#include <algorithm>

#include "look/items.h"
#include "slidora/ui/painter.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

struct EditedTable {
  const slidora::model::Shape* shape = nullptr;
  const slidora::model::Table* table = nullptr;
  slidora::doc::CellTarget cell;
};

std::optional<EditedTable> edited_table(const slidora::model::Deck& deck, std::size_t slide, const std::optional<slidora::doc::TextEdit>& edit) {
  if (!edit || slide >= deck.slides.size()) return std::nullopt;
  const auto* cell = std::get_if<slidora::doc::CellTarget>(&edit->target);
  if (cell == nullptr) return std::nullopt;
  const slidora::model::Shape* shape = nullptr;
  for (const auto& s : deck.slides[slide].shapes) slidora::model::find_shape(s, edit->shape, shape);
  const auto* table = shape != nullptr ? std::get_if<slidora::model::Table>(&shape->kind.v) : nullptr;
  if (table == nullptr) return std::nullopt;
  return EditedTable{shape, table, *cell};
}

}  // namespace

std::optional<slidora::doc::CellRange> cells_to(Editing ed, Kit& kit, View view, gui::Vec2 screen) {
  const auto at = edited_table(ed.doc.deck, ed.slide, ed.edit);
  if (!at) return std::nullopt;
  const float z = std::max(view.zoom, 0.01f);
  const gui::Vec2 point{(screen.x - view.origin.x) / z, (screen.y - view.origin.y) / z};
  const auto other = cell_hit(kit, ed.doc.deck, ed.slide, *at->shape, *at->table, view, point);
  if (!other || *other == at->cell) return std::nullopt;
  return slidora::doc::CellRange{std::min(at->cell.row, other->row), std::max(at->cell.row, other->row),
                        std::min(at->cell.col, other->col), std::max(at->cell.col, other->col)};
}

void paint_cells(gui::Painter& painter, Kit& kit, const slidora::model::Deck& deck, std::size_t slide, const slidora::doc::TextEdit& edit,
                 const slidora::doc::CellRange& range, View view, gui::Color accent) {
  const auto at = edited_table(deck, slide, edit);
  if (!at) return;
  gui::Painter scratch(nullptr);
  slidora::paint::Paint p{scratch, deck, kit.images, &font_library(), kit.atlas.get()};
  p.slide_no = static_cast<unsigned>(slide + 1);
  p.origin = view.origin;
  p.zoom = view.zoom;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& c : slidora::paint::table_cells(p, *at->shape, *at->table)) {
    if (c.row < range.first_row || c.row > range.last_row || c.col < range.first_col || c.col > range.last_col) continue;
    const gui::Rect r{{view.origin.x + c.x * view.zoom, view.origin.y + c.y * view.zoom},
                      {view.origin.x + (c.x + c.w) * view.zoom, view.origin.y + (c.y + c.h) * view.zoom}};
    painter.rect_filled(r, accent.multiply(0.25f));
    x0 = std::min(x0, r.min.x), y0 = std::min(y0, r.min.y), x1 = std::max(x1, r.max.x), y1 = std::max(y1, r.max.y);
  }
  if (x0 < x1) {
    painter.rect_stroke({{x0, y0}, {x1, y1}}, accent, 0, 2);
    look::note_item("cells", {{x0, y0}, {x1, y1}});
  }
}

}  // namespace canvas
