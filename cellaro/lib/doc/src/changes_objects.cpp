// Catalogue, objects: tables, charts, text boxes, rules, validations, names, notes, links.
#include <algorithm>
#include <cmath>

#include "cellaro/doc/changes.h"
#include "cellaro/doc/phrases.h"
#include "cellaro/kern/text.h"

namespace cellaro::doc::act {

namespace {

// Replaces the object at `index` of one of the current sheet's lists; nothing when it is gone.
template <class T>
Action replace_object(std::vector<T> cellaro::kern::Sheet::*list, std::size_t index, T edited) {
  return [list, index, edited = std::move(edited)](Doc& d) {
    auto& objects = d.current().*list;
    if (index < objects.size()) objects[index] = edited;
  };
}

bool objects_intersect(const Area& a, const Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

Area ordered_area(Area a) {
  return {std::min(a.r0, a.r1), std::min(a.c0, a.c1), std::max(a.r0, a.r1), std::max(a.c0, a.c1)};
}

Chart new_chart(ChartKind kind, Area data, std::string title) {
  Chart c;
  c.kind = kind;
  c.data = data;
  c.title = cellaro::kern::Text(title);
  c.legend = true;
  c.by_rows = false;
  c.anchor = {data.r0, std::min<std::uint32_t>(data.c1 + 2, cellaro::kern::addr::LAST_COL)};
  c.at.reset();
  c.size = {420, 280};
  return c;
}

// Rows of default height a chart covers in the grid, with one row of room below.
std::uint32_t rows_of(const Chart& c) {
  return static_cast<std::uint32_t>(std::ceil(std::max(c.size.y, 0.0f) / cellaro::kern::DEFAULT_HEIGHT)) + 1;
}

// Moves a new chart's anchor right past the cells with content in the rows it covers, so
// that it does not hide data beside its own.
void clear_of_cells(const cellaro::kern::Sheet& sheet, Chart& c) {
  const std::uint32_t r0 = c.anchor.row;
  const std::uint32_t r1 = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(std::uint64_t{r0} + rows_of(c), cellaro::kern::addr::LAST_ROW));
  std::optional<std::uint32_t> last;
  for (auto e : sheet.cells.range_closed({r0, c.anchor.col}, {r1, cellaro::kern::addr::LAST_COL})) {
    if (e.key.col < c.anchor.col) continue;
    const auto* v = std::get_if<cellaro::kern::Value>(&e.value.input);
    if (v != nullptr && v->is_empty()) continue;
    if (!last || e.key.col > *last) last = e.key.col;
  }
  if (last) c.anchor.col = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{*last} + 2, cellaro::kern::addr::LAST_COL));
}

// Moves a new chart's anchor down past the charts of the sheet it would cover, so that a
// second chart of the same data does not land on the first.
void free_anchor(const cellaro::kern::Sheet& sheet, Chart& c) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const Chart& other : sheet.charts) {
      const bool cols = other.anchor.col <= c.anchor.col + 4 && c.anchor.col <= other.anchor.col + 4;
      const std::uint64_t end = std::uint64_t{other.anchor.row} + rows_of(other);
      if (cols && other.anchor.row <= c.anchor.row && c.anchor.row < end && end <= cellaro::kern::addr::LAST_ROW) {
        c.anchor.row = static_cast<std::uint32_t>(end);
        moved = true;
      }
    }
  }
}

}  // namespace

// ---- E. Tables, charts and text boxes -----------------------------------------------------

Action insert_table(Area sel) {
  return [sel = ordered_area(sel)](Doc& d) {
    std::optional<std::size_t> index;
    if (sel.r0 != sel.r1 || sel.c0 != sel.c1) {
      index = d.book.add_table(d.sheet, sel, 1);
    } else if (auto made = d.book.new_table(d.sheet, 6, 4, 1)) {
      index = *made;
    }
    const auto& tables = d.current().tables;
    if (!index || *index >= tables.size()) return;
    const Area a = tables[*index].area;
    Pos first{std::min(a.r0 + 1, a.r1), a.c0};
    d.sel = {first, first};
  };
}

Action table_tool(std::size_t sheet, Area area, std::uint8_t style, std::uint32_t footer_rows,
                  std::optional<std::string> name) {
  return [=, name = std::move(name)](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    Area a = ordered_area(area);
    std::size_t i = d.book.add_table(sheet, a, style);
    auto& tables = d.book.sheets[sheet].tables;
    if (i >= tables.size()) return;
    tables[i].footer_rows = std::min(footer_rows, a.r1 - a.r0);
    if (name) tables[i].name = cellaro::kern::Text(*name);
  };
}

Action delete_table(std::size_t index) {
  return [index](Doc& d) {
    auto& tables = d.current().tables;
    if (index < tables.size()) tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(index));
  };
}

std::size_t adopt_block(cellaro::kern::Workbook& book, std::size_t sheet, Table block) {
  if (sheet >= book.sheets.size()) return 0;
  bool taken = false;
  for (const cellaro::kern::Sheet& sh : book.sheets)
    for (const Table& t : sh.tables) taken = taken || t.name == block.name;
  if (taken || block.name.view().empty()) block.name = cellaro::kern::Text(book.free_table_name());
  auto& tables = book.sheets[sheet].tables;
  tables.push_back(std::move(block));
  return tables.size() - 1;
}

Action edit_table(std::size_t index, Table edited) {
  return [index, edited = std::move(edited)](Doc& d) {
    auto& tables = d.current().tables;
    if (index < tables.size())
      tables[index] = edited;
    else
      adopt_block(d.book, d.sheet, edited);
  };
}

Action add_chart(ChartKind kind, Area data) {
  return [kind, data](Doc& d) {
    Chart c = new_chart(kind, data, {});
    clear_of_cells(d.current(), c);
    free_anchor(d.current(), c);
    d.current().charts.push_back(std::move(c));
  };
}

Action chart_tool(std::size_t sheet, ChartKind kind, Area data, std::string title) {
  return [=, title = std::move(title)](Doc& d) {
    if (sheet < d.book.sheets.size())
      d.book.sheets[sheet].charts.push_back(new_chart(kind, data, title));
  };
}

Action edit_chart(std::size_t index, Chart edited) {
  return replace_object(&cellaro::kern::Sheet::charts, index, std::move(edited));
}

Action add_text_box(float y) {
  return [y](Doc& d) {
    TextBox t;
    t.text = cellaro::kern::Text(phrase("Text"));
    t.at = {48, y};
    t.width = 320;
    t.size = 18;
    t.bold = true;
    d.current().texts.push_back(std::move(t));
  };
}

Action edit_text_box(std::size_t index, TextBox edited) {
  return replace_object(&cellaro::kern::Sheet::texts, index, std::move(edited));
}

Action delete_object(Picked picked) {
  return [picked](Doc& d) {
    cellaro::kern::Sheet& sh = d.current();
    if (const auto* c = std::get_if<PickChart>(&picked); c && c->index < sh.charts.size())
      sh.charts.erase(sh.charts.begin() + static_cast<std::ptrdiff_t>(c->index));
    if (const auto* t = std::get_if<PickTextBox>(&picked); t && t->index < sh.texts.size())
      sh.texts.erase(sh.texts.begin() + static_cast<std::ptrdiff_t>(t->index));
  };
}

// ---- F. Rules, validations, names, notes and links ----------------------------------------

Action add_rule(Rule rule) {
  return [rule = std::move(rule)](Doc& d) { d.current().rules.push_back(rule); };
}

Action clear_rules(Area area) {
  return [area](Doc& d) {
    auto& rules = d.current().rules;
    rules.erase(std::remove_if(rules.begin(), rules.end(),
                               [&](const Rule& r) { return objects_intersect(r.area, area); }),
                rules.end());
  };
}

Action rule_tool(std::size_t sheet, std::string word, Rule rule) {
  return [sheet, word = std::move(word), rule = std::move(rule)](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    auto& rules = d.book.sheets[sheet].rules;
    if (word == "loeschen") {
      rules.erase(std::remove_if(rules.begin(), rules.end(),
                                 [&](const Rule& r) { return objects_intersect(r.area, rule.area); }),
                  rules.end());
    } else {
      rules.push_back(rule);
    }
  };
}

Action validate(Area area, Validation v) {
  return [area, v = std::move(v)](Doc& d) {
    auto& vs = d.current().validations;
    vs.erase(std::remove_if(vs.begin(), vs.end(),
                            [&](const Validation& x) { return objects_intersect(x.area, area); }),
             vs.end());
    if (!v.values.empty() || v.source) {
      Validation added = v;
      added.area = area;
      vs.push_back(std::move(added));
    }
  };
}

Action list_tool(std::size_t sheet, Area area, std::vector<cellaro::kern::Text> values) {
  return [sheet, area, values = std::move(values)](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    auto& vs = d.book.sheets[sheet].validations;
    vs.erase(std::remove_if(vs.begin(), vs.end(),
                            [&](const Validation& x) { return objects_intersect(x.area, area); }),
             vs.end());
    vs.push_back(Validation{values, std::nullopt, area});
  };
}

Action define_name(std::string name, Formula formula) {
  return [name = std::move(name), formula = std::move(formula)](Doc& d) {
    auto& names = d.book.names;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const cellaro::kern::DefinedName& n) { return cellaro::kern::text::ascii_iequal(n.first, name); }),
                names.end());
    names.emplace_back(cellaro::kern::Text(name), formula);
  };
}

Action delete_name(std::string name) {
  return [name = std::move(name)](Doc& d) {
    auto& names = d.book.names;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const cellaro::kern::DefinedName& n) { return n.first == name; }),
                names.end());
  };
}

Action note(std::size_t sheet, Pos cell, std::string text) {
  return [sheet, cell, text = std::move(text)](Doc& d) {
    if (sheet >= d.book.sheets.size()) return;
    auto& notes = d.book.sheets[sheet].notes;
    if (text.empty()) notes.erase(cell);
    else notes.set(cell, cellaro::kern::Text(text));
  };
}

Action link(Pos cell, std::string address) {
  return [cell, address = std::move(address)](Doc& d) {
    cellaro::kern::Sheet& sh = d.current();
    if (address.empty()) {
      sh.links.erase(cell);
      return;
    }
    sh.links.set(cell, cellaro::kern::Text(address));
    const auto* v = std::get_if<cellaro::kern::Value>(&sh.input(cell.row, cell.col));
    if (v && v->is_empty()) {
      std::string_view shown = address;
      while (shown.starts_with("mailto:")) shown.remove_prefix(7);  // the link keeps it
      sh.set_input(cell.row, cell.col, cellaro::kern::Value::text(std::string(shown)));
    }
  };
}

}  // namespace cellaro::doc::act
