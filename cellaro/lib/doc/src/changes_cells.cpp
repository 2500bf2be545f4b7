// Catalogue, cell edits: styles over the selection, cell content (entering, clearing,
// filling, pasting, replacing, splitting, removing duplicates) and borders.
#include <algorithm>

#include "cellaro/doc/changes.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/tools.h"

namespace cellaro::doc::act {

namespace {

std::uint64_t cells_of(const Area& a) {
  return (std::uint64_t{a.r1} - a.r0 + 1) * (std::uint64_t{a.c1} - a.c0 + 1);
}

Area ordered(Area a) {
  return {std::min(a.r0, a.r1), std::min(a.c0, a.c1), std::max(a.r0, a.r1), std::max(a.c0, a.c1)};
}

void select(Doc& d, const Area& a) { d.sel = Sel{{a.r0, a.c0}, {a.r1, a.c1}}; }

}  // namespace

Area limited(const cellaro::kern::Sheet& sheet, Area area) {
  area = ordered(area);
  if (cells_of(area) < BIG_SELECTION) return area;
  std::optional<Area> used = sheet.used();
  std::uint32_t r1 = used ? std::min(area.r1, used->r1) : area.r0;
  std::uint32_t c1 = used ? std::min(area.c1, used->c1) : area.c0;
  if (r1 < area.r0 || c1 < area.c0) return Area::cell({area.r0, area.c0});
  return {area.r0, area.c0, r1, c1};
}

// ---- A. Styles ----------------------------------------------------------------------------

Action style(std::vector<Area> areas, cellaro::kern::Workbook::Change change) {
  return [areas = std::move(areas), change = std::move(change)](Doc& d) {
    for (const Area& a : areas) d.book.style_area(d.sheet, a, change);
  };
}

Action paint(std::vector<Area> areas, Style copied) {
  return style(std::move(areas), [copied = std::move(copied)](Style& s) { s = copied; });
}

// ---- B. Cell content ----------------------------------------------------------------------

Action replace_book(Workbook prepared) {
  return [prepared = std::move(prepared)](Doc& d) { d.book = prepared; };
}

Action choose(Pos cell, std::string text, std::int32_t year) {
  return [cell, text = std::move(text), year](Doc& d) {
    (void)cellaro::kern::edit::enter(d.book, d.sheet, cell.row, cell.col, text, year);
  };
}

Action goal_seek(Pos cell, double number) {
  return [cell, number](Doc& d) {
    d.current().set_input(cell.row, cell.col, cellaro::kern::Value::number(number));
  };
}

Action clear_contents(Area area) {
  return [area](Doc& d) { cellaro::kern::edit::clear(d.book, d.sheet, ordered(area), true, false); };
}

Action clear_all(Area area) {
  return [area](Doc& d) { cellaro::kern::edit::clear(d.book, d.sheet, ordered(area), true, true); };
}

Action fill(Area source, Area target) {
  return [source, target](Doc& d) {
    cellaro::kern::edit::fill(d.book, d.sheet, ordered(source), ordered(target));
  };
}

Action fill_drag(Area source, Area target) {
  return [source, target](Doc& d) {
    cellaro::kern::edit::fill(d.book, d.sheet, ordered(source), ordered(target));
    select(d, ordered(target));
  };
}

Action paste(Area target, Pasted what, std::int32_t year, std::string* refused) {
  return [target = ordered(target), what = std::move(what), year, refused](Doc& d) {
    using cellaro::kern::edit::PasteMode;
    if (what.clip) {
      d.finish_recalc();
      // The document's own last result: it belongs to the workbook as the action finds it.
      auto got = cellaro::kern::edit::paste(d.book, d.sheet, target, *what.clip, what.mode, d.calc,
                                   what.clip_sheet);
      if (!got) {
        if (refused) *refused = std::move(got.error().message);
        return;
      }
      select(d, *got);
      return;
    }
    if (what.mode != PasteMode::Transpose) {
      select(d, cellaro::kern::edit::paste_text(d.book, d.sheet, target.r0, target.c0, what.text, year));
      return;
    }
    // Turned: the i-th field of the j-th row goes to row i, column j. The longest row gives
    // the height; shorter rows bring empty texts, so the block first loses its inputs (styles
    // stay) and only the fields with text are entered. Fields are entered one by one, so a
    // long row among many short ones never becomes a huge table of empty texts.
    const cellaro::kern::edit::Rows rows = cellaro::kern::edit::clipboard_rows(what.text);
    std::size_t longest = 0;
    for (const auto& r : rows) longest = std::max(longest, r.size());
    const std::size_t height =
        std::min<std::size_t>(longest, std::size_t{cellaro::kern::addr::LAST_ROW} - target.r0 + 1);
    const std::size_t width =
        std::min<std::size_t>(rows.size(), std::size_t{cellaro::kern::addr::LAST_COL} - target.c0 + 1);
    if (height == 0 || width == 0) return;
    const Area block{target.r0, target.c0, static_cast<std::uint32_t>(target.r0 + height - 1),
                     static_cast<std::uint32_t>(target.c0 + width - 1)};
    cellaro::kern::edit::clear(d.book, d.sheet, block, true, false);
    for (std::size_t j = 0; j < width; ++j) {
      for (std::size_t i = 0; i < std::min(rows[j].size(), height); ++i) {
        if (rows[j][i].empty()) continue;
        (void)cellaro::kern::edit::paste_rows(d.book, d.sheet, static_cast<std::uint32_t>(target.r0 + i),
                                     static_cast<std::uint32_t>(target.c0 + j), {{rows[j][i]}},
                                     year);
      }
    }
    select(d, block);
  };
}

Action replace(std::vector<Area> areas, std::string search, std::string replacement,
               bool match_case, std::int32_t year, std::size_t* replaced) {
  return [areas = std::move(areas), search = std::move(search),
          replacement = std::move(replacement), match_case, year, replaced](Doc& d) {
    if (replaced) *replaced = 0;
    // An empty search would insert the replacement between all characters.
    if (search.empty()) return;
    std::vector<cellaro::kern::tools::Hit> hits;
    for (Area a : areas) {
      a = ordered(a);
      for (auto e : d.current().cells.range_closed({a.r0, a.c0}, {a.r1, a.c1}))
        if (e.key.col >= a.c0 && e.key.col <= a.c1) hits.push_back({d.sheet, e.key});
    }
    // Overlapping areas must not replace in a cell twice.
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.pos < y.pos; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    const std::size_t n = cellaro::kern::tools::replace(d.book, hits, search, replacement, match_case, year);
    if (replaced) *replaced = n;
  };
}

Action text_to_columns(Area area, char32_t separator, std::int32_t year, std::string* refused) {
  return [area, separator, year, refused](Doc& d) {
    auto done = cellaro::kern::tools::text_to_columns(d.book, d.sheet, ordered(area), separator, year);
    if (!done && refused) *refused = std::move(done.error().message);
  };
}

Action remove_duplicates(Area area, std::vector<std::uint32_t> columns, bool header,
                         std::size_t* removed) {
  return [area, columns = std::move(columns), header, removed](Doc& d) {
    const Area a = limited(d.current(), area);
    std::vector<std::uint32_t> keys;
    for (std::uint32_t c : columns)
      if (c >= a.c0 && c <= a.c1) keys.push_back(c);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    d.finish_recalc();  // compared by current values
    const std::size_t n = cellaro::kern::tools::remove_duplicates(d.book, d.calc, d.sheet, a, header, keys);
    if (removed) *removed = n;
  };
}

// ---- G. Borders ---------------------------------------------------------------------------

Action borders(Area area, std::string word, BorderLine line) {
  return [area, word = std::move(word), line](Doc& d) {
    // A whole-column selection would be billions of cells: the used part is enough.
    Area a = limited(d.current(), area);
    cellaro::kern::Sheet& sh = d.current();
    for (Pos p : a.iter()) {
      Style st = sh.style(p.row, p.col);
      cellaro::kern::Borders& b = st.borders;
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
        b = cellaro::kern::Borders{};
      }
      sh.set_style(p.row, p.col, std::move(st));
    }
  };
}

Action border_preset(Area area, std::size_t preset, BorderLine line) {
  static const char* const words[] = {"all", "outside", "bottom", "none"};
  return borders(area, preset < 4 ? words[preset] : "none", line);
}

}  // namespace cellaro::doc::act
