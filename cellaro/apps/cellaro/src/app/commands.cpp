// The command dispatcher: every menu entry, ribbon button, shortcut, search hit and
// assistant call arrives here as a command id.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unordered_map>

#include <imgui/imgui.h>

#include "app/app.h"

#include "app/lists.h"
#include "app/window.h"
#include "canvas/canvas.h"
#include "canvas/layout.h"
#include "chrome/chrome.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogs.h"
#include "doc/changes.h"
#include "fenster/register.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "kern/csv.h"
#include "kern/numfmt.h"
#include "kern/pdf.h"
#include "kern/tools.h"
#include "kern/value.h"
#include "settings/settings.h"

namespace app {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

// ---- The command table ---------------------------------------------------------------------

namespace {

constexpr std::string_view EXACT[] = {
    "file.new", "file.open", "file.save", "file.save_as", "file.export_csv", "file.pdf",
    "file.print", "file.share", "file.close", "app.quit", "app.settings", "app.about",
    "help.excel", "help.keys",
    "edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.paste_values",
    "edit.paste_formats", "edit.paste_transpose", "edit.clear", "edit.clear_all",
    "edit.fill_down", "edit.fill_right", "edit.select_all", "edit.find", "edit.replace",
    "edit.goto", "select.col", "select.row", "obj.delete",
    "insert.row_above", "insert.row_below", "insert.col_left", "insert.col_right",
    "insert.table", "insert.text", "insert.date", "insert.time", "insert.function",
    "insert.link", "insert.note",
    "sheet.add", "sheet.duplicate", "sheet.delete", "sheet.rename", "sheet.next", "sheet.prev",
    "format.bold", "format.italic", "format.underline", "format.strike", "format.wrap",
    "format.left", "format.center", "format.right", "format.general", "format.number",
    "format.thousands", "format.currency", "format.percent", "format.date", "format.text",
    "format.more_decimals", "format.less_decimals", "format.font_bigger", "format.font_smaller",
    "format.merge_center", "format.cells", "format.painter",
    "table.merge", "table.freeze", "view.freeze_here", "view.freeze_row", "view.freeze_col",
    "view.unfreeze", "table.sort_up", "table.sort_down", "table.delete_rows",
    "table.delete_cols", "data.filter", "data.filter_clear", "data.dedupe", "data.split",
    "data.list", "data.goal", "cols.autofit", "rows.hide", "rows.show", "cols.hide", "cols.show",
    "formula.sum", "formula.autosum", "formula.average", "formula.count", "formula.min",
    "formula.max", "formula.recalc", "formula.show", "formula.names",
    "rule.bar", "rule.scale", "rule.duplicates", "rule.clear",
    "view.zoom_in", "view.zoom_out", "view.zoom_reset", "view.sheet", "view.grid",
    "view.present", "view.inspector", "view.formula_bar", "view.gridlines", "view.ribbon",
    "view.look_dark", "view.look_light", "view.look_system", "view.search",
};

constexpr std::string_view PREFIXES[] = {"chart.", "border.", "style.", "rule.dialog."};

bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

kern::Rgb hex(std::uint32_t v) {
  return kern::Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v)};
}

kern::ChartKind chart_kind(std::string_view kind) {
  static const std::pair<std::string_view, kern::ChartKind> kinds[] = {
      {"column", kern::ChartKind::Column}, {"stacked", kern::ChartKind::StackedColumn},
      {"bar", kern::ChartKind::Bar},       {"line", kern::ChartKind::Line},
      {"area", kern::ChartKind::Area},     {"pie", kern::ChartKind::Pie},
      {"donut", kern::ChartKind::Donut},   {"scatter", kern::ChartKind::Scatter},
  };
  for (auto [name, k] : kinds)
    if (name == kind) return k;
  return kern::ChartKind::Column;
}

// The cursor moves one step and wraps at the sheet list's ends.
std::size_t wrapped(std::size_t at, std::size_t count, bool forward) {
  if (count == 0) return 0;
  if (forward) return at + 1 >= count ? 0 : at + 1;
  return at == 0 ? count - 1 : at - 1;
}

std::string today_text() {
  kern::Value now = kern::Value::number(std::floor(doc::now()));
  return kern::numfmt::show(now, kern::numfmt::short_date()).text;
}

std::string time_text() {
  kern::Value now = kern::Value::number(doc::now());
  return kern::numfmt::show(now, "hh:mm").text;
}

}  // namespace

std::span<const std::string_view> command_ids() { return EXACT; }
std::span<const std::string_view> command_families() { return PREFIXES; }

bool known_command(std::string_view id) {
  if (std::find(std::begin(EXACT), std::end(EXACT), id) != std::end(EXACT)) return true;
  return std::any_of(std::begin(PREFIXES), std::end(PREFIXES),
                     [&](std::string_view p) { return starts(id, p) && id.size() > p.size(); });
}

void App::relabel(kern::Lang lang) {
  apply_lang(lang);
  if (ctx != nullptr) ctx->request_repaint(ctx->current_viewport());
}

bool App::take_focus_request(std::string_view id) {
  if (!focus_request || *focus_request != id) return false;
  focus_request.reset();
  return true;
}

void App::run(gui::Context& ctx, std::string_view id) {
  // An open cell edit: "insert.table" cycles the reference at the end (the same key as F4
  // on the Mac), undo and redo drop the edit, view commands leave it, the rest commit it.
  if (edit) {
    if (id == "insert.table") {
      edit->text = toggle_absolute(edit->text);
      edit->fresh = true;
      return;
    }
    if (id == "edit.undo" || id == "edit.redo") {
      cancel_edit();
    } else if (!starts(id, "view.") && known_command(id)) {
      commit(0, 0);
      if (edit) return;  // refused: the editor stays with its alert
    }
  }

  const kern::Area sel = doc.sel.area();
  const kern::Pos cur = doc.sel.cursor;
  auto sheet = [&]() -> const kern::Sheet& { return doc.current(); };

  // Commands that open a dialog: the dialog module fills in its first values.
  if (dialogs::open(*this, id)) return;
  if (starts(id, "rule.dialog.")) return;  // a rule kind the menus never send opens nothing

  // ---- File and application ----
  if (id == "file.new") return spawn(std::nullopt);
  if (id == "file.open") {
    if (auto p = files::pick_open()) open_here_or_new(*p);
    return;
  }
  if (id == "file.save") return (void)save(false);
  if (id == "file.save_as") return (void)save(true);
  if (id == "file.export_csv") {
    auto target = pick_save(proposed_name(doc.title(), "csv"), "csv");
    if (!target) return;
    std::string text = kern::csv::write(doc.book, doc.calc, doc.sheet);
    if (auto written = doc::write_file(*target, text); !written)
      alert(i18n::t("Die Datei lässt sich nicht sichern."), written.error().message);
    return;
  }
  if (id == "file.pdf" || id == "file.print") return files::pdf(*this, id == "file.print");
  if (id == "file.share") {
    notice = std::string(i18n::t(CLOUD_UNAVAILABLE));
    return;
  }
  if (id == "file.close") {
    ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    return;
  }
  if (id == "app.quit") {
    if (fenster::laeuft())
      fenster::anfragen(fenster::Anfrage{fenster::Anfrage::Beenden{}});
    else
      ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    return;
  }
  if (id == "app.settings") return (void)(settings_open = true);
  if (id == "app.about") return (void)(about_open = true);
  if (id == "help.excel" || id == "help.keys") {
    guide_open = true;
    guide_tab = id == "help.keys" ? 1 : 0;
    return;
  }

  // ---- Edit ----
  if (id == "edit.undo") return doc.undo_step();
  if (id == "edit.redo") return doc.redo_step();
  if (id == "edit.cut" || id == "edit.copy") return copy(ctx, id == "edit.cut");
  if (id == "edit.paste") return request_paste(ctx, 0);
  if (id == "edit.paste_values") return request_paste(ctx, 1);
  if (id == "edit.paste_formats") return request_paste(ctx, 2);
  if (id == "edit.paste_transpose") return request_paste(ctx, 3);
  if (id == "edit.clear") return doc.change(doc::act::clear_contents(sel));
  if (id == "edit.clear_all") return doc.change(doc::act::clear_all(sel));
  if (id == "edit.fill_down" || id == "edit.fill_right") {
    bool down = id == "edit.fill_down";
    if (down ? sel.r0 == sel.r1 : sel.c0 == sel.c1) return;
    kern::Area dest = sel_used();
    kern::Area source = dest;
    if (down) source.r1 = source.r0;
    else source.c1 = source.c0;
    if (down ? dest.r0 == dest.r1 : dest.c0 == dest.c1) return;
    doc.change([source, dest](doc::Doc& d) { kern::edit::fill(d.book, d.sheet, source, dest); });
    return;
  }
  if (id == "edit.select_all") {
    doc.sel = {{0, 0}, {kern::addr::LAST_ROW, kern::addr::LAST_COL}};
    return;
  }
  if (id == "edit.goto") return (void)(focus_request = "name-box");
  if (id == "select.col") {
    doc.sel = {{0, sel.c0}, {kern::addr::LAST_ROW, sel.c1}};
    return;
  }
  if (id == "select.row") {
    doc.sel = {{sel.r0, 0}, {sel.r1, kern::addr::LAST_COL}};
    return;
  }
  if (id == "obj.delete") {
    if (std::holds_alternative<std::monostate>(doc.object)) return;
    doc.change(doc::act::delete_object(doc.object));
    doc.object = std::monostate{};
    return;
  }

  // ---- Insert ----
  if (id == "insert.row_above" || id == "insert.row_below")
    return doc.change(doc::act::insert_rows(sel, id == "insert.row_below"));
  if (id == "insert.col_left" || id == "insert.col_right")
    return doc.change(doc::act::insert_cols(sel, id == "insert.col_right"));
  if (id == "insert.table") {
    doc.change(doc::act::insert_table(sel));
    inspector = true;
    return;
  }
  if (id == "insert.text") {
    doc.change(doc::act::add_text_box(canvas::bottom(sheet()) + 24));
    doc.object = doc::PickTextBox{sheet().texts.empty() ? 0 : sheet().texts.size() - 1};
    view = View::Canvas;
    inspector = true;
    return;
  }
  if (id == "insert.date") return start_edit(today_text(), false);
  if (id == "insert.time") return start_edit(time_text(), false);

  // ---- Sheets ----
  if (id == "sheet.add") return chrome::add_sheet(*this);
  if (id == "sheet.duplicate") return chrome::duplicate_sheet(*this);
  if (id == "sheet.delete") return (void)chrome::delete_sheet(*this);
  if (id == "sheet.rename") return chrome::start_rename(*this, doc.sheet);
  if (id == "sheet.next" || id == "sheet.prev") {
    doc.sheet = wrapped(doc.sheet, doc.book.sheets.size(), id == "sheet.next");
    doc.object = std::monostate{};
    return;
  }

  // ---- Format ----
  if (starts(id, "format.") && format_command(id)) return;

  // ---- Tables, sorting, data ----
  if (id == "table.merge") return doc.change(doc::act::merge(sel));
  if (id == "table.freeze") return doc.change(doc::act::freeze_toggle(cur));
  if (id == "view.freeze_here") return doc.change(doc::act::freeze(cur.row, cur.col));
  if (id == "view.freeze_row") return doc.change(doc::act::freeze(1, 0));
  if (id == "view.freeze_col") return doc.change(doc::act::freeze(0, 1));
  if (id == "view.unfreeze") return doc.change(doc::act::freeze(0, 0));
  if (id == "table.sort_up" || id == "table.sort_down") {
    bool ascending = id == "table.sort_up";
    kern::Area range = sel_used();
    bool header = false;
    if (auto t = sheet().table_at(cur.row, cur.col)) {
      const kern::Table& tb = sheet().tables[*t];
      range = tb.area;
      range.r1 -= std::min(tb.footer_rows, range.r1 - range.r0);
      header = tb.header_rows > 0;
    } else if (sel.r0 == sel.r1 && sel.c0 == sel.c1) {
      range = canvas::block_at(sheet(), cur.row, cur.col).value_or(kern::Area::cell(cur));
      header = true;
    }
    const std::uint32_t key = cur.col;
    kern::Calc calc = doc.calc;
    doc.change([range, key, ascending, header, calc](doc::Doc& d) {
      kern::edit::sort(d.book, d.sheet, range, key, ascending, header, calc);
    });
    return;
  }
  if (id == "table.delete_rows") return doc.change(doc::act::delete_rows(sel, cur.col));
  if (id == "table.delete_cols") return doc.change(doc::act::delete_cols(sel, cur.row));
  if (id == "data.filter") return doc.change(doc::act::filter_toggle(data_range(), doc.calc));
  if (id == "data.filter_clear") {
    if (!sheet().filter) return;
    return doc.change(doc::act::filter_clear(doc.calc));
  }
  if (id == "data.dedupe") {
    kern::Area range = data_range();
    bool header = false;
    if (auto t = sheet().table_at(range.r0, range.c0); t && sheet().tables[*t].area.r0 == range.r0 &&
                                                       sheet().tables[*t].area.c0 == range.c0) {
      header = true;
    } else {
      header = true;
      for (std::uint32_t c = range.c0; c <= range.c1; ++c) {
        const auto* v = std::get_if<kern::Value>(&sheet().input(range.r0, c));
        if (!v || !v->is_text()) {
          header = false;
          break;
        }
      }
    }
    std::size_t removed = 0;
    kern::Calc calc = doc.calc;
    doc.change([&removed, range, header, calc](doc::Doc& d) {
      removed = kern::tools::remove_duplicates(d.book, calc, d.sheet, range, header);
    });
    alert(i18n::t("Duplikate entfernen"), i18n::tf("{} doppelte Zeilen entfernt.", removed));
    return;
  }
  if (id == "cols.autofit") return autofit_columns();
  if (id == "rows.hide" || id == "rows.show") return hide(true, id == "rows.hide");
  if (id == "cols.hide" || id == "cols.show") return hide(false, id == "cols.hide");

  // ---- Formulas ----
  if (id == "formula.sum" || id == "formula.autosum") return autosum("SUM");
  if (id == "formula.average") return autosum("AVERAGE");
  if (id == "formula.count") return autosum("COUNT");
  if (id == "formula.min") return autosum("MIN");
  if (id == "formula.max") return autosum("MAX");
  if (id == "formula.recalc") return doc.recalc();
  if (id == "formula.show") return (void)(show_formulas = !show_formulas);

  // ---- Conditional rules ----
  if (id == "rule.bar")
    return doc.change(doc::act::add_rule({kern::rule::DataBar{hex(0x638EC6)}, data_range()}));
  if (id == "rule.scale")
    return doc.change(doc::act::add_rule(
        {kern::rule::ColorScale{hex(0xF8696B), hex(0xFFEB84), hex(0x63BE7B)}, data_range()}));
  if (id == "rule.duplicates") {
    kern::Look look{hex(0xF9D7D5), hex(0x9C1C14), false};
    return doc.change(doc::act::add_rule({kern::rule::Duplicates{look}, data_range()}));
  }
  if (id == "rule.clear") return doc.change(doc::act::clear_rules(sel));

  // ---- Charts, borders, named styles ----
  if (starts(id, "chart.") && id.size() > 6) {
    kern::Area data = sel_used();
    if (sel.r0 == sel.r1 && sel.c0 == sel.c1) {
      if (auto t = sheet().table_at(cur.row, cur.col))
        data = sheet().tables[*t].area;
      else
        data = canvas::block_at(sheet(), cur.row, cur.col).value_or(kern::Area::cell(cur));
    }
    doc.change(doc::act::add_chart(chart_kind(id.substr(6)), data));
    if (!sheet().charts.empty()) doc.object = doc::PickChart{sheet().charts.size() - 1};
    inspector = true;
    return;
  }
  if (starts(id, "border.") && id.size() > 7) return borders(id.substr(7));
  if (starts(id, "style.") && id.size() > 6) return named_style(id.substr(6));

  // ---- View ----
  if (id == "view.zoom_in") return (void)(zoom = std::min(zoom * 1.1f, 4.0f));
  if (id == "view.zoom_out") return (void)(zoom = std::max(zoom / 1.1f, 0.25f));
  if (id == "view.zoom_reset") return (void)(zoom = 1.0f);
  if (id == "view.sheet") return (void)(view = View::Canvas);
  if (id == "view.grid") return (void)(view = View::Grid);
  if (id == "view.present") return canvas::start_presenting(*this, ctx);
  if (id == "view.inspector") return (void)(inspector = !inspector);
  if (id == "view.formula_bar") return (void)(formula_bar = !formula_bar);
  if (id == "view.gridlines") return doc.change(doc::act::gridlines());
  if (id == "view.ribbon") {
    ribbon = !ribbon;
    (void)settings::write("menueband", ribbon);
    return;
  }
  if (id == "view.look_dark") return settings::set(look, settings::Look::Dark);
  if (id == "view.look_light") return settings::set(look, settings::Look::Light);
  if (id == "view.look_system") return settings::set(look, settings::Look::System);
  if (id == "view.search") return (void)(focus_request = "command-search");

  std::fprintf(stderr, "Cellaro: unbekannter Befehl %.*s\n", static_cast<int>(id.size()), id.data());
}

// ---- Helpers of the table ------------------------------------------------------------------

}  // namespace app
