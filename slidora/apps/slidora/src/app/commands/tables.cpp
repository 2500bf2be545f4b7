// Rows and columns of the selected table, added beside the chosen cells or deleted with them:
// each one undo step of the document library's table commands.
#include <array>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/doc/cmd_table.h"

namespace app {

namespace {

namespace gui = plattform::gui;

void run_table_rows_cols(App& a, gui::Context&, std::string_view id) {
  if (!table_selected(a)) return;
  slidora::doc::TableOp op{.act = slidora::doc::TableAct::Insert};
  if (id == command::TABLE_ROW_ABOVE) op.rows = true, op.after = false;
  else if (id == command::TABLE_ROW_BELOW) op.rows = true, op.after = true;
  else if (id == command::TABLE_COL_LEFT) op.rows = false, op.after = false;
  else if (id == command::TABLE_COL_RIGHT) op.rows = false, op.after = true;
  else op = {.act = slidora::doc::TableAct::Delete, .rows = id == command::TABLE_DELETE_ROWS};
  const slidora::doc::CellRange range = table_range(a, true);
  a.edit.reset();
  a.cells.reset();
  slidora::doc::table_edit(a.doc, a.current, a.selection.front(), op, range);
}

const std::array TABLE_RECORDS = {
    command::Command{.id = command::TABLE_ROW_ABOVE, .label = "Insert Above", .words = {.de = "zeile oberhalb einfügen tabelle row above", .en = "insert row above", .tr = "üste satır ekle", .pl = "wstaw wiersz powyżej"}, .run = run_table_rows_cols, .enabled = table_selected},
    command::Command{.id = command::TABLE_ROW_BELOW, .label = "Insert Below", .words = {.de = "zeile unterhalb einfügen tabelle row below", .en = "insert row below", .tr = "alta satır ekle", .pl = "wstaw wiersz poniżej"}, .run = run_table_rows_cols, .enabled = table_selected},
    command::Command{.id = command::TABLE_COL_LEFT, .label = "Insert Left", .words = {.de = "spalte links einfügen tabelle column left", .en = "insert column left", .tr = "sola sütun ekle", .pl = "wstaw kolumnę z lewej"}, .run = run_table_rows_cols, .enabled = table_selected},
    command::Command{.id = command::TABLE_COL_RIGHT, .label = "Insert Right", .words = {.de = "spalte rechts einfügen tabelle column right", .en = "insert column right", .tr = "sağa sütun ekle", .pl = "wstaw kolumnę z prawej"}, .run = run_table_rows_cols, .enabled = table_selected},
    command::Command{.id = command::TABLE_DELETE_ROWS, .label = "Delete Rows", .words = {.de = "zeilen löschen tabelle delete rows", .en = "delete rows", .tr = "satırları sil", .pl = "usuń wiersze"}, .run = run_table_rows_cols, .enabled = table_selected},
    command::Command{.id = command::TABLE_DELETE_COLS, .label = "Delete Columns", .words = {.de = "spalten löschen tabelle delete columns", .en = "delete columns", .tr = "sütunları sil", .pl = "usuń kolumny"}, .run = run_table_rows_cols, .enabled = table_selected},
};

}  // namespace

slidora::doc::CellRange table_range(const App& a, bool last_cell) {
  if (a.edit && !a.selection.empty() && a.edit->shape == a.selection.front())
    if (const auto* cell = std::get_if<slidora::doc::CellTarget>(&a.edit->target)) {
      if (a.cells) return *a.cells;
      return {cell->row, cell->row, cell->col, cell->col};
    }
  // No cell chosen: rows and columns go in or out at the end of the table.
  if (!last_cell || a.selection.empty() || a.current >= a.doc.deck.slides.size()) return {};
  const slidora::model::Shape* found = nullptr;
  for (const auto& s : a.doc.deck.slides[a.current].shapes) slidora::model::find_shape(s, a.selection.front(), found);
  const auto* table = found != nullptr ? std::get_if<slidora::model::Table>(&found->kind.v) : nullptr;
  if (table == nullptr || table->rows.empty() || table->cols.empty()) return {};
  const std::size_t row = table->rows.size() - 1, col = table->cols.size() - 1;
  return {row, row, col, col};
}

}  // namespace app

namespace command {

std::span<const Command> table_records() { return app::TABLE_RECORDS; }

}  // namespace command
