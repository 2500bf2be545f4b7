// Inserting and deleting rows and columns: every key, span and anchor of the sheet moves,
// and every formula, validation source and defined name of the workbook is rewritten.
#include <algorithm>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/words.h"

namespace cellaro::kern {
namespace {

constexpr std::string_view ROWS_FULL = "The rows cannot be inserted because content would be pushed past the last row.";
constexpr std::string_view COLS_FULL = "The columns cannot be inserted because content would be pushed past the last column.";

// Whether an insertion would push a key of this map past the end of the axis.
template <class V>
bool pushes_out(const pmap::Map<Pos, V>& m, const edit::Shift& s) {
  if (m.empty()) return false;
  // Keys at or after this index would leave the sheet.
  const std::int64_t bar = std::max<std::int64_t>(s.first(), s.limit() - s.by());
  if (s.rows()) return m.last_key()->row >= bar;
  bool out = false;
  m.for_each([&](const Pos& p, const V&) { out = out || p.col >= bar; });
  return out;
}

// Keys move by the index rule; the order of the kept keys does not change, so the new
// map is built in one ordered pass.
template <class V>
pmap::Map<Pos, V> moved(const pmap::Map<Pos, V>& m, const edit::Shift& s) {
  typename pmap::Map<Pos, V>::Builder b;
  m.for_each([&](const Pos& p, const V& v) {
    if (auto q = s.pos(p)) b.push(*q, v);
  });
  return std::move(b).finish();
}

Sizes moved(const Sizes& m, const edit::Shift& s) {
  Sizes::Builder b;
  m.for_each([&](std::uint32_t k, float v) {
    if (auto q = s.index(k)) b.push(*q, v);
  });
  return std::move(b).finish();
}

Indices moved(const Indices& m, const edit::Shift& s) {
  Indices::Builder b;
  m.for_each([&](std::uint32_t k) {
    if (auto q = s.index(k)) b.push(*q);
  });
  return std::move(b).finish();
}

// Applies the span rule to the area of every item and drops the items that vanish.
template <class T, class Get>
void spans(std::vector<T>& items, const edit::Shift& s, Get area_of) {
  std::vector<T> kept;
  kept.reserve(items.size());
  for (T& it : items) {
    if (auto a = s.area(area_of(it))) {
      area_of(it) = *a;
      kept.push_back(std::move(it));
    }
  }
  items = std::move(kept);
}

void shift_sheet(Sheet& sh, const edit::Shift& s) {
  const bool rows = s.rows();
  sh.cells = moved(sh.cells, s);
  if (rows) {
    sh.heights = moved(sh.heights, s);
    sh.auto_rows = moved(sh.auto_rows, s);
  } else {
    sh.widths = moved(sh.widths, s);
  }

  std::vector<Area> merges;
  for (const Area& m : sh.merges) {
    auto a = s.area(m);
    if (a && (a->r0 != a->r1 || a->c0 != a->c1)) merges.push_back(*a);
  }
  sh.merges = std::move(merges);

  spans(sh.tables, s, [](Table& t) -> Area& { return t.area; });
  spans(sh.charts, s, [](Chart& c) -> Area& { return c.data; });
  for (Chart& c : sh.charts) {
    std::uint32_t& p = rows ? c.anchor.row : c.anchor.col;
    p = s.anchor(p);
  }

  std::uint32_t& frozen = rows ? sh.frozen_rows : sh.frozen_cols;
  if (frozen > s.first()) frozen = s.anchor(frozen);

  sh.notes = moved(sh.notes, s);
  sh.links = moved(sh.links, s);
  spans(sh.validations, s, [](Validation& v) -> Area& { return v.area; });
  spans(sh.rules, s, [](Rule& r) -> Area& { return r.area; });
  if (rows) {
    sh.hidden_rows = moved(sh.hidden_rows, s);
  } else {
    sh.hidden_cols = moved(sh.hidden_cols, s);
  }

  if (sh.filter) {
    Filter& f = *sh.filter;
    auto a = s.area(f.area);
    if (!a) {
      sh.filter.reset();
    } else {
      if (!rows) {
        std::vector<std::pair<std::uint32_t, std::vector<Text>>> criteria;
        for (auto& [offset, texts] : f.criteria) {
          std::uint64_t col = std::uint64_t{f.area.c0} + offset;
          if (col > addr::LAST_COL) continue;  // stale offset: no such column
          auto moved_col = s.index(static_cast<std::uint32_t>(col));
          if (!moved_col || *moved_col < a->c0) continue;
          criteria.emplace_back(*moved_col - a->c0, std::move(texts));
        }
        f.criteria = std::move(criteria);
      }
      f.area = *a;
    }
  }
}

}  // namespace

plattform::Result<void> Workbook::shift(std::size_t sheet, bool rows, std::uint32_t first,
                                                std::int64_t by) {
  if (sheet >= sheets.size()) return {};
  const edit::Shift s(rows, first, by);
  Sheet& sh = sheets[sheet];
  if (s.by() > 0 && (pushes_out(sh.cells, s) || pushes_out(sh.notes, s) || pushes_out(sh.links, s))) {
    return tl::unexpected(edit_failure(plattform::ErrorKind::TooLarge, rows ? ROWS_FULL : COLS_FULL));
  }
  if (s.by() != 0) shift_sheet(sh, s);

  const Text changed = sh.name;
  const Expr::Axis axis = rows ? Expr::Axis::Rows : Expr::Axis::Cols;
  const Notation notation = Notation::of_lang();
  auto resize = [&](const Expr& e, std::string_view own) {
    return e.resized(own, changed.view(), axis, s.first(), s.by());
  };

  for (Sheet& other : sheets) {
    for (Validation& v : other.validations) {
      if (!v.source) continue;
      std::string_view src = v.source->view();
      const bool eq = !src.empty() && src.front() == '=';
      auto parsed = formula::parse(eq ? src.substr(1) : src, notation);
      if (!parsed) continue;
      Expr next = resize(*parsed, other.name.view());
      if (next == *parsed) continue;
      std::string text = eq ? "=" : "";
      next.write(text, notation);
      v.source = Text(text);
    }
  }

  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const Text own = sheets[i].name;
    store_formulas(i, rewrite(i, [&](const Expr& e) { return resize(e, own.view()); }));
  }

  const Text first_sheet = sheets.front().name;
  for (auto& [name, f] : names) f = Formula::from_expr(resize(*f.expr, first_sheet.view()));
  for (Sheet& each : sheets) {
    const Text own = each.name;
    for (auto& [name, f] : each.names) f = Formula::from_expr(resize(*f.expr, own.view()));
  }
  return {};
}

std::vector<std::pair<Pos, Formula>> Workbook::rewrite(std::size_t sheet, const Mapping& map) const {
  std::vector<std::pair<Pos, Formula>> out;
  if (sheet >= sheets.size()) return out;
  std::string text;
  sheets[sheet].cells.for_each([&](const Pos& p, const Cell& c) {
    const Formula* f = std::get_if<Formula>(&c.input);
    if (!f || !f->expr) return;
    Expr next = map(*f->expr);
    // An equal tree prints the same text; only a different tree needs printing.
    if (next == *f->expr) return;
    text.clear();
    next.write(text, Notation::english());
    if (text == f->text.view()) return;
    out.emplace_back(p, Formula{Text(text), ExprRef::make(std::move(next))});
  });
  return out;
}

void Workbook::store_formulas(std::size_t sheet, const std::vector<std::pair<Pos, Formula>>& changed) {
  if (sheet >= sheets.size()) return;
  auto& cells = sheets[sheet].cells;
  for (const auto& entry : changed) {
    const auto& f = entry.second;
    cells.update(entry.first, [&](Cell& c) { c.input = f; });
  }
}

}  // namespace cellaro::kern
