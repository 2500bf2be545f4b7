// The Tabelle content: styles and their options, rows and columns, merging, cells.
#include <imgui/imgui.h>

#include <string>

#include "command/ids.h"
#include "slidora/doc/cmd_table.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/i18n/i18n.h"
#include "inspector/format_rows.h"
#include "look/items.h"

namespace inspector {

namespace {

// The range a table command works on: the cells chosen on the canvas, else the edited cell,
// else the first.
slidora::doc::CellRange table_range(const View& view, std::uint64_t shape) {
  if (view.edit && view.edit->shape == shape)
    if (const auto* cell = std::get_if<slidora::doc::CellTarget>(&view.edit->target)) {
      if (view.cells != nullptr && *view.cells) return **view.cells;
      return {cell->row, cell->row, cell->col, cell->col};
    }
  return {};
}

void table_op(Frame& f, slidora::doc::TableOp op) {
  const slidora::doc::CellRange range = table_range(f.view, f.first->id);
  f.edit([op, range](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) {
    if (!ids.empty()) slidora::doc::table_edit(d, slide, ids.front(), op, range);
  });
}

// Fourteen styles in two rows of seven: each swatch a light table whose header band is the slot's
// colour (first row) or a lighter one (second row), coloured from the deck's theme every frame.
void table_styles(Frame& f) {
  static constexpr std::array<slidora::model::Slot, 7> SLOTS = {slidora::model::Slot::Accent1, slidora::model::Slot::Accent2, slidora::model::Slot::Accent3,
                                                       slidora::model::Slot::Accent4, slidora::model::Slot::Accent5, slidora::model::Slot::Accent6,
                                                       slidora::model::Slot::Dk2};
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 5});
  for (unsigned i = 0; i < 2 * SLOTS.size(); ++i) {
    if (i % SLOTS.size() != 0) ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("tblstyle", {30, 22});
    const look::Response hit = look::last_response();
    const ImVec2 a = hit.rect.min, b = hit.rect.max;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const auto rgb = [&](float bright) {
      const slidora::model::Color::Rgb c = slidora::model::Color(slidora::model::color_kinds::Theme{SLOTS[i % SLOTS.size()], bright, 255}).resolve(f.theme);
      return IM_COL32(c.r, c.g, c.b, 255);
    };
    dl->AddRectFilled(a, b, rgb(0.85f), 2);
    dl->AddRectFilled(a, {b.x, a.y + 7}, rgb(i < SLOTS.size() ? 0.0f : 0.6f), 2, ImDrawFlags_RoundCornersTop);
    if (hit.hovered) dl->AddRect({a.x - 1, a.y - 1}, {b.x + 1, b.y + 1}, f.look().accent.to_im(), 3, 0, 1.5f);
    look::note_item("tblstyle-" + std::to_string(i), {a, b});
    if (clicked) table_op(f, {.act = slidora::doc::TableAct::Style, .style = i});
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
}

}  // namespace

void table_content(Frame& f) {
  const look::Palette& l = f.look();
  const auto* table = std::get_if<slidora::model::Table>(&f.first->kind.v);
  if (table == nullptr) return;
  section(l, "Table Styles");
  table_styles(f);
  // Each option on its own: the tables keep their other options and take the first style.
  struct Option {
    std::string_view label;
    bool on;
    slidora::doc::TableFlag flag;
  };
  const Option opts[] = {{"Header", table->header, slidora::doc::TableFlag::Header},
                         {"Banded Rows", table->banded, slidora::doc::TableFlag::Banded},
                         {"First Column", table->first_col, slidora::doc::TableFlag::FirstCol}};
  for (std::size_t i = 0; i < std::size(opts); ++i) {
    wrap(check_width(opts[i].label), i == 0);
    bool on = opts[i].on;
    if (check_box(opts[i].label, on)) f.shapes(slidora::doc::set_table_flag(opts[i].flag, on));
  }

  section(l, "Rows & Columns");
  const std::size_t cols = table->rows.empty() ? table->cols.size() : table->rows.front().cells.size();
  ImGui::TextUnformatted(slidora::i18n::fill(slidora::i18n::t("{} rows, {} columns"), {table->rows.size(), cols}).c_str());
  // The window's table commands, as the menus and the ribbon run them: they take the cells
  // chosen on the canvas and end the cell edit the change would leave behind.
  struct Line {
    std::string_view label;
    const char* command;
  };
  const Line lines[] = {
      {"Insert Above", command::TABLE_ROW_ABOVE}, {"Insert Below", command::TABLE_ROW_BELOW},
      {"Insert Left", command::TABLE_COL_LEFT},     {"Insert Right", command::TABLE_COL_RIGHT},
      {"Delete Rows", command::TABLE_DELETE_ROWS},  {"Delete Columns", command::TABLE_DELETE_COLS},
  };
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    wrap(button_width(lines[i].label), i == 0);
    if (push_button(lines[i].label)) f.run(lines[i].command);
  }

  section(l, "Merge and Size");
  // Cells are chosen on the canvas by a drag or shift-click; until then there is nothing to merge.
  const slidora::doc::CellRange chosen = table_range(f.view, f.first->id);
  const bool several = chosen.last_row > chosen.first_row || chosen.last_col > chosen.first_col;
  if (push_button("Merge Cells", several)) f.run(command::TABLE_MERGE);
  if (look::last_response(ImGuiHoveredFlags_AllowWhenDisabled).hovered) look::tooltip(std::string(slidora::i18n::t("Select cells with ⇧-click")));
  wrap(button_width("Split Cells"), false);
  if (push_button("Split Cells")) f.run(command::TABLE_SPLIT);
  wrap(button_width("Distribute Rows"), false);
  if (push_button("Distribute Rows")) f.run(command::TABLE_DISTRIBUTE_ROWS);
  wrap(button_width("Distribute Columns"), false);
  if (push_button("Distribute Columns")) f.run(command::TABLE_DISTRIBUTE_COLUMNS);

  section(l, "Cells");
  row_label(l, "All Cells");
  std::optional<slidora::model::Color> fill;
  if (!table->rows.empty() && !table->rows.back().cells.empty())
    if (const auto* solid = std::get_if<slidora::model::Fill::Solid>(&table->rows.back().cells.back().fill.v)) fill = solid->color;
  if (const auto c = colour_well(l, "cellfill", fill, f.theme, true)) f.shapes(slidora::doc::set_cell_fill(std::nullopt, *c));
  row_label(l, "Border");
  if (const auto c = colour_well(l, "tblborder", table->border.color, f.theme, true)) f.shapes(slidora::doc::set_table_border_color(*c));
  ImGui::SameLine();
  float width = table->border.width;
  if (const Dragged d = drag(f.state, "##tblw", width, 0.1f, 0, 12, "%.1f pt", 90); d.changed)
    f.live(slidora::doc::LiveField::TableWidth, d.goes_on, slidora::doc::set_table_border_width(width));
}

}  // namespace inspector
