// Reference and information functions: CHOOSE, INDEX, OFFSET, INDIRECT, ROW, COLUMN, their
// neighbours and CELL, INFO, SHEET, SHEETS, FORMULATEXT, AREAS. INDEX, OFFSET, INDIRECT and CHOOSE can give ranges,
// which stand wherever a reference may.
#include <algorithm>
#include <cstdint>
#include <string>

#include "functions/common.h"
#include "functions/seek.h"
#include <string_view>
#include "cellaro/kern/addr.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/words.h"

namespace cellaro::kern::functions {

namespace {

// A position or count argument: absent reads as `fallback`, an error as none.
std::optional<std::int64_t> integer(Ctx& ctx, std::span<const Expr> args, std::size_t i,
                                    std::int64_t fallback) {
  if (omitted(args, i)) return fallback;
  auto x = ctx.num(args[i]);
  if (!x) return std::nullopt;
  return whole(*x);
}

Val choose_fn(Ctx& ctx, std::span<const Expr> args) {
  auto x = ctx.num(args[0]);
  if (!x) return x.error();
  std::int64_t k = whole(*x);
  if (k < 1 || static_cast<std::uint64_t>(k) >= args.size()) return CellError::Value;
  return ctx.eval(args[static_cast<std::size_t>(k)]);
}

Val index_fn(Ctx& ctx, std::span<const Expr> args) {
  Val v = ctx.eval(args[0]);
  auto row = integer(ctx, args, 1, 0);
  auto col = integer(ctx, args, 2, 0);
  if (!row || !col) return CellError::Value;
  std::int64_t rows = 1, cols = 1;
  if (v.is_array()) {
    rows = static_cast<std::int64_t>(v.array()->rows);
    cols = static_cast<std::int64_t>(v.array()->cols);
  } else if (v.is_range()) {
    const Area& a = v.range().area;
    rows = std::int64_t{a.r1} - a.r0 + 1;
    cols = std::int64_t{a.c1} - a.c0 + 1;
  }
  std::int64_t r = *row, c = *col;
  if (args.size() == 2) {
    if (rows == 1) {
      c = r;
      r = 1;
    } else {
      c = 0;
    }
  }
  if (r < 0 || c < 0 || r > rows || c > cols) return CellError::Ref;
  if (v.is_range()) {
    Region g = v.range();
    if (r > 0) g.area.r0 = g.area.r1 = g.area.r0 + static_cast<std::uint32_t>(r - 1);
    if (c > 0) g.area.c0 = g.area.c1 = g.area.c0 + static_cast<std::uint32_t>(c - 1);
    return g;
  }
  ArrayRef a = ctx.to_array(v);
  auto ri = static_cast<std::size_t>(r), ci = static_cast<std::size_t>(c);
  if (r == 0 && c == 0) return a;
  if (r == 0) {
    Array out;
    out.rows = a->rows;
    out.cols = 1;
    out.values = a->col(ci - 1);
    return Val::from(std::move(out));
  }
  if (c == 0) {
    Array out;
    out.rows = 1;
    out.cols = a->cols;
    auto rv = a->row(ri - 1);
    out.values.assign(rv.begin(), rv.end());
    return Val::from(std::move(out));
  }
  return a->get(ri - 1, ci - 1);
}

// The range moved and resized; never beyond the sheet grid, whatever the numbers.
Val offset(Ctx& ctx, std::span<const Expr> args) {
  Val v = ctx.eval(args[0]);
  if (!v.is_range()) return CellError::Value;
  const Region& g = v.range();
  std::int64_t height = std::int64_t{g.area.r1} - g.area.r0 + 1;
  std::int64_t width = std::int64_t{g.area.c1} - g.area.c0 + 1;
  auto dr = integer(ctx, args, 1, 0);
  auto dc = integer(ctx, args, 2, 0);
  auto h = integer(ctx, args, 3, height);
  auto w = integer(ctx, args, 4, width);
  if (!dr || !dc || !h || !w) return CellError::Value;
  // Bounded first, so the sums below cannot wrap.
  constexpr std::int64_t ROWS = addr::ROWS, COLS = addr::COLS;
  if (*dr < -ROWS || *dr > ROWS || *dc < -COLS || *dc > COLS) return CellError::Ref;
  if (*h < 1 || *w < 1 || *h > ROWS || *w > COLS) return CellError::Ref;
  std::int64_t top = g.area.r0 + *dr, left = g.area.c0 + *dc;
  if (top < 0 || left < 0) return CellError::Ref;
  if (top + *h - 1 > addr::LAST_ROW || left + *w - 1 > addr::LAST_COL) return CellError::Ref;
  Region out{g.sheet,
             Area{static_cast<std::uint32_t>(top), static_cast<std::uint32_t>(left),
                  static_cast<std::uint32_t>(top + *h - 1),
                  static_cast<std::uint32_t>(left + *w - 1)}};
  return out;
}

// An A1 reference written as text, with an optional sheet before the last "!".
Val indirect(Ctx& ctx, std::span<const Expr> args) {
  auto t = ctx.text(args[0]);
  if (!t) return t.error();
  std::string_view s = t->view();
  std::size_t sheet = ctx.sheet;
  auto bang = s.rfind('!');
  if (bang != std::string_view::npos) {
    std::string_view name = s.substr(0, bang);
    while (!name.empty() && name.front() == '\'') name.remove_prefix(1);
    while (!name.empty() && name.back() == '\'') name.remove_suffix(1);
    auto found = ctx.sheet_named(name);
    if (!found && name.find("''") != std::string_view::npos) {
      // A quoted name doubles its inner apostrophes.
      std::string plain;
      for (std::size_t i = 0; i < name.size(); ++i) {
        plain += name[i];
        if (name[i] == '\'' && i + 1 < name.size() && name[i + 1] == '\'') ++i;
      }
      found = ctx.sheet_named(plain);
    }
    if (!found) return CellError::Ref;
    sheet = *found;
    s = s.substr(bang + 1);
  }
  std::string place;
  for (char ch : s)
    if (ch != '$') place += ch;
  auto area = Area::parse(place);
  if (!area || area->r1 > addr::LAST_ROW || area->c1 > addr::LAST_COL ||
      sheet >= ctx.workbook().sheets.size())
    return CellError::Ref;
  return Region{sheet, *area};
}

Val address(Ctx& ctx, std::span<const Expr> args) {
  auto row = ctx.num(args[0]);
  auto col = ctx.num(args[1]);
  if (!row || !col) return CellError::Value;
  std::int64_t r = whole(*row), c = whole(*col);
  std::int64_t abs = 1;
  if (!omitted(args, 2)) {
    auto a = ctx.num(args[2]);
    if (a) abs = whole(*a);
  }
  if (r < 1 || r > addr::ROWS || c < 1 || c > addr::COLS) return CellError::Value;
  bool col_abs = abs != 2 && abs != 4;
  bool row_abs = abs != 3 && abs != 4;
  std::string text;
  if (col_abs) text += '$';
  text += addr::col_name(static_cast<std::uint32_t>(c - 1));
  if (row_abs) text += '$';
  text += std::to_string(r);
  if (!omitted(args, 4)) {
    auto sheet = ctx.text(args[4]);
    if (sheet) text = formula::quote_sheet(sheet->view()) + "!" + text;
  }
  return Value::text(std::move(text));
}

// ROW and COLUMN: of the formula cell, or of every line of a range.
template <bool Rows>
Val row_col(Ctx& ctx, std::span<const Expr> args) {
  auto here = [&] { return Val::number(double(Rows ? ctx.row : ctx.col) + 1); };
  if (args.empty()) return here();
  Val v = ctx.eval(args[0]);
  if (v.is_value() && v.value().is_empty()) return here();
  if (!v.is_range()) return CellError::Value;
  const Area& a = v.range().area;
  std::uint32_t first = Rows ? a.r0 : a.c0, last = Rows ? a.r1 : a.c1;
  if (first == last) return Val::number(double(first) + 1);
  Array out;
  std::size_t n = std::size_t{last} - first + 1;
  out.rows = Rows ? n : 1;
  out.cols = Rows ? 1 : n;
  out.values.reserve(n);
  for (std::uint32_t i = first; i <= last; ++i) out.values.push_back(Value::number(double(i) + 1));
  return Val::from(std::move(out));
}

template <bool Rows>
Val count_dim(Ctx& ctx, std::span<const Expr> args) {
  Val v = ctx.eval(args[0]);
  switch (v.kind()) {
    case Val::Kind::Array: return Val::number(double(Rows ? v.array()->rows : v.array()->cols));
    case Val::Kind::Range: {
      const Area& a = v.range().area;
      return Val::number(Rows ? double(a.r1 - a.r0) + 1 : double(a.c1 - a.c0) + 1);
    }
    case Val::Kind::Lambda: return Val::number(1);
    case Val::Kind::Value:
      if (v.value().is_error()) return v;
      return Val::number(1);
  }
  return Val::number(1);
}

Val is_formula(Ctx& ctx, std::span<const Expr> args) {
  Val v = ctx.eval(args[0]);
  if (!v.is_range()) return CellError::NA;
  const Region& g = v.range();
  if (g.sheet >= ctx.workbook().sheets.size()) return Value::boolean(false);
  const Cell* c = ctx.workbook().sheets[g.sheet].cell(g.area.r0, g.area.c0);
  return Value::boolean(c != nullptr && std::holds_alternative<Formula>(c->input));
}

Val type_of(Ctx& ctx, std::span<const Expr> args) {
  Val v = ctx.eval(args[0]);
  if (v.is_array() || (v.is_range() && !v.range().single())) return Val::number(64);
  Value x = ctx.scalar(v);
  switch (x.kind()) {
    case Value::Kind::Text: return Val::number(2);
    case Value::Kind::Bool: return Val::number(4);
    case Value::Kind::Error: return Val::number(16);
    default: return Val::number(1);
  }
}

Val error_type(Ctx& ctx, std::span<const Expr> args) {
  Value x = ctx.value(args[0]);
  if (!x.is_error()) return CellError::NA;
  switch (x.err()) {
    case CellError::Null: return Val::number(1);
    case CellError::Div0: return Val::number(2);
    case CellError::Value: return Val::number(3);
    case CellError::Ref: return Val::number(4);
    case CellError::Name: return Val::number(5);
    case CellError::Num: return Val::number(6);
    case CellError::NA: return Val::number(7);
    case CellError::Spill: return Val::number(9);
    case CellError::Calc: return Val::number(14);
    case CellError::Circ: return Val::number(3);
  }
  return CellError::NA;
}

const Spec REFERENCE_TABLE[] = {
    {"CHOOSE", choose_fn, 2, OPEN},
    {"ISFORMULA", is_formula, 1, 1},
    {"TYPE", type_of, 1, 1},
    {"ERROR.TYPE", error_type, 1, 1},
    {"INDEX", index_fn, 2, 3},
    {"OFFSET", offset, 3, 5},
    {"INDIRECT", indirect, 1, 2},
    {"ROW", row_col<true>, 0, 1},
    {"COLUMN", row_col<false>, 0, 1},
    {"ROWS", count_dim<true>, 1, 1},
    {"COLUMNS", count_dim<false>, 1, 1},
    {"ADDRESS", address, 2, 5},
};

}  // namespace

std::span<const Spec> reference_table() { return REFERENCE_TABLE; }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// ---- Information functions: CELL, INFO, SHEET, SHEETS, FORMULATEXT and AREAS, which
// read references, cells and the workbook rather than compute.

namespace {

// The class CELL("format") gives a number-format code: G, F2, ",0", C2, P0, D4, D9, S2 ...
std::string format_class(std::optional<std::string_view> code) {
  if (!code || plattform::to_lower(*code) == "general") return "G";
  const std::string d = std::to_string(numfmt::decimals(code));
  switch (numfmt::kind(code)) {
    case numfmt::Kind::Number: return (code->find(',') != std::string_view::npos ? "," : "F") + d;
    case numfmt::Kind::Currency: return "C" + d;
    case numfmt::Kind::Percent: return "P" + d;
    case numfmt::Kind::Date:
    case numfmt::Kind::DateTime: return "D4";
    case numfmt::Kind::Time: return "D9";
    case numfmt::Kind::Scientific: return "S" + d;
    case numfmt::Kind::General:
    case numfmt::Kind::Text: break;
  }
  return "G";
}

tl::expected<std::string, CellError> keyword(Ctx& ctx, const Expr& e) {
  auto t = ctx.text(e);
  if (!t) return tl::unexpected(t.error());
  return plattform::to_lower(t->view());
}

bool key_is(std::string_view k, std::string_view en, std::string_view de) { return k == en || k == de; }

Val cell(Ctx& ctx, Args args) {
  auto k = keyword(ctx, args[0]);
  if (!k) return k.error();
  std::size_t s = ctx.sheet;
  std::uint32_t row = ctx.row, col = ctx.col;
  if (!omitted(args, 1)) {
    Val ref = ctx.eval(args[1]);
    if (!ref.is_range()) return CellError::Value;
    s = ref.range().sheet;
    row = ref.range().area.r0;
    col = ref.range().area.c0;
  }
  const Workbook& wb = ctx.workbook();
  if (s >= wb.sheets.size()) return CellError::Ref;
  // The formula's own cell is read only for the answers made from its value: reading it for
  // another would find the formula circular.
  const bool needs_value = key_is(*k, "contents", "inhalt") || key_is(*k, "type", "typ") ||
                           key_is(*k, "prefix", "pr\u00e4fix");
  const bool own = s == ctx.sheet && row == ctx.row && col == ctx.col;
  Value v;
  if (needs_value || !own) v = ctx.cell(s, row, col);

  if (key_is(*k, "col", "spalte")) return Value::number(col + 1.0);
  if (key_is(*k, "row", "zeile")) return Value::number(row + 1.0);
  if (key_is(*k, "address", "adresse")) {
    std::string out;
    if (s != ctx.sheet) out = formula::quote_sheet(wb.sheets[s].name.view()) + "!";
    out += "$" + addr::col_name(col) + "$" + std::to_string(row + 1);
    return eval::text_value(std::move(out));
  }
  if (key_is(*k, "contents", "inhalt")) return v;
  if (key_is(*k, "type", "typ")) return Value::text(v.is_empty() ? "b" : v.is_text() ? "l" : "v");
  if (key_is(*k, "prefix", "pr\u00e4fix")) return Value::text(v.is_text() ? "'" : "");
  if (*k == "format") {
    const auto& fmt = wb.sheets[s].style(row, col).format;
    auto code = fmt ? std::optional<std::string_view>(fmt->view()) : std::nullopt;
    return Value::text(format_class(code));
  }
  if (key_is(*k, "color", "farbe") || key_is(*k, "parentheses", "klammern")) return Value::number(0);
  if (key_is(*k, "protect", "schutz")) return Value::number(1);
  if (key_is(*k, "filename", "dateiname")) return Value::text("");
  return CellError::Value;
}

Val info(Ctx& ctx, Args args) {
  auto k = keyword(ctx, args[0]);
  if (!k) return k.error();
  if (key_is(*k, "directory", "verzeichnis")) return Value::text("");
  if (key_is(*k, "numfile", "dateienanzahl"))
    return Value::number(static_cast<double>(ctx.workbook().sheets.size()));
  if (key_is(*k, "origin", "ursprung")) return Value::text("$A:$A$1");
  if (key_is(*k, "osversion", "betriebssystem")) return Value::text("Cellaro");
  if (key_is(*k, "recalc", "neuberechnung")) {
    static constexpr std::string_view AUTOMATIC = "Automatic";
    return Value::text(std::string(engine_text(AUTOMATIC)));
  }
  if (key_is(*k, "release", "version")) return Value::text("16.0");
  if (*k == "system") return Value::text("mac");
  return CellError::Value;
}

Val sheet_fn(Ctx& ctx, Args args) {
  if (omitted(args, 0)) return Value::number(ctx.sheet + 1.0);
  Val v = ctx.eval(args[0]);
  if (v.is_range()) return Value::number(v.range().sheet + 1.0);
  Value x = ctx.scalar(v);
  if (x.is_error()) return x;
  if (!x.is_text()) return CellError::Value;
  auto s = ctx.sheet_named(x.str().view());
  if (!s) return CellError::NA;
  return Value::number(*s + 1.0);
}

Val sheets(Ctx& ctx, Args args) {
  if (omitted(args, 0)) return Value::number(static_cast<double>(ctx.workbook().sheets.size()));
  if (ctx.eval(args[0]).is_range()) return Value::number(1);
  return CellError::Value;
}

Val formulatext(Ctx& ctx, Args args) {
  Val v = ctx.eval(args[0]);
  if (!v.is_range()) return CellError::NA;
  const Region& g = v.range();
  const Workbook& wb = ctx.workbook();
  if (g.sheet >= wb.sheets.size()) return CellError::NA;
  const Cell* c = wb.sheets[g.sheet].cell(g.area.r0, g.area.c0);
  const Formula* f = c != nullptr ? std::get_if<Formula>(&c->input) : nullptr;
  if (f == nullptr) return CellError::NA;
  return eval::text_value(f->display(Notation::of_lang()));
}

Val areas_fn(Ctx& ctx, Args args) {
  if (ctx.eval(args[0]).is_range()) return Value::number(1);
  return CellError::Value;
}

// The cell shows the friendly name, or the address without one; nothing is opened. An
// error in the address is the result, as in other programs.
Val hyperlink(Ctx& ctx, Args args) {
  const Args given = omitted(args, 1) ? args.first(1) : args;
  return ctx.lift(given, [](std::span<const Value> xs) -> Value {
    return xs[0].is_error() || xs.size() < 2 ? xs[0] : xs[1];
  });
}

const Spec REFERENCE_MORE_TABLE[] = {
    {"CELL", cell, 1, 2},
    {"INFO", info, 1, 1},
    {"SHEET", sheet_fn, 0, 1},
    {"SHEETS", sheets, 0, 1},
    {"FORMULATEXT", formulatext, 1, 1},
    {"AREAS", areas_fn, 1, 1},
    {"HYPERLINK", hyperlink, 1, 2},
};

}  // namespace

std::span<const Spec> reference_table() { return REFERENCE_MORE_TABLE; }

}  // namespace cellaro::kern::functions_more
