// The cell-input model: opening an edit with the cell's editable text, pointing at cells
// while writing a formula, and writing the typed text into the sheet.
#include <algorithm>
#include <cctype>

#include "app/app.h"
#include "cellui/cellui.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/value.h"

namespace app {

namespace gui = plattform::gui;

namespace {

bool ascii_alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

cellaro::kern::Area ordered(const cellaro::doc::Sel& s) { return s.area(); }

// The top-left cell of the first merged area holding the position, else the position.
cellaro::kern::Pos merge_origin(const cellaro::kern::Sheet& sh, cellaro::kern::Pos p) {
  for (const cellaro::kern::Area& m : sh.merges)
    if (m.r0 <= p.row && p.row <= m.r1 && m.c0 <= p.col && p.col <= m.c1) return {m.r0, m.c0};
  return p;
}

// An input the sheet refuses: the edit opens again with its text, and the user is told why.
void refuse(App& app, Edit e, std::string_view title, std::string_view why) {
  e.fresh = true;
  app.edit = std::move(e);
  alert(title, why);
}

}  // namespace

// ---- Free helpers ---------------------------------------------------------------------------

std::string toggle_absolute(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && (text[start - 1] == '$' || ascii_alnum(text[start - 1]))) --start;
  std::string_view token = text.substr(start);
  auto ref = cellaro::kern::addr::parse_ref(token);
  if (!ref) return std::string(text);
  bool col_abs = !ref->col_abs;
  bool row_abs = ref->col_abs ? ref->row_abs : !ref->row_abs;
  std::string out(text.substr(0, start));
  if (col_abs) out += '$';
  out += cellaro::kern::addr::col_name(ref->col);
  if (row_abs) out += '$';
  out += std::to_string(std::uint64_t{ref->row} + 1);
  return out;
}

std::string closed(std::string_view text) {
  if (text.empty() || text.front() != '=') return std::string(text);
  bool in_string = false;
  std::size_t open = 0;
  for (char c : text) {
    if (c == '"') {
      in_string = !in_string;
    } else if (!in_string) {
      if (c == '(') ++open;
      else if (c == ')' && open > 0) --open;
    }
  }
  return std::string(text) + std::string(open, ')');
}

std::string norm(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// ---- The edit -------------------------------------------------------------------------------

std::string App::edit_text(std::size_t sheet, std::uint32_t row, std::uint32_t col) const {
  if (sheet >= doc.book.sheets.size()) return {};
  const cellaro::kern::Sheet& sh = doc.book.sheets[sheet];
  const cellaro::kern::Input& in = sh.input(row, col);
  if (const auto* f = std::get_if<cellaro::kern::Formula>(&in)) return f->display(cellaro::kern::Notation::of_lang());
  const cellaro::kern::Value& v = std::get<cellaro::kern::Value>(in);
  if (v.is_number()) {
    const auto& format = sh.style(row, col).format;
    std::optional<std::string_view> code;
    if (format) code = format->view();
    const std::string date = cellaro::kern::lang() == cellaro::kern::Lang::En ? "MM/DD/YYYY" : "DD.MM.YYYY";
    switch (cellaro::kern::numfmt::kind(code)) {
      case cellaro::kern::numfmt::Kind::Percent:
        return cellaro::kern::value::general(v.num() * 100, 15) + "%";
      case cellaro::kern::numfmt::Kind::Date:
        return cellaro::kern::numfmt::show(v, date).text;
      case cellaro::kern::numfmt::Kind::Time:
        return cellaro::kern::numfmt::show(v, "hh:mm:ss").text;
      case cellaro::kern::numfmt::Kind::DateTime:
        return cellaro::kern::numfmt::show(v, date + " hh:mm:ss").text;
      default:
        return cellaro::kern::value::general(v.num(), 15);
    }
  }
  if (v.is_text()) {
    std::string s(v.str().view());
    auto read = cellaro::kern::input::parse(s, cellaro::doc::this_year());
    // Text that would read as something else keeps its apostrophe, so that committing it
    // unchanged keeps it a text.
    if (read) {
      const auto* value = std::get_if<cellaro::kern::Value>(&read->input);
      if (!value || !value->is_text()) return "'" + s;
    } else {
      return "'" + s;
    }
    return s;
  }
  if (v.is_empty()) return {};
  return std::string(v.as_text().view());
}

void App::start_edit(std::optional<std::string> text, bool in_bar) {
  if (doc.book.sheets.empty()) return;
  cellaro::kern::Pos target = merge_origin(doc.current(), doc.sel.active());
  bool typed = text.has_value();
  std::string t = typed ? std::move(*text) : edit_text(doc.sheet, target.row, target.col);
  doc.object = std::monostate{};
  edit = Edit{std::nullopt, std::move(t), doc.sheet, target, typed, in_bar, true};
}

void App::bar_editor(gui::Context& ctx, gui::Rect field) {
  // The active cell's own text shows while no edit is open.
  const cellaro::kern::Pos at = doc.sel.active();
  const std::string own = edit ? std::string() : edit_text(doc.sheet, at.row, at.col);
  took(editor::bar(ctx, {doc, look, zoom}, edit, own, field), true);
}

void App::cell_editor(gui::Context& ctx, gui::Rect cell_rect, std::optional<gui::Rect> visible) {
  const editor::Shown shown{doc, look, zoom};
  took(visible ? editor::cell(ctx, shown, edit, cell_rect, *visible) : editor::cell(ctx, shown, edit, cell_rect), false);
}

void App::took(const editor::Asked& asked, bool in_bar) {
  if (asked.toolkit_id) editor_ids[in_bar ? 1 : 0] = *asked.toolkit_id;
  if (asked.start) {
    start_edit(std::nullopt, true);
    if (edit) {
      edit->text = *asked.start;
      edit->fresh = false;
      editor_active = asked.focused;
    }
  } else if (asked.focused) {
    editor_active = true;
  }
}

void App::point_at(cellaro::kern::Area area) {
  if (!edit) return;
  std::string ref = area.a1();
  if (doc.sheet != edit->sheet && doc.sheet < doc.book.sheets.size())
    ref = cellaro::kern::formula::quote_sheet(doc.current().name.view()) + "!" + ref;
  std::size_t start = edit->text.size();
  if (edit->point && edit->point->first <= edit->point->second && edit->point->second <= edit->text.size()) {
    start = edit->point->first;
    edit->text.replace(start, edit->point->second - start, ref);
  } else {
    edit->text += ref;
  }
  edit->point = std::make_pair(start, start + ref.size());
  edit->fresh = true;
}

void App::cancel_edit() {
  if (!edit) return;
  if (edit->sheet < doc.book.sheets.size()) doc.sheet = edit->sheet;
  edit.reset();
}

cellaro::kern::Pos App::tab_target(cellaro::kern::Pos from, std::int64_t drow, std::int64_t dcol, cellaro::kern::Pos plain) {
  const bool continues = tab_run && tab_run->second == from;
  if (drow == 0 && dcol == 1 && !(plain == from)) {
    tab_run = std::pair{continues ? tab_run->first : from.col, plain};
    return plain;
  }
  const bool enter = drow == 1 && dcol == 0 && !(plain == from);
  const std::optional<std::uint32_t> start = continues ? std::optional(tab_run->first) : std::nullopt;
  tab_run.reset();
  if (enter && start) return {plain.row, *start};
  return plain;
}

void App::walk(cellaro::doc::Sel& sel, std::int64_t drow, std::int64_t dcol) {
  const cellaro::kern::Area a = sel.area();
  const std::int64_t r_lo = a.r0, r_hi = a.r1, c_lo = a.c0, c_hi = a.c1;
  // From the cell that was typed into, which for whole lines is the anchor.
  const cellaro::kern::Pos from = sel.active();
  std::int64_t r = std::int64_t{from.row} + drow;
  std::int64_t c = std::int64_t{from.col} + dcol;
  if (r > r_hi) {
    r = r_lo;
    c += 1;
  } else if (r < r_lo) {
    r = r_hi;
    c -= 1;
  }
  if (c > c_hi) {
    c = c_lo;
    if (dcol != 0) r += 1;
  } else if (c < c_lo) {
    c = c_hi;
    if (dcol != 0) r -= 1;
  }
  if (r < r_lo) r = r_hi;
  if (r > r_hi) r = r_lo;
  sel.cursor = {static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
  sel.kept = cellaro::doc::Sel::Kept{a, sel.anchor, sel.cursor};
}

void App::commit(std::int64_t drow, std::int64_t dcol) {
  if (!edit) return;
  Edit e = std::move(*edit);
  edit.reset();
  if (e.sheet >= doc.book.sheets.size()) return;

  if (edit_text(e.sheet, e.pos.row, e.pos.col) != e.text) {
    if (!cellui::list_allows(doc, e.sheet, e.pos, e.text)) {
      refuse(*this, std::move(e), i18n::t("Data Validation"),
             i18n::t("This value isn't allowed in this cell. Choose a value from the list."));
      return;
    }
    cellaro::kern::Workbook copy = doc.book;
    std::string text = closed(e.text);
    auto entered = cellaro::kern::edit::enter(copy, e.sheet, e.pos.row, e.pos.col, text, cellaro::doc::this_year());
    if (!entered) {
      refuse(*this, std::move(e), i18n::t("The formula contains an error."), i18n::words(entered.error()));
      return;
    }
    doc.change(cellaro::doc::act::replace_book(std::move(copy)));
  }

  doc.sheet = e.sheet;
  if (doc.sel.single()) {
    std::int64_t r = std::int64_t{e.pos.row} + drow;
    std::int64_t c = std::int64_t{e.pos.col} + dcol;
    cellaro::kern::Pos target = e.pos;
    if (r >= 0 && r <= cellaro::kern::addr::LAST_ROW && c >= 0 && c <= cellaro::kern::addr::LAST_COL)
      target = {static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
    target = tab_target(e.pos, drow, dcol, target);
    doc.sel = {target, target};
    doc.object = std::monostate{};
  } else if (drow != 0 || dcol != 0) {
    walk(doc.sel, drow, dcol);
  }
  grid.reveal = true;
}

void App::commit_all() {
  if (!edit) return;
  Edit e = std::move(*edit);
  edit.reset();
  cellaro::kern::Area area = ordered(doc.sel);
  if (e.sheet < doc.book.sheets.size()) area = cellaro::doc::act::limited(doc.book.sheets[e.sheet], area);
  std::string text = closed(e.text);
  auto typed = cellaro::kern::input::parse(text, cellaro::doc::this_year());
  if (!typed) {
    refuse(*this, std::move(e), i18n::t("The formula contains an error."), i18n::words(typed.error()));
    return;
  }
  const std::size_t sheet = e.sheet;
  const cellaro::kern::Pos origin = e.pos;
  doc.change([area, sheet, origin, typed = std::move(*typed)](cellaro::doc::Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    cellaro::kern::Sheet& sh = d.book.sheets[sheet];
    const auto* formula = std::get_if<cellaro::kern::Formula>(&typed.input);
    for (cellaro::kern::Pos p : area.iter()) {
      cellaro::kern::Cell cell{typed.input, sh.style(p.row, p.col)};
      if (formula)
        cell.input = cellaro::kern::Formula::from_expr(
            formula->expr->moved(std::int64_t{p.row} - origin.row, std::int64_t{p.col} - origin.col));
      if (typed.code && !cell.style->format)
        cell.style.change([&](cellaro::kern::Style& st) { st.format = cellaro::kern::Text(*typed.code); });
      sh.put(p.row, p.col, std::move(cell));
    }
  });
}

cellaro::kern::Area App::sel_used() const { return cellaro::doc::act::limited(doc.current(), doc.sel.area()); }

}  // namespace app
