// Catalogue, cell edits: styles over the selection, cell content and borders.
#include <algorithm>

#include "doc/changes.h"
#include "doc/doc_internal.h"
#include "kern/input.h"
#include "kern/numfmt.h"

namespace doc::act {

namespace {

std::uint64_t cells_of(const Area& a) {
  return (std::uint64_t{a.r1} - a.r0 + 1) * (std::uint64_t{a.c1} - a.c0 + 1);
}

Area ordered(Area a) {
  return {std::min(a.r0, a.r1), std::min(a.c0, a.c1), std::max(a.r0, a.r1), std::max(a.c0, a.c1)};
}

}  // namespace

Area limited(const kern::Sheet& sheet, Area area) {
  area = ordered(area);
  if (cells_of(area) < BIG_SELECTION) return area;
  std::optional<Area> used = sheet.used();
  std::uint32_t r1 = used ? std::min(area.r1, used->r1) : area.r0;
  std::uint32_t c1 = used ? std::min(area.c1, used->c1) : area.c0;
  if (r1 < area.r0 || c1 < area.c0) return Area::cell({area.r0, area.c0});
  return {area.r0, area.c0, r1, c1};
}

// ---- A. Styles ----------------------------------------------------------------------------

Action style(std::vector<Area> areas, kern::Workbook::Change change) {
  return [areas = std::move(areas), change = std::move(change)](Doc& d) {
    for (const Area& a : areas) d.book.style_area(d.sheet, a, change);
  };
}

Action paint(std::vector<Area> areas, Style copied) {
  return style(std::move(areas), [copied = std::move(copied)](Style& s) { s = copied; });
}

// ---- B. Cell content ----------------------------------------------------------------------

Action enter_all(Area area, std::string text, std::int32_t year) {
  return [area, text = std::move(text), year](Doc& d) {
    auto typed = kern::input::parse(text, year);
    if (!typed) return;  // callers check the entry first
    Area a = limited(d.current(), area);
    kern::Sheet& sh = d.current();
    const auto* formula = std::get_if<Formula>(&typed->input);
    for (Pos p : a.iter()) {
      kern::Cell cell{typed->input, sh.style(p.row, p.col)};
      if (formula) {
        kern::Expr moved = formula->expr->moved(std::int64_t{p.row} - a.r0,
                                                std::int64_t{p.col} - a.c0);
        cell.input = Formula::from_expr(std::move(moved));
      }
      if (typed->code && !cell.style.format) cell.style.format = kern::Text(*typed->code);
      sh.put(p.row, p.col, std::move(cell));
    }
  };
}

Action replace_book(Workbook prepared) {
  return [prepared = std::move(prepared)](Doc& d) { d.book = prepared; };
}

Action choose(Pos cell, std::string text, std::int32_t year) {
  return [cell, text = std::move(text), year](Doc& d) {
    (void)detail::enter(d.book, d.sheet, cell.row, cell.col, text, year);
  };
}

Action goal_seek(Pos cell, double number) {
  return [cell, number](Doc& d) {
    d.current().set_input(cell.row, cell.col, kern::Value::number(number));
  };
}

Action clear_contents(Area area) {
  return [area](Doc& d) { detail::clear(d.book, d.sheet, ordered(area), false); };
}

Action clear_all(Area area) {
  return [area](Doc& d) { detail::clear(d.book, d.sheet, ordered(area), true); };
}

// ---- G. Borders ---------------------------------------------------------------------------

Action borders(Area area, std::string word, BorderLine line) {
  return [area, word = std::move(word), line](Doc& d) {
    // A whole-column selection would be billions of cells: the used part is enough.
    Area a = limited(d.current(), area);
    kern::Sheet& sh = d.current();
    for (Pos p : a.iter()) {
      Style st = sh.style(p.row, p.col);
      kern::Borders& b = st.borders;
      if (word == "all") {
        b.top = b.bottom = b.left = b.right = line;
      } else if (word == "outside") {
        if (p.row == a.r0) b.top = line;
        if (p.row == a.r1) b.bottom = line;
        if (p.col == a.c0) b.left = line;
        if (p.col == a.c1) b.right = line;
      } else if (word == "bottom") {
        if (p.row == a.r1) b.bottom = line;
      } else {
        b = kern::Borders{};
      }
      sh.set_style(p.row, p.col, std::move(st));
    }
  };
}

Action border_preset(Area area, std::size_t preset, BorderLine line) {
  static const char* const words[] = {"all", "outside", "bottom", "none"};
  return borders(area, preset < 4 ? words[preset] : "none", line);
}

}  // namespace doc::act
