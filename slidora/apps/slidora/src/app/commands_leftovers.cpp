// Table rows and columns, bullets and numbering, and the slide size: each one undo step of the
// document library's commands.
#include <array>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "doc/cmd_layout.h"
#include "doc/cmd_lists.h"
#include "doc/cmd_table.h"
#include "doc/list_now.h"

namespace app {

namespace {

namespace gui = plattform::gui;

void run_table_rows_cols(App& a, gui::Context&, std::string_view id) {
  if (!table_selected(a)) return;
  doc::TableOp op{.act = doc::TableAct::Insert};
  if (id == command::TABLE_ROW_ABOVE) op.rows = true, op.after = false;
  else if (id == command::TABLE_ROW_BELOW) op.rows = true, op.after = true;
  else if (id == command::TABLE_COL_LEFT) op.rows = false, op.after = false;
  else if (id == command::TABLE_COL_RIGHT) op.rows = false, op.after = true;
  else op = {.act = doc::TableAct::Delete, .rows = id == command::TABLE_DELETE_ROWS};
  const doc::CellRange range = table_range(a);
  a.edit.reset();
  a.cells.reset();
  doc::table_edit(a.doc, a.current, a.selection.front(), op, range);
}

bool has_list_text(const App& a) { return a.edit.has_value() || !a.selection.empty(); }
doc::ListKind list_kind(const App& a) {
  if (a.current >= a.doc.deck.slides.size()) return doc::ListKind::None;
  return doc::list_now(a.doc.deck.slides[a.current], a.edit, a.selection);
}
bool has_bullets(const App& a) { return list_kind(a) == doc::ListKind::Bullets; }
bool has_numbers(const App& a) { return list_kind(a) == doc::ListKind::Numbers; }

template <bool Numbers>
void run_list(App& a, gui::Context&, std::string_view) {
  if (a.current >= a.doc.deck.slides.size()) return;
  const doc::ParaChange change = Numbers ? doc::toggle_numbering(has_numbers(a)) : doc::toggle_bullets(has_bullets(a));
  doc::edit_paras(a.doc, a.doc.deck.slides[a.current], a.edit, a.selection, change);
}

// Widescreen 16:9 and standard 4:3, both 540 pt high.
template <int Width>
void run_slide_size(App& a, gui::Context&, std::string_view) {
  a.edit.reset();
  a.cells.reset();
  doc::resize_deck(a.doc, static_cast<float>(Width), 540.0f);
}
template <int Width>
bool size_is(const App& a) {
  return a.doc.deck.width == static_cast<float>(Width) && a.doc.deck.height == 540.0f;
}

const std::array LEFTOVER_RECORDS = {
    commands::Command{.id = command::TABLE_ROW_ABOVE, .label = "Oberhalb einfügen", .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_ROW_BELOW, .label = "Unterhalb einfügen", .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_COL_LEFT, .label = "Links einfügen", .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_COL_RIGHT, .label = "Rechts einfügen", .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_DELETE_ROWS, .label = "Zeilen löschen", .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_DELETE_COLS, .label = "Spalten löschen", .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::FMT_BULLETS, .label = "Aufzählungszeichen", .run = run_list<false>, .enabled = has_list_text, .checked = has_bullets},
    commands::Command{.id = command::FMT_NUMBERING, .label = "Nummerierung", .run = run_list<true>, .enabled = has_list_text, .checked = has_numbers},
    commands::Command{.id = command::SLIDE_SIZE_WIDE, .label = "Breitbild (16:9)", .run = run_slide_size<960>, .checked = size_is<960>},
    commands::Command{.id = command::SLIDE_SIZE_STANDARD, .label = "Standard (4:3)", .run = run_slide_size<720>, .checked = size_is<720>},
};

}  // namespace

doc::CellRange table_range(const App& a) {
  if (a.edit && !a.selection.empty() && a.edit->shape == a.selection.front())
    if (const auto* cell = std::get_if<doc::CellTarget>(&a.edit->target)) {
      if (a.cells) return *a.cells;
      return {cell->row, cell->row, cell->col, cell->col};
    }
  return {};
}

}  // namespace app

namespace commands {

std::span<const Command> leftover_records() { return app::LEFTOVER_RECORDS; }

}  // namespace commands
