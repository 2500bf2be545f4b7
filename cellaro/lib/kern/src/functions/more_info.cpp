// Information functions of the extended table: CELL, INFO, SHEET, SHEETS, FORMULATEXT and
// AREAS, which read references, cells and the workbook rather than compute.
#include <string>
#include <string_view>

#include "functions/more_common.h"
#include "functions/more_families.h"
#include "kern/addr.h"
#include "kern/formula.h"
#include "kern/lang.h"
#include "kern/numfmt.h"
#include "kern/text.h"
#include "kern/words.h"

namespace kern::functions_more {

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

using functions::omitted;

tl::expected<std::string, CellError> keyword(Ctx& ctx, const Expr& e) {
  auto t = ctx.text(e);
  if (!t) return tl::unexpected(t.error());
  return plattform::to_lower(t->view());
}

bool is(std::string_view k, std::string_view en, std::string_view de) { return k == en || k == de; }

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
  const bool needs_value = is(*k, "contents", "inhalt") || is(*k, "type", "typ") ||
                           is(*k, "prefix", "pr\u00e4fix");
  const bool own = s == ctx.sheet && row == ctx.row && col == ctx.col;
  Value v;
  if (needs_value || !own) v = ctx.cell(s, row, col);

  if (is(*k, "col", "spalte")) return Value::number(col + 1.0);
  if (is(*k, "row", "zeile")) return Value::number(row + 1.0);
  if (is(*k, "address", "adresse")) {
    std::string out;
    if (s != ctx.sheet) out = formula::quote_sheet(wb.sheets[s].name.view()) + "!";
    out += "$" + addr::col_name(col) + "$" + std::to_string(row + 1);
    return eval::text_value(std::move(out));
  }
  if (is(*k, "contents", "inhalt")) return v;
  if (is(*k, "type", "typ")) return Value::text(v.is_empty() ? "b" : v.is_text() ? "l" : "v");
  if (is(*k, "prefix", "pr\u00e4fix")) return Value::text(v.is_text() ? "'" : "");
  if (*k == "format") {
    const auto& fmt = wb.sheets[s].style(row, col).format;
    auto code = fmt ? std::optional<std::string_view>(fmt->view()) : std::nullopt;
    return Value::text(format_class(code));
  }
  if (is(*k, "color", "farbe") || is(*k, "parentheses", "klammern")) return Value::number(0);
  if (is(*k, "protect", "schutz")) return Value::number(1);
  if (is(*k, "filename", "dateiname")) return Value::text("");
  return CellError::Value;
}

Val info(Ctx& ctx, Args args) {
  auto k = keyword(ctx, args[0]);
  if (!k) return k.error();
  if (is(*k, "directory", "verzeichnis")) return Value::text("");
  if (is(*k, "numfile", "dateienanzahl"))
    return Value::number(static_cast<double>(ctx.workbook().sheets.size()));
  if (is(*k, "origin", "ursprung")) return Value::text("$A:$A$1");
  if (is(*k, "osversion", "betriebssystem")) return Value::text("Cellaro");
  if (is(*k, "recalc", "neuberechnung")) {
    static constexpr std::string_view AUTOMATIC = "Automatic";
    return Value::text(std::string(engine_text(AUTOMATIC)));
  }
  if (is(*k, "release", "version")) return Value::text("16.0");
  if (*k == "system") return Value::text("mac");
  return CellError::Value;
}

Val sheet(Ctx& ctx, Args args) {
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

Val areas(Ctx& ctx, Args args) {
  if (ctx.eval(args[0]).is_range()) return Value::number(1);
  return CellError::Value;
}

const Spec TABLE[] = {
    {"CELL", cell, 1, 2},
    {"INFO", info, 1, 1},
    {"SHEET", sheet, 0, 1},
    {"SHEETS", sheets, 0, 1},
    {"FORMULATEXT", formulatext, 1, 1},
    {"AREAS", areas, 1, 1},
};

}  // namespace

std::span<const Spec> more_info() { return TABLE; }

}  // namespace kern::functions_more
