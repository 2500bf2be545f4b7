// The command table and its dispatcher: every menu entry, ribbon button, shortcut, search hit
// and assistant call arrives here as a command id and runs its record.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <imgui/imgui.h>

#include "app/app.h"
#include "app/dialogs.h"

#include "app/sheets.h"
#include "app/window.h"
#include "canvas/canvas.h"
#include "canvas/layout.h"
#include "chrome/chrome.h"
#include "command/command.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogs.h"
#include "cellaro/doc/changes.h"
#include "fenster/register.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "cellaro/kern/csv.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/pdf.h"
#include "cellaro/kern/tools.h"
#include "cellaro/kern/value.h"
#include "menu/menu.h"
#include "ribbon/tables.h"
#include "search/search.h"
#include "settings/settings.h"

namespace app {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

// ---- The command table ---------------------------------------------------------------------

namespace {

using namespace command;
using plattform::gui::Key;
using Ui = gui::Context;
using Id = std::string_view;
using icons::Icon;

// Menu chords: Ctrl with the key, taken by the menu bar everywhere.
constexpr Chord ctrl(Key k) { return appkit::global(appkit::ctrl(k)); }
constexpr Chord shift(Key k) { return appkit::global(appkit::ctrl_shift(k)); }
constexpr Chord opt(Key k) { return appkit::global(appkit::ctrl_alt(k)); }
constexpr Chord shift_opt(Key k) { return Chord{.key = k, .ctrl = true, .shift = true, .alt = true, .global = true}; }
// Chords of the keyboard layer, outside the cell editor only.
constexpr Chord keys(Key k, bool ctrl, bool shift, bool alt) {
  return Chord{.key = k, .ctrl = ctrl, .shift = shift, .alt = alt};
}
constexpr Chord any_mods(Key k) { return Chord{.key = k, .any = true}; }

bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

cellaro::kern::Rgb hex(std::uint32_t v) {
  return cellaro::kern::Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v)};
}

cellaro::kern::ChartKind chart_kind(std::string_view kind) {
  static const std::pair<std::string_view, cellaro::kern::ChartKind> kinds[] = {
      {"column", cellaro::kern::ChartKind::Column}, {"stacked", cellaro::kern::ChartKind::StackedColumn},
      {"bar", cellaro::kern::ChartKind::Bar},       {"line", cellaro::kern::ChartKind::Line},
      {"area", cellaro::kern::ChartKind::Area},     {"pie", cellaro::kern::ChartKind::Pie},
      {"donut", cellaro::kern::ChartKind::Donut},   {"scatter", cellaro::kern::ChartKind::Scatter},
  };
  for (auto [name, k] : kinds)
    if (name == kind) return k;
  return cellaro::kern::ChartKind::Column;
}

// The cursor moves one step and wraps at the sheet list's ends.
std::size_t wrapped(std::size_t at, std::size_t count, bool forward) {
  if (count == 0) return 0;
  if (forward) return at + 1 >= count ? 0 : at + 1;
  return at == 0 ? count - 1 : at - 1;
}

std::string today_text() {
  cellaro::kern::Value now = cellaro::kern::Value::number(std::floor(cellaro::doc::now()));
  return cellaro::kern::numfmt::show(now, cellaro::kern::numfmt::short_date()).text;
}

std::string time_text() {
  cellaro::kern::Value now = cellaro::kern::Value::number(cellaro::doc::now());
  return cellaro::kern::numfmt::show(now, "hh:mm").text;
}

const cellaro::kern::Style& active_style(const App& a) {
  return a.doc.current().style(a.doc.sel.cursor.row, a.doc.sel.cursor.col);
}

// ---- What the commands do (those longer than a line) ----

// Commands that open a dialog: the dialog module fills in its first values.
void open_dialog(App& a, Ui&, Id id) { show_dialog(a, id); }

void export_csv(App& a, Ui&, Id) {
  auto target = pick_save(proposed_name(a.doc.title(), "csv"), "csv");
  if (!target) return;
  a.doc.finish_recalc();  // the file gets the current values
  a.start_export(*target, std::string(i18n::t("The file can't be saved.")), false,
                 [book = a.doc.book, calc = a.doc.calc, sheet = a.doc.sheet] {
                   return cellaro::kern::csv::write(book, calc, sheet, cellaro::kern::csv::MAX_WRITE);
                 });
}

// The PDF of the current sheet, written on its own thread; a preview is shown once written.
void export_pdf(App& a, bool preview) {
  auto target = files::pdf_target(a.doc, preview);
  if (!target) return;
  a.doc.finish_recalc();
  a.start_export(*target, std::string(i18n::t(files::PDF_FAILED)), preview,
                 [book = a.doc.book, calc = a.doc.calc, sheet = a.doc.sheet] {
                   return files::pdf_bytes(book, calc, sheet);
                 });
}

// The print dialog with the system's printers and the pages the sheet's PDF has.
void open_print(App& a, Ui&, Id) {
  a.doc.finish_recalc();
  dialogs::Print p;
  p.choices.printers = files::printers();
  p.choices.page_count = files::pdf_pages(a.doc.book, a.doc.calc, a.doc.sheet);
  a.dialog = std::move(p);
}

void close_window(App& a, Ui&, Id) { a.to_window.push_back(gui::ViewportCommand::of(gui::ViewportCommand::Kind::close)); }

void quit(App& a, Ui& ui, Id id) {
  if (fenster::laeuft())
    fenster::anfragen(fenster::Anfrage{fenster::Anfrage::Beenden{}});
  else
    close_window(a, ui, id);
}

void fill(App& a, Ui&, Id id) {
  const cellaro::kern::Area sel = a.doc.sel.area();
  bool down = id == EDIT_FILL_DOWN;
  if (down ? sel.r0 == sel.r1 : sel.c0 == sel.c1) return;
  cellaro::kern::Area dest = a.sel_used();
  cellaro::kern::Area source = dest;
  if (down) source.r1 = source.r0;
  else source.c1 = source.c0;
  if (down ? dest.r0 == dest.r1 : dest.c0 == dest.c1) return;
  a.doc.change([source, dest](cellaro::doc::Doc& d) { cellaro::kern::edit::fill(d.book, d.sheet, source, dest); });
}

void select_col(App& a, Ui&, Id) {
  const cellaro::kern::Area sel = a.doc.sel.area();
  a.doc.sel = {{0, sel.c0}, {cellaro::kern::addr::LAST_ROW, sel.c1}};
}

void select_row(App& a, Ui&, Id) {
  const cellaro::kern::Area sel = a.doc.sel.area();
  a.doc.sel = {{sel.r0, 0}, {sel.r1, cellaro::kern::addr::LAST_COL}};
}

void delete_object(App& a, Ui&, Id) {
  if (std::holds_alternative<std::monostate>(a.doc.object)) return;
  a.doc.change(cellaro::doc::act::delete_object(a.doc.object));
  a.doc.object = std::monostate{};
}

void insert_text_box(App& a, Ui&, Id) {
  const cellaro::kern::Sheet& sheet = a.doc.current();
  // Below everything on the page as it is shown (charts wrap under tables there), and in view.
  const float width = a.canvas.width > 0 ? a.canvas.width : std::numeric_limits<float>::infinity();
  a.doc.change(cellaro::doc::act::add_text_box(canvas::bottom(sheet, width) + 24));
  a.canvas.reveal = true;
  a.doc.object = cellaro::doc::PickTextBox{a.doc.current().texts.empty() ? 0 : a.doc.current().texts.size() - 1};
  a.view = View::Canvas;
  a.inspector = true;
}

void next_sheet(App& a, Ui&, Id id) {
  a.doc.sheet = wrapped(a.doc.sheet, a.doc.book.sheets.size(), id == SHEET_NEXT);
  a.doc.object = std::monostate{};
}

void sort(App& a, Ui&, Id id) {
  const cellaro::kern::Area sel = a.doc.sel.area();
  const cellaro::kern::Pos cur = a.doc.sel.cursor;
  const cellaro::kern::Sheet& sheet = a.doc.current();
  bool ascending = id == TABLE_SORT_UP;
  cellaro::kern::Area range = a.sel_used();
  bool header = false;
  if (auto t = sheet.table_at(cur.row, cur.col)) {
    const cellaro::kern::Table& tb = sheet.tables[*t];
    range = tb.area;
    range.r1 -= std::min(tb.footer_rows, range.r1 - range.r0);
    header = tb.header_rows > 0;
  } else if (sel.r0 == sel.r1 && sel.c0 == sel.c1) {
    range = canvas::block_at(sheet, cur.row, cur.col).value_or(cellaro::kern::Area::cell(cur));
    header = true;
  }
  std::uint32_t key = cur.col;
  const std::string_view title = i18n::t(ascending ? "Sort Ascending" : "Sort Descending");
  // A table sorts as a whole, cells beside it on their own: a selection reaching over a
  // table's edge is refused, since sorting either part alone would tear its rows apart.
  if (sel.r0 != sel.r1 || sel.c0 != sel.c1) {
    const cellaro::kern::Area used = a.sel_used();
    std::vector<std::size_t> met;
    for (std::size_t t = 0; t < sheet.tables.size(); ++t) {
      const cellaro::kern::Area& ta = sheet.tables[t].area;
      if (ta.r0 <= used.r1 && used.r0 <= ta.r1 && ta.c0 <= used.c1 && used.c0 <= ta.c1) met.push_back(t);
    }
    if (met.size() > 1) {
      alert(title, i18n::t("The selection reaches into more than one table. Select the cells of one table to sort it."));
      return;
    }
    if (met.size() == 1) {
      const cellaro::kern::Area& ta = sheet.tables[met[0]].area;
      if (used.r0 < ta.r0 || used.r1 > ta.r1 || used.c0 < ta.c0 || used.c1 > ta.c1) {
        const std::string name(sheet.tables[met[0]].name.view());
        const std::string shown = name.empty() ? i18n::tf("Table {}", met[0] + 1) : name;
        alert(title, i18n::tf("The selection reaches over the edge of the table “{}”. Select only cells of the table, or only cells beside it, to sort them.", shown));
        return;
      }
      const cellaro::kern::Table& tb = sheet.tables[met[0]];
      range = tb.area;
      range.r1 -= std::min(tb.footer_rows, range.r1 - range.r0);
      header = tb.header_rows > 0;
      key = std::clamp(cur.col, tb.area.c0, tb.area.c1);
    }
  }
  a.doc.finish_recalc();  // sorted by current values
  // Keys that are all empty would leave every row where it is: say so instead.
  bool keyed = false;
  for (std::uint64_t r = std::uint64_t{range.r0} + (header ? 1 : 0); r <= range.r1 && !keyed; ++r)
    keyed = !cellaro::kern::Calc::value(a.doc.calc, a.doc.book, a.doc.sheet, static_cast<std::uint32_t>(r), key).is_empty();
  if (!keyed) {
    alert(title, i18n::tf("Nothing to sort: column {} is empty in the rows to sort.", cellaro::kern::addr::col_name(key)));
    return;
  }
  cellaro::kern::Calc calc = a.doc.calc;
  a.doc.change([range, key, ascending, header, calc](cellaro::doc::Doc& d) {
    cellaro::kern::edit::sort(d.book, d.sheet, range, key, ascending, header, calc);
  });
}

void dedupe(App& a, Ui&, Id) {
  const cellaro::kern::Sheet& sheet = a.doc.current();
  cellaro::kern::Area range = a.data_range();
  bool header = false;
  if (auto t = sheet.table_at(range.r0, range.c0); t && sheet.tables[*t].area.r0 == range.r0 &&
                                                   sheet.tables[*t].area.c0 == range.c0) {
    header = true;
  } else {
    header = true;
    for (std::uint32_t c = range.c0; c <= range.c1; ++c) {
      const auto* v = std::get_if<cellaro::kern::Value>(&sheet.input(range.r0, c));
      if (!v || !v->is_text()) {
        header = false;
        break;
      }
    }
  }
  std::size_t removed = 0;
  a.doc.finish_recalc();  // compared by current values
  cellaro::kern::Calc calc = a.doc.calc;
  a.doc.change([&removed, range, header, calc](cellaro::doc::Doc& d) {
    removed = cellaro::kern::tools::remove_duplicates(d.book, calc, d.sheet, range, header);
  });
  alert(i18n::t("Remove Duplicates"), i18n::tf("{} duplicate rows removed.", removed));
}

void add_chart(App& a, Ui&, Id id) {
  const cellaro::kern::Area sel = a.doc.sel.area();
  const cellaro::kern::Pos cur = a.doc.sel.cursor;
  const cellaro::kern::Sheet& sheet = a.doc.current();
  cellaro::kern::Area data = a.sel_used();
  if (sel.r0 == sel.r1 && sel.c0 == sel.c1) {
    if (auto t = sheet.table_at(cur.row, cur.col))
      data = sheet.tables[*t].area;
    else
      data = canvas::block_at(sheet, cur.row, cur.col).value_or(cellaro::kern::Area::cell(cur));
  }
  a.doc.change(cellaro::doc::act::add_chart(chart_kind(id.substr(6)), data));
  if (!a.doc.current().charts.empty()) a.doc.object = cellaro::doc::PickChart{a.doc.current().charts.size() - 1};
  a.canvas.reveal = true;
  a.grid.reveal_object = true;
  a.inspector = true;
}

void add_rule(App& a, cellaro::kern::RuleKind kind) { a.doc.change(cellaro::doc::act::add_rule({std::move(kind), a.data_range()})); }

void set_look(App& a, settings::Look look) { settings::set(a.look, look); }

void open_guide(App& a, Ui&, Id id) {
  a.guide.open = true;
  a.guide.tab = id == HELP_KEYS ? guide::Tab::Shortcuts : guide::Tab::Orientation;
}

// ---- The table ----

constexpr Command TABLE[] = {
    // File and application
    {.id = FILE_NEW, .label = "New", .keys = ctrl(Key::n), .run = [](App&, Ui&, Id) { spawn(std::nullopt); }},
    {.id = FILE_OPEN, .label = "Open…", .keys = ctrl(Key::o),
     .run = [](App& a, Ui&, Id) { if (auto p = files::pick_open()) a.open_here_or_new(*p); }},
    {.id = FILE_CLOSE, .label = "Close", .keys = ctrl(Key::w), .run = close_window},
    {.id = FILE_SAVE, .label = "Save", .keys = ctrl(Key::s), .run = [](App& a, Ui&, Id) {
       // A new document going to the store gets a name first.
       if (a.orbela && a.orbela->signed_in() && !a.doc.remote && !a.doc.path) a.save_to_orbela_named();
       else (void)a.save(false);
     }},
    {.id = FILE_SAVE_AS, .label = "Save As…", .keys = shift(Key::s),
     .run = [](App& a, Ui&, Id) { (void)a.save(true); }},
    {.id = FILE_SHARE, .words = {.de = "share teilen freigeben freigabe", .tr = "paylaş paylaşım erişim", .pl = "udostępnij udostępnianie"},
     .run = [](App& a, Ui&, Id) { a.share(); },
     // Only the owner shares a file; someone else's shared file carries its owner's mark.
     .enabled = [](const App& a) { return !cellaro::doc::shared(a.doc); }},
    {.id = ORBELA_OPEN, .label = "Open from Orbela…", .words = {.de = "orbela cloud öffnen open", .tr = "orbela bulut aç", .pl = "orbela chmura otwórz"},
     .run = [](App& a, Ui&, Id) { a.orbela_open(); }, .enabled = [](const App& a) { return a.orbela.has_value(); }},
    {.id = ORBELA_SAVE, .label = "Save to Orbela", .words = {.de = "orbela cloud sichern speichern save", .tr = "orbela bulut kaydet", .pl = "orbela chmura zapisz"},
     .run = [](App& a, Ui&, Id) { a.save_to_orbela_named(); },
     .enabled = [](const App& a) { return a.orbela.has_value() && a.orbela->signed_in(); }},
    {.id = FILE_PDF, .label = "Export as PDF…", .words = {.de = "pdf export", .tr = "pdf dışa aktar", .pl = "pdf eksportuj"},
     .run = [](App& a, Ui&, Id) { export_pdf(a, false); }},
    {.id = FILE_EXPORT_CSV, .label = "Export Sheet as CSV…", .words = {.de = "csv export", .tr = "csv dışa aktar", .pl = "csv eksportuj"}, .run = export_csv},
    {.id = FILE_PRINT, .label = "Print…", .keys = ctrl(Key::p), .words = {.de = "print drucken", .tr = "yazdır yazıcı", .pl = "drukuj drukarka"},
     .run = open_print},
    {.id = APP_SETTINGS, .label = "Settings…", .words = {.de = "settings einstellungen optionen", .tr = "ayarlar seçenekler tercihler", .pl = "ustawienia opcje preferencje"},
     .run = [](App& a, Ui&, Id) { a.settings_open = true; }},
    {.id = APP_ABOUT, .label = "About Cellaro", .run = [](App& a, Ui&, Id) { a.about_open = true; }},
    {.id = APP_QUIT, .run = quit},
    {.id = HELP_EXCEL, .label = "Switching from Excel", .words = {.de = "excel umstieg hilfe", .tr = "excel geçiş yardım", .pl = "excel przejście pomoc"}, .run = open_guide},
    {.id = HELP_KEYS, .label = "Keyboard Shortcuts", .words = {.de = "shortcuts tastenkürzel tasten", .tr = "kısayollar klavye tuşlar", .pl = "skróty klawiszowe klawisze"}, .run = open_guide},

    // Edit
    {.id = EDIT_UNDO, .label = "Undo", .keys = {ctrl(Key::z), keys(Key::z, true, false, false)}, .run = [](App& a, Ui&, Id) { a.doc.undo_step(); }},
    {.id = EDIT_REDO, .label = "Redo", .keys = {ctrl(Key::y), keys(Key::z, true, true, false), keys(Key::y, true, false, false)}, .run = [](App& a, Ui&, Id) { a.doc.redo_step(); }},
    {.id = EDIT_CUT, .label = "Cut", .keys = ctrl(Key::x), .run = [](App& a, Ui& ui, Id) { a.copy(ui, true); }},
    {.id = EDIT_COPY, .label = "Copy", .keys = ctrl(Key::c), .run = [](App& a, Ui& ui, Id) { a.copy(ui, false); }},
    {.id = EDIT_PASTE, .label = "Insert", .context = "paste", .keys = ctrl(Key::v),
     .run = [](App& a, Ui& ui, Id) { a.request_paste(ui, PasteMode::All); }},
    {.id = EDIT_SELECT_ALL, .label = "Select All", .keys = {ctrl(Key::a), keys(Key::a, true, false, false)},
     .run = [](App& a, Ui&, Id) { a.doc.sel = {{0, 0}, {cellaro::kern::addr::LAST_ROW, cellaro::kern::addr::LAST_COL}}; }},
    {.id = EDIT_PASTE_VALUES, .label = "Values", .keys = shift_opt(Key::v),
     .words = {.de = "paste special inhalte einfügen werte", .tr = "özel yapıştır değerler", .pl = "wklej specjalnie wartości"},
     .run = [](App& a, Ui& ui, Id) { a.request_paste(ui, PasteMode::Values); }},
    {.id = EDIT_PASTE_FORMATS, .label = "Formats",
     .run = [](App& a, Ui& ui, Id) { a.request_paste(ui, PasteMode::Formats); }},
    {.id = EDIT_PASTE_TRANSPOSE, .label = "Transpose", .words = {.de = "transpose transponieren", .tr = "devrik yapıştır", .pl = "transpozycja transponuj"},
     .run = [](App& a, Ui& ui, Id) { a.request_paste(ui, PasteMode::Transpose); }},
    {.id = EDIT_CLEAR, .label = "Clear Contents",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::clear_contents(a.doc.sel.area())); }},
    {.id = EDIT_CLEAR_ALL, .label = "Clear Contents and Formats",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::clear_all(a.doc.sel.area())); }},
    {.id = EDIT_FILL_DOWN, .label = "Fill Down", .keys = ctrl(Key::d), .run = fill},
    {.id = EDIT_FILL_RIGHT, .label = "Fill Right", .keys = ctrl(Key::r), .run = fill},
    {.id = EDIT_FIND, .label = "Find…", .keys = ctrl(Key::f), .words = {.de = "find suchen", .tr = "bul ara", .pl = "znajdź szukaj"}, .run = open_dialog},
    {.id = EDIT_REPLACE, .label = "Replace…", .keys = {shift(Key::h), keys(Key::h, true, false, false)}, .words = {.de = "replace ersetzen", .tr = "değiştir", .pl = "zamień"},
     .run = open_dialog},
    {.id = EDIT_GOTO, .label = "Go To…", .keys = {keys(Key::g, true, false, false)}, .words = {.de = "go to gehe zu", .tr = "git şuraya git", .pl = "przejdź do"},
     .run = [](App& a, Ui&, Id) { a.focus_request = "name-box"; }},
    {.id = SELECT_COL, .label = "Select column", .keys = {keys(Key::space, true, false, false)}, .run = select_col},
    {.id = SELECT_ROW, .label = "Select row", .keys = {keys(Key::space, false, true, false)}, .run = select_row},
    {.id = OBJ_DELETE, .run = delete_object},

    // Insert
    {.id = INSERT_TABLE, .label = "Table", .icon = Icon::Table, .keys = ctrl(Key::t),
     .words = {.de = "table tabelle listobject", .tr = "tablo", .pl = "tabela"},
     .run = [](App& a, Ui&, Id) {
       a.doc.change(cellaro::doc::act::insert_table(a.doc.sel.area()));
       a.inspector = true;
     }},
    {.id = INSERT_TEXT, .label = "Text Box", .icon = Icon::TextBox, .run = insert_text_box},
    {.id = INSERT_LINK, .label = "Link…", .keys = ctrl(Key::k), .words = {.de = "hyperlink link verknüpfung", .tr = "köprü bağlantı", .pl = "hiperłącze łącze"},
     .run = open_dialog},
    {.id = INSERT_NOTE, .label = "Note…", .keys = {keys(Key::f2, false, true, false)}, .words = {.de = "comment kommentar notiz note", .tr = "açıklama yorum not", .pl = "komentarz notatka"}, .run = open_dialog},
    {.id = INSERT_FUNCTION, .label = "Function…", .keys = {keys(Key::f3, false, true, false)}, .words = {.de = "insert function funktion einfügen fx", .tr = "işlev ekle fonksiyon", .pl = "wstaw funkcję funkcja"},
     .run = open_dialog},
    {.id = INSERT_ROW_ABOVE, .label = "Row Above", .keys = {keys(Key::plus, true, true, false), keys(Key::equals, true, true, false), keys(Key::plus, true, false, true), keys(Key::equals, true, false, true)},
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::insert_rows(a.doc.sel.area(), false)); }},
    {.id = INSERT_ROW_BELOW, .label = "Row Below",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::insert_rows(a.doc.sel.area(), true)); }},
    {.id = INSERT_COL_LEFT, .label = "Column Left",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::insert_cols(a.doc.sel.area(), false)); }},
    {.id = INSERT_COL_RIGHT, .label = "Column Right",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::insert_cols(a.doc.sel.area(), true)); }},
    {.id = INSERT_DATE, .keys = {keys(Key::semicolon, true, false, false)}, .run = [](App& a, Ui&, Id) { a.start_edit(today_text(), false); }},
    {.id = INSERT_TIME, .keys = {keys(Key::semicolon, true, true, false)}, .run = [](App& a, Ui&, Id) { a.start_edit(time_text(), false); }},
    {.id = FORMULA_NAMES, .label = "Define Name…", .words = {.de = "name manager namen", .tr = "ad yöneticisi adlar", .pl = "menedżer nazw nazwy"}, .run = open_dialog},

    // Sheets
    {.id = SHEET_ADD, .label = "Sheet", .keys = {shift(Key::n), keys(Key::f11, false, true, false)}, .words = {.de = "sheet blatt arbeitsblatt neues", .tr = "sayfa çalışma sayfası yeni", .pl = "arkusz nowy"},
     .run = [](App& a, Ui&, Id) { add_sheet(a); }},
    {.id = SHEET_DUPLICATE, .label = "Duplicate Sheet", .run = [](App& a, Ui&, Id) { duplicate_sheet(a); }},
    {.id = SHEET_RENAME, .label = "Rename Sheet",
     .run = [](App& a, Ui&, Id) { start_rename(a, a.doc.sheet); }},
    {.id = SHEET_DELETE, .label = "Delete Sheet", .run = [](App& a, Ui&, Id) { (void)delete_sheet(a); },
     .enabled = [](const App& a) { return a.doc.book.sheets.size() >= 2; }},
    {.id = SHEET_NEXT, .label = "Next Sheet", .keys = {opt(Key::right), keys(Key::page_down, true, false, false)}, .run = next_sheet},
    {.id = SHEET_PREV, .label = "Previous Sheet", .keys = {opt(Key::left), keys(Key::page_up, true, false, false)}, .run = next_sheet},

    // Format
    {.id = FORMAT_CELLS, .label = "Format Cells…", .keys = ctrl(Key::num1),
     .words = {.de = "format cells zellen formatieren strg+1", .tr = "hücreleri biçimlendir biçim", .pl = "formatuj komórki format"},
     .run = [](App& a, Ui&, Id) {
       a.inspector = true;
       a.inspector_state.tab = 1;
       a.doc.object = std::monostate{};  // the Cell page shows only while no object is picked
     }},
    {.id = FORMAT_PAINTER, .label = "Format Painter", .words = {.de = "format painter pinsel übertragen", .tr = "biçim boyacısı fırça", .pl = "malarz formatów pędzel"},
     .run = [](App& a, Ui&, Id) { a.toggle_painter(); },
     .checked = [](const App& a) { return a.painter.has_value(); }},
    {.id = FORMAT_BOLD, .label = "Bold", .keys = ctrl(Key::b), .run = [](App& a, Ui&, Id) { a.toggle(App::Flag::Bold); },
     .checked = [](const App& a) { return active_style(a).bold; }},
    {.id = FORMAT_ITALIC, .label = "Italic", .keys = ctrl(Key::i),
     .run = [](App& a, Ui&, Id) { a.toggle(App::Flag::Italic); },
     .checked = [](const App& a) { return active_style(a).italic; }},
    {.id = FORMAT_UNDERLINE, .label = "Underline", .keys = ctrl(Key::u),
     .run = [](App& a, Ui&, Id) { a.toggle(App::Flag::Underline); },
     .checked = [](const App& a) { return active_style(a).underline; }},
    {.id = FORMAT_STRIKE, .label = "Strikethrough", .keys = shift(Key::x),
     .run = [](App& a, Ui&, Id) { a.toggle(App::Flag::Strike); }},
    {.id = FORMAT_LEFT, .label = "Align Left", .run = [](App& a, Ui&, Id) { a.align(1); }},
    {.id = FORMAT_CENTER, .label = "Center#menu", .run = [](App& a, Ui&, Id) { a.align(2); }},
    {.id = FORMAT_RIGHT, .label = "Align Right", .run = [](App& a, Ui&, Id) { a.align(3); }},
    {.id = FORMAT_WRAP, .label = "Wrap Text", .words = {.de = "wrap umbrechen zeilenumbruch", .tr = "metni kaydır kaydır", .pl = "zawijaj tekst zawijanie"},
     .run = [](App& a, Ui&, Id) { a.toggle(App::Flag::Wrap); },
     .checked = [](const App& a) { return active_style(a).wrap; }},
    {.id = FORMAT_MERGE_CENTER, .label = "Merge & Center", .words = {.de = "merge verbinden", .tr = "birleştir ortala", .pl = "scal wyśrodkuj"},
     .run = [](App& a, Ui&, Id) {
       a.doc.change(cellaro::doc::act::merge(a.doc.sel.area()));
       a.align(2);
     }},
    {.id = FORMAT_GENERAL, .label = "Standard", .context = "format",
     .run = [](App& a, Ui&, Id) { a.number_format(std::nullopt); }},
    {.id = FORMAT_NUMBER, .label = "Number", .context = "format", .keys = {keys(Key::num1, true, true, false)},
     .run = [](App& a, Ui&, Id) { a.number_format("#,##0.00"); }},
    {.id = FORMAT_THOUSANDS, .label = "Thousands Separator",
     .run = [](App& a, Ui&, Id) { a.number_format("#,##0.00"); }},
    {.id = FORMAT_CURRENCY, .label = "Currency", .context = "format", .keys = {keys(Key::num4, true, true, false)}, .words = {.de = "currency währung euro", .tr = "para birimi lira", .pl = "waluta złoty"},
     .run = [](App& a, Ui&, Id) { a.number_format("#,##0.00 €"); }},
    {.id = FORMAT_PERCENT, .label = "Percentage", .context = "format", .keys = {keys(Key::num5, true, true, false)}, .words = {.de = "percent prozent", .tr = "yüzde", .pl = "procent"},
     .run = [](App& a, Ui&, Id) { a.number_format("0%"); }},
    {.id = FORMAT_DATE, .label = "Date", .context = "format", .keys = {keys(Key::num3, true, true, false)},
     .run = [](App& a, Ui&, Id) {
       a.number_format(cellaro::kern::lang() == cellaro::kern::Lang::En ? "MM/DD/YYYY" : "DD.MM.YYYY");
     }},
    {.id = FORMAT_TEXT, .label = "Text", .context = "format", .run = [](App& a, Ui&, Id) { a.number_format("@"); }},
    {.id = FORMAT_MORE_DECIMALS, .label = "Increase Decimal", .run = [](App& a, Ui&, Id) { a.step_decimals(1); }},
    {.id = FORMAT_LESS_DECIMALS, .label = "Decrease Decimal",
     .run = [](App& a, Ui&, Id) { a.step_decimals(-1); }},
    {.id = FORMAT_FONT_BIGGER, .run = [](App& a, Ui&, Id) { a.step_font(1.0f); }},
    {.id = FORMAT_FONT_SMALLER, .run = [](App& a, Ui&, Id) { a.step_font(-1.0f); }},

    // Conditional rules: the seven kinds of the rule dialog, then the fixed rules
    {.id = RULE_DIALOG_0, .label = "Greater Than", .words = {.de = "conditional formatting bedingte", .tr = "koşullu biçimlendirme", .pl = "formatowanie warunkowe"}, .run = open_dialog},
    {.id = RULE_DIALOG_1, .label = "Less Than", .run = open_dialog},
    {.id = RULE_DIALOG_2, .label = "Between", .run = open_dialog},
    {.id = RULE_DIALOG_3, .label = "Equal To", .run = open_dialog},
    {.id = RULE_DIALOG_4, .label = "Text that Contains", .run = open_dialog},
    {.id = RULE_DIALOG_5, .label = "Top Values", .run = open_dialog},
    {.id = RULE_DIALOG_6, .label = "Bottom Values", .run = open_dialog},
    {.id = RULE_DUPLICATES, .label = "Duplicate Values",
     .run = [](App& a, Ui&, Id) { add_rule(a, cellaro::kern::rule::Duplicates{cellaro::kern::Look{hex(0xF9D7D5), hex(0x9C1C14), false}}); }},
    {.id = RULE_SCALE, .label = "Color Scale",
     .run = [](App& a, Ui&, Id) {
       add_rule(a, cellaro::kern::rule::ColorScale{hex(0xF8696B), hex(0xFFEB84), hex(0x63BE7B)});
     }},
    {.id = RULE_BAR, .label = "Data Bars", .run = [](App& a, Ui&, Id) { add_rule(a, cellaro::kern::rule::DataBar{hex(0x638EC6)}); }},
    {.id = RULE_CLEAR, .label = "Clear Rules from Selected Cells",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::clear_rules(a.doc.sel.area())); }},

    // Named styles ("style." runs any name; unknown names reset the style)
    {.id = STYLE_GOOD, .label = "Good", .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},
    {.id = STYLE_BAD, .label = "Bad", .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},
    {.id = STYLE_NEUTRAL, .label = "Neutral", .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},
    {.id = STYLE_TITLE, .label = "Title", .context = "style",
     .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},
    {.id = STYLE_HEADING, .label = "Heading", .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},
    {.id = STYLE_TOTAL, .label = "Total", .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},
    {.id = STYLE_NORMAL, .label = "Standard", .context = "style",
     .run = [](App& a, Ui&, Id id) { a.named_style(id.substr(6)); }},

    // Borders ("border." runs any kind; unknown kinds remove the four borders)
    {.id = BORDER_ALL, .label = "All Borders", .run = [](App& a, Ui&, Id id) { a.borders(id.substr(7)); }},
    {.id = BORDER_OUTSIDE, .label = "Outside Borders", .run = [](App& a, Ui&, Id id) { a.borders(id.substr(7)); }},
    {.id = BORDER_BOTTOM, .label = "Bottom Border", .run = [](App& a, Ui&, Id id) { a.borders(id.substr(7)); }},
    {.id = BORDER_NONE, .label = "No Border", .run = [](App& a, Ui&, Id id) { a.borders(id.substr(7)); }},

    // Rows and columns
    {.id = ROWS_HIDE, .label = "Hide Rows", .keys = {keys(Key::num9, true, false, false)}, .words = {.de = "hide ausblenden", .tr = "gizle", .pl = "ukryj"},
     .run = [](App& a, Ui&, Id) { a.hide(true, true); }},
    {.id = ROWS_SHOW, .label = "Unhide Rows", .keys = {keys(Key::num9, true, true, false)}, .words = {.de = "unhide einblenden", .tr = "göster", .pl = "odkryj pokaż"},
     .run = [](App& a, Ui&, Id) { a.hide(true, false); }},
    {.id = COLS_HIDE, .label = "Hide Columns", .keys = {keys(Key::num0, true, false, true)}, .run = [](App& a, Ui&, Id) { a.hide(false, true); }},
    {.id = COLS_SHOW, .label = "Unhide Columns", .keys = {keys(Key::num0, true, true, false)}, .run = [](App& a, Ui&, Id) { a.hide(false, false); }},
    {.id = COLS_AUTOFIT, .label = "Adjust Column Width", .run = [](App& a, Ui&, Id) { a.autofit_columns(); }},

    // Data
    {.id = TABLE_SORT_UP, .label = "Sort Ascending", .words = {.de = "sort sortieren", .tr = "sırala", .pl = "sortuj"}, .run = sort},
    {.id = TABLE_SORT_DOWN, .label = "Sort Descending", .run = sort},
    {.id = DATA_FILTER, .label = "Filter", .keys = shift(Key::f), .words = {.de = "autofilter filter", .tr = "otomatik filtre", .pl = "autofiltr filtr"},
     .run = [](App& a, Ui&, Id) {
       a.doc.finish_recalc();
       a.doc.change(cellaro::doc::act::filter_toggle(a.data_range(), a.doc.calc));
     },
     .checked = [](const App& a) { return a.doc.current().filter.has_value(); }},
    {.id = DATA_FILTER_CLEAR, .label = "Clear Filter",
     .run = [](App& a, Ui&, Id) {
       a.doc.finish_recalc();
       if (a.doc.current().filter) a.doc.change(cellaro::doc::act::filter_clear(a.doc.calc));
     }},
    {.id = DATA_SPLIT, .label = "Text to Columns…", .words = {.de = "text to columns trennen aufteilen", .tr = "metni sütunlara böl", .pl = "tekst jako kolumny podziel"},
     .run = open_dialog},
    {.id = DATA_DEDUPE, .label = "Remove Duplicates", .words = {.de = "duplicates duplikate doppelte", .tr = "yinelenenler yinelenen", .pl = "duplikaty"}, .run = dedupe},
    {.id = DATA_LIST, .label = "Data Validation…", .words = {.de = "data validation dropdown liste auswahlliste", .tr = "veri doğrulama açılır liste", .pl = "poprawność danych lista rozwijana"},
     .run = open_dialog},
    {.id = DATA_GOAL, .label = "Goal Seek…", .words = {.de = "goal seek what if was wäre wenn", .tr = "hedef ara durum analizi", .pl = "szukaj wyniku analiza warunkowa"}, .run = open_dialog},
    {.id = FORMULA_RECALC, .label = "Calculate Now", .keys = {any_mods(Key::f9)}, .run = [](App& a, Ui&, Id) { a.doc.recalc(); }},

    // Table
    {.id = TABLE_DELETE_ROWS, .label = "Delete Rows", .keys = {keys(Key::minus, true, false, true)},
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::delete_rows(a.doc.sel.area(), a.doc.sel.cursor.col)); }},
    {.id = TABLE_DELETE_COLS, .label = "Delete Columns",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::delete_cols(a.doc.sel.area(), a.doc.sel.cursor.row)); }},
    {.id = VIEW_FREEZE_HERE, .label = "Freeze Panes", .words = {.de = "freeze panes fixieren einfrieren", .tr = "bölmeleri dondur", .pl = "zablokuj okienka"},
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::freeze(a.doc.sel.cursor.row, a.doc.sel.cursor.col)); }},
    {.id = VIEW_FREEZE_ROW, .label = "Freeze Top Row",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::freeze(1, 0)); }},
    {.id = VIEW_FREEZE_COL, .label = "Freeze First Column",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::freeze(0, 1)); }},
    {.id = VIEW_UNFREEZE, .label = "Unfreeze Panes",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::freeze(0, 0)); }},
    {.id = TABLE_FREEZE, .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::freeze_toggle(a.doc.sel.cursor)); }},
    {.id = TABLE_MERGE, .label = "Merge Cells",
     .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::merge(a.doc.sel.area())); }},

    // Formulas
    {.id = FORMULA_SUM, .label = "Sum", .keys = {keys(Key::equals, false, false, true)}, .words = {.de = "autosum summe sigma", .tr = "otomatik toplam", .pl = "autosumowanie suma"},
     .run = [](App& a, Ui&, Id) { a.autosum("SUM"); }},
    {.id = FORMULA_AUTOSUM, .label = "AutoSum", .icon = Icon::Sum, .run = [](App& a, Ui&, Id) { a.autosum("SUM"); }},
    {.id = FORMULA_AVERAGE, .label = "Average", .run = [](App& a, Ui&, Id) { a.autosum("AVERAGE"); }},
    {.id = FORMULA_COUNT, .label = "Count", .run = [](App& a, Ui&, Id) { a.autosum("COUNT"); }},
    {.id = FORMULA_MIN, .label = "Min", .run = [](App& a, Ui&, Id) { a.autosum("MIN"); }},
    {.id = FORMULA_MAX, .label = "Max", .run = [](App& a, Ui&, Id) { a.autosum("MAX"); }},
    {.id = FORMULA_SHOW, .label = "Show Formulas", .keys = {keys(Key::backquote, true, false, false)}, .words = {.de = "show formulas formeln anzeigen", .tr = "formülleri göster", .pl = "pokaż formuły"},
     .run = [](App& a, Ui&, Id) { a.show_formulas = !a.show_formulas; },
     .checked = [](const App& a) { return a.show_formulas; }},

    // Charts ("chart." runs any kind; unknown kinds draw columns)
    {.id = CHART_COLUMN, .label = "Column#chart", .icon = Icon::Chart, .keys = {keys(Key::f11, false, false, false)}, .words = {.de = "chart diagramm grafik", .tr = "grafik çizelge", .pl = "wykres"}, .run = add_chart},
    {.id = CHART_STACKED, .label = "Stacked Column", .icon = Icon::ChartStacked, .run = add_chart},
    {.id = CHART_BAR, .label = "Bar", .icon = Icon::ChartBar, .run = add_chart},
    {.id = CHART_LINE, .label = "Line", .icon = Icon::ChartLine, .run = add_chart},
    {.id = CHART_AREA, .label = "Area", .icon = Icon::ChartArea, .run = add_chart},
    {.id = CHART_PIE, .label = "Pie", .icon = Icon::ChartPie, .words = {.de = "pie kreis torte", .tr = "pasta daire", .pl = "kołowy"}, .run = add_chart},
    {.id = CHART_DONUT, .label = "Doughnut", .icon = Icon::ChartDonut, .run = add_chart},
    {.id = CHART_SCATTER, .label = "Scatter", .icon = Icon::ChartScatter, .run = add_chart},

    // View
    {.id = VIEW_GRID, .label = "Grid", .icon = Icon::Grid, .keys = opt(Key::num1),
     .run = [](App& a, Ui&, Id) { a.view = View::Grid; }, .checked = [](const App& a) { return a.view == View::Grid; }},
    {.id = VIEW_SHEET, .label = "Sheet", .icon = Icon::Canvas, .keys = opt(Key::num2),
     .run = [](App& a, Ui&, Id) { a.view = View::Canvas; },
     .checked = [](const App& a) { return a.view == View::Canvas; }},
    {.id = VIEW_PRESENT, .label = "Present", .icon = Icon::Present, .keys = opt(Key::p),
     .words = {.de = "present präsentieren vollbild", .tr = "sunum tam ekran", .pl = "prezentacja pełny ekran"},
     .run = [](App& a, Ui& ui, Id) {
       a.presenting = true;
       a.canvas.page = a.doc.sheet;
       ui.send(ui.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::fullscreen));
     }},
    {.id = VIEW_LOOK_SYSTEM, .label = "Automatic (Same as System)",
     .run = [](App& a, Ui&, Id) { set_look(a, settings::Look::System); },
     .checked = [](const App& a) { return a.look == settings::Look::System; }},
    {.id = VIEW_LOOK_LIGHT, .label = "Light", .words = {.de = "light hell weiß white", .tr = "açık beyaz", .pl = "jasny biały"},
     .run = [](App& a, Ui&, Id) { set_look(a, settings::Look::Light); },
     .checked = [](const App& a) { return a.look == settings::Look::Light; }},
    {.id = VIEW_LOOK_DARK, .label = "Dark", .words = {.de = "dark dunkel nacht", .tr = "koyu karanlık gece", .pl = "ciemny noc"},
     .run = [](App& a, Ui&, Id) { set_look(a, settings::Look::Dark); },
     .checked = [](const App& a) { return a.look == settings::Look::Dark; }},
    {.id = VIEW_RIBBON, .label = "Ribbon", .keys = opt(Key::r), .words = {.de = "ribbon menüband", .tr = "şerit", .pl = "wstążka"},
     .run = [](App& a, Ui&, Id) {
       a.ribbon = !a.ribbon;
       (void)settings::write("menueband", a.ribbon);
     },
     .checked = [](const App& a) { return a.ribbon; }},
    {.id = VIEW_FORMULA_BAR, .label = "Formula Bar", .run = [](App& a, Ui&, Id) { a.formula_bar = !a.formula_bar; },
     .checked = [](const App& a) { return a.formula_bar; }},
    {.id = VIEW_INSPECTOR, .label = "Format Sidebar", .icon = Icon::SidePanel, .keys = opt(Key::i),
     .run = [](App& a, Ui&, Id) { a.inspector = !a.inspector; }, .checked = [](const App& a) { return a.inspector; }},
    {.id = VIEW_GRIDLINES, .label = "Gridlines", .run = [](App& a, Ui&, Id) { a.doc.change(cellaro::doc::act::gridlines()); },
     .checked = [](const App& a) { return a.doc.current().gridlines; }},
    {.id = VIEW_ZOOM_IN, .label = "Zoom In", .keys = {ctrl(Key::plus), keys(Key::equals, true, false, false)},
     .run = [](App& a, Ui&, Id) { a.zoom = std::min(a.zoom * 1.1f, 4.0f); }},
    {.id = VIEW_ZOOM_OUT, .label = "Zoom Out", .keys = ctrl(Key::minus),
     .run = [](App& a, Ui&, Id) { a.zoom = std::max(a.zoom / 1.1f, 0.25f); }},
    {.id = VIEW_ZOOM_RESET, .label = "Actual Size", .keys = ctrl(Key::num0), .run = [](App& a, Ui&, Id) { a.zoom = 1.0f; }},
    {.id = VIEW_SEARCH, .label = "Tell me what you want to do", .keys = {keys(Key::q, false, false, true)}, .run = [](App& a, Ui&, Id) { a.focus_request = "command-search"; }},
};

constexpr std::string_view FAMILIES[] = {"chart.", "border.", "style.", "rule.dialog."};

}  // namespace

bool known_command(std::string_view id) { return command::dispatch(id) != nullptr; }

command::Status status(const App& app, std::string_view id) { return command::commands().status(app, id); }

std::optional<bool> checked(const App& app, std::string_view id) { return status(app, id).checked; }

command::Statuses statuses(const App& app) {
  return [&app](std::string_view id) { return status(app, id); };
}

const menue::Bar& menu_model(App& app) {
  return app.menu_kept.get({plattform::interface_lang(), {}}, [&app] { return menu::bar(statuses(app)); },
                           [&app](const char* id) { return status(app, id); });
}

namespace {

void add_ids(const std::vector<menu::E>& entries, std::vector<std::string>& out) {
  for (const menu::E& e : entries) {
    if (const auto* it = std::get_if<menu::Item>(&e.v))
      out.emplace_back(it->id);
    else if (const auto* s = std::get_if<menu::Sub>(&e.v))
      add_ids(s->children, out);
  }
}

}  // namespace

std::vector<std::string> all_ids() {
  std::vector<std::string> ids;
  for (bool native : {false, true})
    for (const menu::Menu& m : menu::menus(native)) add_ids(m.entries, ids);
  for (const command::Entry& h : menu::help_entries()) ids.emplace_back(h.id);
  for (const command::Entry& c : menu::cell_rows())
    if (*c.id != '\0') ids.emplace_back(c.id);
  for (const char* id : menu::chart_kinds()) ids.emplace_back(id);
  for (std::string_view id : ribbon::ids()) ids.emplace_back(id);
  for (std::string_view id : search::keyword_ids()) ids.emplace_back(id);
  // The standard Edit entries of the menu bar.
  for (const char* id : {command::EDIT_UNDO, command::EDIT_REDO, command::EDIT_CUT, command::EDIT_COPY,
                         command::EDIT_PASTE, command::EDIT_SELECT_ALL})
    ids.emplace_back(id);
  std::vector<std::string> once;
  std::unordered_set<std::string> seen;
  for (std::string& id : ids)
    if (seen.insert(id).second) once.push_back(std::move(id));
  return once;
}

void App::relabel(cellaro::kern::Lang lang) {
  apply_lang(lang);
  if (ctx != nullptr) ctx->request_repaint(ctx->current_viewport());
}

bool App::take_focus_request(std::string_view id) {
  if (!focus_request || *focus_request != id) return false;
  focus_request.reset();
  return true;
}

void App::run_hit(gui::Context& ctx, std::string_view hit) {
  // The Enter that chose the hit is used up: a dialog the hit opens waits for its own.
  if (!ctx.viewports().empty())
    std::erase_if(ctx.input().events, [](const gui::Event& e) {
      return e.kind == gui::Event::Kind::key && e.pressed && e.key == gui::Key::enter;
    });
  if (auto name = search::function_of(hit))
    insert_function(*name);
  else
    run(ctx, hit);
}

void App::ask(gui::Context& ctx, const ribbon::Asked& asked) {
  if (const auto* c = std::get_if<ribbon::RunCommand>(&asked)) {
    run(ctx, c->id);
    return;
  }
  if (const auto* f = std::get_if<ribbon::InsertFunction>(&asked)) return insert_function(f->name);
  const auto& colour = std::get<ribbon::SetColour>(asked);
  style([colour](cellaro::kern::Style& s) { (colour.fill ? s.fill : s.color) = colour.rgb; });
}

appkit::Ran App::run(gui::Context& ctx, std::string_view id) {
  const appkit::Ran ran = command::commands().run(*this, ctx, id);
  if (ran == appkit::Ran::unknown) {
    // The line on standard error is what scripts driving the program read; the notice is
    // where the user looks, in the interface language.
    std::fprintf(stderr, "Cellaro: unbekannter Befehl %.*s\n", static_cast<int>(id.size()), id.data());
    notice = i18n::words(appkit::unknown_command(id));
    notice_closed = false;
  }
  return ran;
}

namespace {

// An open cell edit: "insert.table" cycles the reference at the end (the same key as F4 on the
// Mac), undo and redo drop the edit, view commands leave it, the rest commit it first.
bool before_command(App& a, gui::Context&, std::string_view id) {
  if (!a.edit) return true;
  if (id == command::INSERT_TABLE) {
    a.edit->text = toggle_absolute(a.edit->text);
    a.edit->fresh = true;
    return false;
  }
  if (id == command::EDIT_UNDO || id == command::EDIT_REDO) {
    a.cancel_edit();
  } else if (!starts(id, "view.")) {
    a.commit(0, 0);
    if (a.edit) return false;  // refused: the editor stays with its alert
  }
  return true;
}

}  // namespace

void App::print_preview() { export_pdf(*this, true); }

}  // namespace app

std::span<const command::Command> command::table() { return app::TABLE; }
appkit::Hook<app::App> command::hook() { return {.before = app::before_command}; }
const appkit::Entries<icons::Icon>& command::entries() {
  static const appkit::Entries<icons::Icon> e{std::span<const command::Command>(app::TABLE)};
  return e;
}
std::span<const std::string_view> command::families() { return app::FAMILIES; }
