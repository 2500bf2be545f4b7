// Reference rewriting: one pre-order traversal and the operations built on it that keep
// references pointing at the same data when cells, rows, columns or sheets change.
#include <algorithm>

#include "cellaro/kern/formula.h"

namespace cellaro::kern {

using formula::same_sheet;

Expr Expr::map(const Visitor& f) const {
  if (auto r = f(*this)) return std::move(*r);
  return std::visit(
      [&](const auto& x) -> Expr {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Call>) {
          Call c{x.name, {}};
          c.args.reserve(x.args.size());
          for (const auto& a : x.args) c.args.push_back(a.map(f));
          return c;
        } else if constexpr (std::is_same_v<T, Neg> || std::is_same_v<T, Percent>) {
          return T{Box(x.operand->map(f))};
        } else if constexpr (std::is_same_v<T, Paren>) {
          return Paren{Box(x.inner->map(f))};
        } else if constexpr (std::is_same_v<T, Binary>) {
          Expr l = x.left->map(f);
          Expr r = x.right->map(f);
          return Binary{x.op, Box(std::move(l)), Box(std::move(r))};
        } else if constexpr (std::is_same_v<T, ArrayLit>) {
          ArrayLit a;
          a.rows.reserve(x.rows.size());
          for (const auto& row : x.rows) {
            auto& out = a.rows.emplace_back();
            out.reserve(row.size());
            for (const auto& e : row) out.push_back(e.map(f));
          }
          return a;
        } else {
          return x;
        }
      },
      v);
}

std::vector<Expr::RefEntry> Expr::refs() const {
  std::vector<RefEntry> out;
  (void)map([&](const Expr& e) -> std::optional<Expr> {
    if (auto* r = e.as<Ref>()) out.push_back({r->ref.sheet, r->ref.pos(), r->ref.pos()});
    else if (auto* g = e.as<Range>()) out.push_back({g->from.sheet, g->from.pos(), g->to.pos()});
    return std::nullopt;
  });
  return out;
}

namespace {

constexpr std::int64_t LIMIT_ROWS = addr::ROWS, LIMIT_COLS = addr::COLS;

bool in_rows(std::int64_t r) { return r >= 0 && r < LIMIT_ROWS; }
bool in_cols(std::int64_t c) { return c >= 0 && c < LIMIT_COLS; }

Expr ref_error() { return Expr::Error{cellaro::kern::CellError::Ref}; }

bool whole_cols(const Expr::Range& g) { return g.from.row == 0 && g.to.row == addr::LAST_ROW; }
bool whole_rows(const Expr::Range& g) { return g.from.col == 0 && g.to.col == addr::LAST_COL; }

// A corner moved by (dr, dc) where its flags allow; false when it leaves the sheet.
bool shift(Ref& r, std::int64_t dr, std::int64_t dc) {
  std::int64_t row = r.row_abs ? r.row : r.row + dr;
  std::int64_t col = r.col_abs ? r.col : r.col + dc;
  if (!in_rows(row) || !in_cols(col)) return false;
  r.row = static_cast<std::uint32_t>(row);
  r.col = static_cast<std::uint32_t>(col);
  return true;
}

bool effective_is(const std::optional<Text>& sheet, std::string_view own, std::string_view name) {
  return same_sheet(sheet ? sheet->view() : own, name);
}

}  // namespace

Expr Expr::moved(std::int64_t dr, std::int64_t dc) const {
  return map([&](const Expr& e) -> std::optional<Expr> {
    if (auto* r = e.as<Ref>()) {
      Ref n = *r;
      if (!shift(n.ref, dr, dc)) return ref_error();
      return Expr(std::move(n));
    }
    if (auto* g = e.as<Range>()) {
      Range n = *g;
      if (whole_cols(*g)) {
        n.from.row_abs = n.to.row_abs = true;
        if (!shift(n.from, 0, dc) || !shift(n.to, 0, dc)) return ref_error();
      } else if (whole_rows(*g)) {
        n.from.col_abs = n.to.col_abs = true;
        if (!shift(n.from, dr, 0) || !shift(n.to, dr, 0)) return ref_error();
      } else if (!shift(n.from, dr, dc) || !shift(n.to, dr, dc)) {
        return ref_error();
      }
      return Expr(std::move(n));
    }
    return std::nullopt;
  });
}

Expr Expr::turned(Pos source, Pos dest) const {
  auto turn = [&](cellaro::kern::Ref& r) {
    std::int64_t row = r.row_abs ? std::int64_t{r.row}
                                 : std::int64_t{r.col} + dest.row - std::int64_t{source.col};
    std::int64_t col = r.col_abs ? std::int64_t{r.col}
                                 : std::int64_t{r.row} + dest.col - std::int64_t{source.row};
    if (!in_rows(row) || !in_cols(col)) return false;
    r.row = static_cast<std::uint32_t>(row);
    r.col = static_cast<std::uint32_t>(col);
    return true;
  };
  return map([&](const Expr& e) -> std::optional<Expr> {
    if (auto* r = e.as<Ref>()) {
      Ref n = *r;
      if (!turn(n.ref)) return ref_error();
      return Expr(std::move(n));
    }
    if (auto* g = e.as<Range>()) {
      if (whole_cols(*g) || whole_rows(*g)) return std::nullopt;
      Range n = *g;
      if (!turn(n.from) || !turn(n.to)) return ref_error();
      return Expr(std::move(n));
    }
    return std::nullopt;
  });
}

Expr Expr::renamed(std::string_view old_name, std::optional<std::string_view> new_name) const {
  std::optional<cellaro::kern::Text> fresh;
  if (new_name) fresh = cellaro::kern::Text(*new_name);
  return map([&](const Expr& e) -> std::optional<Expr> {
    const std::optional<cellaro::kern::Text>* sheet = nullptr;
    if (auto* r = e.as<Ref>()) sheet = &r->ref.sheet;
    else if (auto* g = e.as<Range>()) sheet = &g->from.sheet;
    if (!sheet || !*sheet || !same_sheet((*sheet)->view(), old_name)) return std::nullopt;
    if (!fresh) return ref_error();
    Expr n = e;
    if (auto* r = std::get_if<Ref>(&n.v)) r->ref.sheet = fresh;
    else std::get<Range>(n.v).from.sheet = fresh;
    return n;
  });
}

Expr Expr::qualified(std::string_view sheet) const {
  cellaro::kern::Text name(sheet);
  return map([&](const Expr& e) -> std::optional<Expr> {
    if (auto* r = e.as<Ref>()) {
      if (r->ref.sheet) return std::nullopt;
      Ref n = *r;
      n.ref.sheet = name;
      return Expr(std::move(n));
    }
    if (auto* g = e.as<Range>()) {
      if (g->from.sheet) return std::nullopt;
      Range n = *g;
      n.from.sheet = name;
      return Expr(std::move(n));
    }
    return std::nullopt;
  });
}

Expr Expr::resized(std::string_view own_sheet, std::string_view changed_sheet, Axis axis,
                   std::uint32_t at, std::int64_t n) const {
  const bool rows = axis == Axis::Rows;
  const std::int64_t limit = rows ? LIMIT_ROWS : LIMIT_COLS;
  const std::int64_t a = at;
  const std::int64_t band_end = n < 0 ? a - n : a;  // first line after the deleted band
  auto coord = [&](cellaro::kern::Ref& r) -> std::uint32_t& { return rows ? r.row : r.col; };
  auto in_band = [&](std::int64_t z) { return n < 0 && z >= a && z < band_end; };
  auto moved_on = [&](std::int64_t z) { return n > 0 ? std::min(z + n, limit - 1) : z + n; };

  return map([&](const Expr& e) -> std::optional<Expr> {
    if (auto* r = e.as<Ref>()) {
      if (!effective_is(r->ref.sheet, own_sheet, changed_sheet)) return std::nullopt;
      Ref out = *r;
      std::int64_t z = coord(out.ref);
      if (z < a || n == 0) return std::nullopt;
      if (in_band(z)) return ref_error();
      coord(out.ref) = static_cast<std::uint32_t>(moved_on(z));
      return Expr(std::move(out));
    }
    if (auto* g = e.as<Range>()) {
      if (!effective_is(g->from.sheet, own_sheet, changed_sheet) || n == 0) return std::nullopt;
      if (rows ? whole_cols(*g) : whole_rows(*g)) return std::nullopt;
      Range out = *g;
      // Corners written the other way round are put in order along the axis first, so an
      // edit outside the range leaves it alone and one inside it adjusts it.
      if (coord(out.from) > coord(out.to)) {
        std::swap(coord(out.from), coord(out.to));
        if (rows) std::swap(out.from.row_abs, out.to.row_abs);
        else std::swap(out.from.col_abs, out.to.col_abs);
      }
      std::int64_t s = coord(out.from), t = coord(out.to);
      if (in_band(s) && in_band(t)) return ref_error();
      std::int64_t ns = s < a ? s : in_band(s) ? a : moved_on(s);
      std::int64_t nt = t < a ? t : in_band(t) ? a - 1 : moved_on(t);
      if (ns == s && nt == t) return std::nullopt;
      coord(out.from) = static_cast<std::uint32_t>(ns);
      coord(out.to) = static_cast<std::uint32_t>(nt);
      return Expr(std::move(out));
    }
    return std::nullopt;
  });
}

Expr Expr::relocated(std::string_view own_sheet, std::string_view source_sheet, const Area& block,
                     std::int64_t dr, std::int64_t dc, std::string_view dest_sheet) const {
  auto inside = [&](const cellaro::kern::Ref& r) {
    return r.row >= block.r0 && r.row <= block.r1 && r.col >= block.c0 && r.col <= block.c1;
  };
  auto move = [&](cellaro::kern::Ref& r) {
    std::int64_t row = std::int64_t{r.row} + dr, col = std::int64_t{r.col} + dc;
    if (!in_rows(row) || !in_cols(col)) return false;
    r.row = static_cast<std::uint32_t>(row);
    r.col = static_cast<std::uint32_t>(col);
    return true;
  };
  const bool same_place = same_sheet(source_sheet, dest_sheet);
  const bool onto_own = same_sheet(own_sheet, dest_sheet);
  const cellaro::kern::Text dest(dest_sheet);
  auto resheet = [&](std::optional<cellaro::kern::Text>& sheet) {
    if (same_place) return;
    if (onto_own) sheet.reset();
    else sheet = dest;
  };
  return map([&](const Expr& e) -> std::optional<Expr> {
    if (auto* r = e.as<Ref>()) {
      if (!effective_is(r->ref.sheet, own_sheet, source_sheet) || !inside(r->ref)) return std::nullopt;
      Ref out = *r;
      if (!move(out.ref)) return ref_error();
      resheet(out.ref.sheet);
      return Expr(std::move(out));
    }
    if (auto* g = e.as<Range>()) {
      if (!effective_is(g->from.sheet, own_sheet, source_sheet) || !inside(g->from) || !inside(g->to))
        return std::nullopt;
      Range out = *g;
      if (!move(out.from) || !move(out.to)) return ref_error();
      resheet(out.from.sheet);
      return Expr(std::move(out));
    }
    return std::nullopt;
  });
}

}  // namespace cellaro::kern
