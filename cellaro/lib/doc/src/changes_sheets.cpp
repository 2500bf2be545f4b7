// Catalogue, sheet edits: rows and columns, sheets, freezing, merging, sorting and filters.
#include <algorithm>
#include <charconv>

#include "cellaro/doc/changes.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"

namespace cellaro::doc::act {

namespace {

std::uint32_t span(std::uint32_t a, std::uint32_t b) { return b - a + 1; }

bool sheet_areas_intersect(const Area& a, const Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

// Filled as the Ctrl+arrow jump counts it: a formula or any value but the empty one.
bool filled(const cellaro::kern::Sheet& sh, std::uint32_t row, std::uint32_t col) {
  const cellaro::kern::Cell* c = sh.cell(row, col);
  if (!c) return false;
  const auto* v = std::get_if<cellaro::kern::Value>(&c->input);
  return !v || !v->is_empty();
}

// Whether a filled cell lies in rows r0..r1 of column `col`, or columns c0..c1 of `row`.
bool any_in_col(const cellaro::kern::Sheet& sh, std::uint32_t col, std::uint32_t r0, std::uint32_t r1) {
  for (std::uint32_t r = r0;; ++r) {
    if (filled(sh, r, col)) return true;
    if (r == r1) return false;
  }
}
bool any_in_row(const cellaro::kern::Sheet& sh, std::uint32_t row, std::uint32_t c0, std::uint32_t c1) {
  for (auto e : sh.cells.range_closed({row, c0}, {row, c1}))
    if (filled(sh, e.key.row, e.key.col)) return true;
  return false;
}

void sort_on(Doc& d, std::size_t sheet, const Area& area, std::uint32_t column, bool ascending,
             bool header, const Calc& calc) {
  if (column > cellaro::kern::addr::LAST_COL || sheet >= d.book.sheets.size()) return;
  cellaro::kern::edit::sort(d.book, sheet, area, column, ascending, header, calc);
  // Rows a filter hid would now hide other data: filter again over the sorted values.
  const auto& f = d.book.sheets[sheet].filter;
  if (f && !f->criteria.empty() && area.r0 <= f->area.r1 && f->area.r0 <= area.r1) {
    if (auto sorted = cellaro::kern::eval::recalc_on_thread(d.book, calc, cellaro::kern::Clock{now(), 7}))
      cellaro::kern::tools::apply_filter(d.book, *sorted, sheet);
  }
}

}  // namespace

// ---- C. Rows, columns and sheets ----------------------------------------------------------

Action insert_rows(Area sel, bool below) {
  return [sel, below](Doc& d) {
    std::uint32_t n = std::min(span(sel.r0, sel.r1), MAX_INSERT_ROWS);
    std::uint32_t at = below ? sel.r1 + 1 : sel.r0;
    if (at > cellaro::kern::addr::LAST_ROW) return;
    (void)d.book.shift(d.sheet, true, at, n);  // a refused insertion changes nothing
  };
}

Action insert_cols(Area sel, bool right) {
  return [sel, right](Doc& d) {
    std::uint32_t n = std::min(span(sel.c0, sel.c1), MAX_INSERT_COLS);
    std::uint32_t at = right ? sel.c1 + 1 : sel.c0;
    if (at > cellaro::kern::addr::LAST_COL) return;
    (void)d.book.shift(d.sheet, false, at, n);
  };
}

Action delete_rows(Area sel, std::uint32_t cursor_col) {
  return [sel, cursor_col](Doc& d) {
    (void)d.book.shift(d.sheet, true, sel.r0, -std::int64_t{span(sel.r0, sel.r1)});
    Pos p{sel.r0, sel.whole_rows() ? 0u : cursor_col};
    d.sel = {p, p};
  };
}

Action delete_cols(Area sel, std::uint32_t cursor_row) {
  return [sel, cursor_row](Doc& d) {
    (void)d.book.shift(d.sheet, false, sel.c0, -std::int64_t{span(sel.c0, sel.c1)});
    Pos p{sel.whole_cols() ? 0u : cursor_row, sel.c0};
    d.sel = {p, p};
  };
}

Action rows_cols_tool(std::size_t sheet, bool rows, std::uint32_t start, std::uint32_t end,
                      std::string word) {
  return [=, word = std::move(word)](Doc& d) {
    if (sheet >= d.book.sheets.size() || end < start) return;
    std::int64_t count = std::int64_t{end} - start + 1;
    if (word == "loeschen") {
      (void)d.book.shift(sheet, rows, start, -count);
    } else if (word == "einfuegen") {
      (void)d.book.shift(sheet, rows, start, count);
    } else {
      cellaro::kern::Sheet& sh = d.book.sheets[sheet];
      std::uint32_t last_index = rows ? cellaro::kern::addr::LAST_ROW : cellaro::kern::addr::LAST_COL;
      std::uint32_t last = std::min({end, start + (MAX_HIDE - 1), last_index});
      cellaro::kern::Indices& set = rows ? sh.hidden_rows : sh.hidden_cols;
      for (std::uint32_t i = start; i <= last && start <= last_index; ++i) {
        if (word == "ausblenden") set.insert(i);
        else set.erase(i);
        if (i == last) break;
      }
    }
  };
}

Action hide(bool rows, std::uint32_t first, std::uint32_t last, bool hidden) {
  return [=](Doc& d) {
    cellaro::kern::Sheet& sh = d.current();
    cellaro::kern::Indices& set = rows ? sh.hidden_rows : sh.hidden_cols;
    std::uint32_t top = std::min(last, rows ? cellaro::kern::addr::LAST_ROW : cellaro::kern::addr::LAST_COL);
    for (std::uint32_t i = first; i <= top; ++i) {
      if (hidden) set.insert(i);
      else set.erase(i);
      if (i == top) break;
    }
  };
}

Action column_width(std::uint32_t col, float width) {
  return [col, width](Doc& d) { d.current().widths.set(col, width); };
}

Action format_tool(std::size_t sheet, Area area, cellaro::kern::Workbook::Change change,
                   std::optional<std::string> width) {
  return [=, change = std::move(change)](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    d.book.style_area(sheet, area, change);
    if (!width) return;
    double w = 0;
    const char* b = width->data();
    const char* e = b + width->size();
    auto [ptr, ec] = std::from_chars(b, e, w);
    if (ec != std::errc() || ptr != e || !(w > 0) || w > 1e6) return;
    std::uint32_t last = std::min(area.c1, area.c0 + (MAX_WIDTHS - 1));
    for (std::uint32_t c = area.c0; c <= last; ++c) {
      d.book.sheets[sheet].widths.set(c, static_cast<float>(w));
      if (c == last) break;
    }
  };
}

Action add_sheet() {
  return [](Doc& d) {
    d.book.add_sheet(d.sheet + 1);
    d.sel = {};
  };
}

Action duplicate_sheet() {
  return [](Doc& d) { d.book.duplicate_sheet(d.sheet); };
}

Action delete_sheet() {
  return [](Doc& d) {
    d.book.remove_sheet(d.sheet);
    d.sel = {};
  };
}

Action move_sheet(std::size_t from, std::size_t to) {
  return [from, to](Doc& d) { d.book.move_sheet(from, to); };
}

Action sheet_tool(std::optional<std::string> name) {
  return [name = std::move(name)](Doc& d) {
    std::size_t at = d.book.add_sheet(d.sheet + 1);
    if (name) (void)d.book.rename_sheet(at, *name);  // a refused name keeps the default one
  };
}

Action freeze_toggle(Pos cursor) {
  return [cursor](Doc& d) {
    cellaro::kern::Sheet& sh = d.current();
    if (sh.frozen_rows == 0 && sh.frozen_cols == 0) {
      sh.frozen_rows = std::max<std::uint32_t>(cursor.row, 1);
      sh.frozen_cols = cursor.col;
    } else {
      sh.frozen_rows = 0;
      sh.frozen_cols = 0;
    }
  };
}

Action freeze(std::uint32_t rows, std::uint32_t cols) {
  return [rows, cols](Doc& d) {
    d.current().frozen_rows = rows;
    d.current().frozen_cols = cols;
  };
}

Action freeze_tool(std::size_t sheet, std::uint32_t rows, std::uint32_t cols) {
  return [=](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    d.book.sheets[sheet].frozen_rows = rows;
    d.book.sheets[sheet].frozen_cols = cols;
  };
}

Action gridlines() {
  return [](Doc& d) { d.current().gridlines = !d.current().gridlines; };
}

Action merge(Area sel) {
  return [sel](Doc& d) {
    auto& merges = d.current().merges;
    auto hit = std::find_if(merges.begin(), merges.end(),
                            [&](const Area& m) { return sheet_areas_intersect(m, sel); });
    if (hit != merges.end()) merges.erase(hit);
    else if (sel.r0 != sel.r1 || sel.c0 != sel.c1) merges.push_back(sel);
  };
}

// ---- D. Sorting and filters ---------------------------------------------------------------

Area filled_block(const cellaro::kern::Sheet& sh, Pos cell) {
  Area a = Area::cell(cell);
  using cellaro::kern::addr::LAST_COL;
  using cellaro::kern::addr::LAST_ROW;
  // Grow by a line on a side while that line, corners included, holds a filled cell. Rows
  // first: a row is one ordered range of the map, a column a lookup per row.
  for (bool grew = true; grew;) {
    grew = false;
    const std::uint32_t c0 = a.c0 > 0 ? a.c0 - 1 : 0;
    const std::uint32_t c1 = a.c1 < LAST_COL ? a.c1 + 1 : LAST_COL;
    while (a.r0 > 0 && any_in_row(sh, a.r0 - 1, c0, c1)) --a.r0;
    while (a.r1 < LAST_ROW && any_in_row(sh, a.r1 + 1, c0, c1)) ++a.r1;
    const std::uint32_t r0 = a.r0 > 0 ? a.r0 - 1 : 0;
    const std::uint32_t r1 = a.r1 < LAST_ROW ? a.r1 + 1 : LAST_ROW;
    if (a.c0 > 0 && any_in_col(sh, a.c0 - 1, r0, r1)) {
      --a.c0;
      grew = true;
    }
    if (a.c1 < LAST_COL && any_in_col(sh, a.c1 + 1, r0, r1)) {
      ++a.c1;
      grew = true;
    }
  }
  return a;
}

std::optional<SortRows> sort_rows(const cellaro::kern::Sheet& sh, Sel sel) {
  const Pos at = sel.cursor;
  if (auto t = sh.table_at(at.row, at.col)) {
    const cellaro::kern::Table& table = sh.tables[*t];
    const std::uint64_t rows = std::uint64_t{table.area.r1} - table.area.r0 + 1;
    if (std::uint64_t{table.footer_rows} >= rows) return std::nullopt;
    const auto last = static_cast<std::uint32_t>(table.area.r1 - table.footer_rows);
    // With several header rows the last of them is the one the sort keeps in place.
    const bool header = table.header_rows > 0;
    const std::uint64_t first = std::uint64_t{table.area.r0} + (header ? table.header_rows - 1 : 0);
    if (first + (header ? 1 : 0) > last) return std::nullopt;
    return SortRows{{static_cast<std::uint32_t>(first), table.area.c0, last, table.area.c1}, header};
  }
  SortRows out;
  if (sel.single()) {
    out = {filled_block(sh, at), true};
  } else {
    out = {limited(sh, sel.area()), false};
  }
  if (out.area.r1 - out.area.r0 + (out.header ? 0u : 1u) < 2) return std::nullopt;
  return out;
}

Action sort(Sel sel, bool ascending, Calc calc) {
  return [sel, ascending, calc = std::move(calc)](Doc& d) {
    if (auto rows = sort_rows(d.current(), sel))
      sort_on(d, d.sheet, rows->area, sel.cursor.col, ascending, rows->header, calc);
  };
}

Action sort_filter(std::uint32_t column, bool ascending, Calc calc) {
  return [column, ascending, calc = std::move(calc)](Doc& d) {
    const auto& f = d.current().filter;
    if (!f) return;
    const Area a = f->area;
    const std::uint64_t col = std::uint64_t{a.c0} + column;
    if (col > cellaro::kern::addr::LAST_COL) return;
    sort_on(d, d.sheet, a, static_cast<std::uint32_t>(col), ascending, true, calc);
  };
}

Action sort_tool(std::size_t sheet, Area area, std::uint32_t column, std::string order,
                 bool header, Calc calc) {
  return [=, order = std::move(order), calc = std::move(calc)](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    const Area a = limited(d.book.sheets[sheet], area);
    sort_on(d, sheet, a, column, order != "absteigend", header, calc);
  };
}

// ---- Filters ----

Action filter_toggle(Area area, Calc calc) {
  return [area, calc = std::move(calc)](Doc& d) {
    cellaro::kern::Sheet& sh = d.current();
    if (!sh.filter) {
      sh.filter = cellaro::kern::Filter{{}, area};
    } else {
      const Area old = sh.filter->area;
      sh.filter.reset();
      for (std::uint32_t r = old.r0; r <= old.r1; ++r) {
        sh.hidden_rows.erase(r);
        if (r == old.r1) break;
      }
    }
    cellaro::kern::tools::apply_filter(d.book, calc, d.sheet);
  };
}

Action filter_clear(Calc calc) {
  return [calc = std::move(calc)](Doc& d) {
    if (d.current().filter) d.current().filter->criteria.clear();
    cellaro::kern::tools::apply_filter(d.book, calc, d.sheet);
  };
}

Action filter_choose(std::uint32_t column, std::vector<cellaro::kern::Text> chosen, Calc calc) {
  return [column, chosen = std::move(chosen), calc = std::move(calc)](Doc& d) {
    auto& f = d.current().filter;
    if (f) {
      auto& cr = f->criteria;
      cr.erase(std::remove_if(cr.begin(), cr.end(), [&](const auto& c) { return c.first == column; }),
               cr.end());
      if (!chosen.empty()) cr.emplace_back(column, chosen);
    }
    cellaro::kern::tools::apply_filter(d.book, calc, d.sheet);
  };
}

Action filter_tool(std::size_t sheet, bool on, std::optional<Area> area) {
  return [=](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    cellaro::kern::Sheet& sh = d.book.sheets[sheet];
    if (sh.filter) {
      const Area old = sh.filter->area;
      sh.filter.reset();
      for (std::uint32_t r = old.r0; r <= old.r1; ++r) {
        sh.hidden_rows.erase(r);
        if (r == old.r1) break;
      }
    }
    if (!on) return;
    std::optional<Area> over = area ? area : sh.used();
    if (over) sh.filter = cellaro::kern::Filter{{}, *over};
  };
}

}  // namespace cellaro::doc::act
