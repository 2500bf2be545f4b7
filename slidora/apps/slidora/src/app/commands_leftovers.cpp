// Table rows and columns, bullets and numbering, and the slide size: each one undo step of the
// document library's commands.
#include <array>
#include <cstdint>
#include <string>

#include <stb/stb_image_write.h>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "command/view.h"
#include "doc/clip.h"
#include "doc/cmd_layout.h"
#include "doc/cmd_lists.h"
#include "doc/cmd_table.h"
#include "doc/list_now.h"
#include "doc/painter_format.h"
#include "doc/paste_plain.h"
#include "menue/leiste.h"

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
  const doc::CellRange range = table_range(a, true);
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
    commands::Command{.id = command::TABLE_ROW_ABOVE, .label = "Insert Above", .words = {.de = "zeile oberhalb einfügen tabelle row above", .en = "insert row above", .tr = "üste satır ekle", .pl = "wstaw wiersz powyżej"}, .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_ROW_BELOW, .label = "Insert Below", .words = {.de = "zeile unterhalb einfügen tabelle row below", .en = "insert row below", .tr = "alta satır ekle", .pl = "wstaw wiersz poniżej"}, .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_COL_LEFT, .label = "Insert Left", .words = {.de = "spalte links einfügen tabelle column left", .en = "insert column left", .tr = "sola sütun ekle", .pl = "wstaw kolumnę z lewej"}, .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_COL_RIGHT, .label = "Insert Right", .words = {.de = "spalte rechts einfügen tabelle column right", .en = "insert column right", .tr = "sağa sütun ekle", .pl = "wstaw kolumnę z prawej"}, .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_DELETE_ROWS, .label = "Delete Rows", .words = {.de = "zeilen löschen tabelle delete rows", .en = "delete rows", .tr = "satırları sil", .pl = "usuń wiersze"}, .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::TABLE_DELETE_COLS, .label = "Delete Columns", .words = {.de = "spalten löschen tabelle delete columns", .en = "delete columns", .tr = "sütunları sil", .pl = "usuń kolumny"}, .run = run_table_rows_cols, .enabled = table_selected},
    commands::Command{.id = command::FMT_BULLETS, .label = "Bullets", .words = {.de = "aufzählung aufzählungszeichen liste bullets", .en = "bullets bulleted list", .tr = "madde işaretleri liste", .pl = "punktory lista wypunktowana"}, .run = run_list<false>, .enabled = has_list_text, .checked = has_bullets},
    commands::Command{.id = command::FMT_NUMBERING, .label = "Numbering", .words = {.de = "nummerierung nummerierte liste numbering", .en = "numbering numbered list", .tr = "numaralandırma numaralı liste", .pl = "numerowanie lista numerowana"}, .run = run_list<true>, .enabled = has_list_text, .checked = has_numbers},
    commands::Command{.id = command::SLIDE_SIZE_WIDE, .label = "Widescreen (16:9)", .words = {.de = "breitbild foliengröße 16:9 widescreen", .en = "widescreen slide size", .tr = "geniş ekran slayt boyutu", .pl = "panoramiczny rozmiar slajdu"}, .run = run_slide_size<960>, .checked = size_is<960>},
    commands::Command{.id = command::SLIDE_SIZE_STANDARD, .label = "Standard (4:3)", .words = {.de = "standard foliengröße 4:3", .en = "standard slide size", .tr = "standart slayt boyutu", .pl = "standardowy rozmiar slajdu"}, .run = run_slide_size<720>, .checked = size_is<720>},
};

std::optional<std::string> png_of(const plattform::gui::Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return std::nullopt;
  std::string out;
  const auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0 || out.empty())
    return std::nullopt;
  return out;
}

}  // namespace

void run_painter_copy(App& a, gui::Context&, std::string_view id) {
  const bool was_off = a.painter == command::Painter::Off;
  a.painter = command::press_painter(a.painter, id == command::EDIT_PAINTER_STICKY);
  if (was_off && a.painter != command::Painter::Off) a.notify("Click the shape that should look like this.", a.clock);
  a.painter_format.reset();
  if (a.painter != command::Painter::Off && !a.selection.empty() && a.current < a.doc.deck.slides.size())
    a.painter_format = doc::copy_format(a.doc.deck.slides[a.current], a.selection.front());
}

void run_paste_any(App& a, gui::Context&, std::string_view) {
  if (a.edit || a.doc.deck.slides.empty()) return;
  const std::size_t slide = std::min(a.current, a.doc.deck.slides.size() - 1);
  const auto text = menue::clipboard_text();
  if (text)
    if (const auto pasted = doc::pasted_for(*text)) {
      a.selection = doc::paste_shapes(a.doc, slide, *pasted);
      return;
    }
  if (!a.pasteboard) a.pasteboard = gui::make_system_clipboard();
  if (const auto image = a.pasteboard ? a.pasteboard->image() : tl::expected<std::optional<gui::Image>, plattform::Error>{};
      image && *image)
    if (auto png = png_of(**image)) {
      // A pixel is three quarters of a point, as for inserted picture files.
      const float w = 0.75f * static_cast<float>((*image)->width), h = 0.75f * static_cast<float>((*image)->height);
      const std::string media = a.doc.deck.add_media(std::move(*png), "png");
      a.selection = doc::picture_shape(a.doc, slide, media, w, h);
      return;
    }
  if (text)
    if (auto made = doc::paste_text_box(a.doc, slide, *text); !made.empty()) a.selection = std::move(made);
}

doc::CellRange table_range(const App& a, bool last_cell) {
  if (a.edit && !a.selection.empty() && a.edit->shape == a.selection.front())
    if (const auto* cell = std::get_if<doc::CellTarget>(&a.edit->target)) {
      if (a.cells) return *a.cells;
      return {cell->row, cell->row, cell->col, cell->col};
    }
  // No cell chosen: rows and columns go in or out at the end of the table.
  if (!last_cell || a.selection.empty() || a.current >= a.doc.deck.slides.size()) return {};
  const model::Shape* found = nullptr;
  for (const auto& s : a.doc.deck.slides[a.current].shapes) model::find_shape(s, a.selection.front(), found);
  const auto* table = found != nullptr ? std::get_if<model::Table>(&found->kind.v) : nullptr;
  if (table == nullptr || table->rows.empty() || table->cols.empty()) return {};
  const std::size_t row = table->rows.size() - 1, col = table->cols.size() - 1;
  return {row, row, col, col};
}

}  // namespace app

namespace commands {

std::span<const Command> leftover_records() { return app::LEFTOVER_RECORDS; }

}  // namespace commands
