// Text extras of the extended table: the currency formatters, URL encoding, the width
// conversions and the byte-counting variants; the regular-expression entries join from
// more_regex.cpp.
#include <cmath>
#include <string>
#include <vector>

#include "functions/more_common.h"
#include "functions/more_families.h"
#include "kern/lang.h"
#include "kern/numfmt.h"

namespace kern::functions_more {

namespace {

// The number rounded half away from zero to d decimals, nudged by |x|·4·2^-52 first.
double round_to(double x, int d) {
  double m = std::pow(10.0, d);
  double y = x * m;
  y += std::fabs(y) * 4 * 0x1p-52 * (y < 0 ? -1 : 1);
  y = std::trunc(y + std::copysign(0.49999999999999994, y));
  return y / m;
}

Value dollar_of(std::span<const Value> xs, bool euro) {
  double x = 0;
  if (!xs[0].is_empty()) {
    auto n = xs[0].as_number();
    if (!n) return Value::error(n.error());
    x = *n;
  }
  double d = 2;
  if (xs.size() > 1 && !xs[1].is_empty()) {
    auto n = xs[1].as_number();
    if (!n) return Value::error(n.error());
    d = std::trunc(*n);
  }
  if (d > 127) return Value::error(CellError::Value);
  // Below about -308 the scale is 0: such a count rounds everything to 0.
  const int digits = d < -400 ? -400 : static_cast<int>(d);
  std::string f = digits > 0 ? "." + std::string(static_cast<std::size_t>(digits), '0') : "";
  std::string code = euro ? "#,##0" + f + " €;-#,##0" + f + " €"
                          : "$#,##0" + f + ";($#,##0" + f + ")";
  double r = round_to(x, digits);
  if (!std::isfinite(r)) r = 0;
  return eval::text_value(numfmt::show(Value::number(r), code).text);
}

Val dollar(Ctx& ctx, Args args) {
  const bool euro = lang() != Lang::En;
  return ctx.lift(args, [euro](std::span<const Value> xs) { return dollar_of(xs, euro); });
}

Val usdollar(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return dollar_of(xs, false); });
}

// Every byte but the unreserved ASCII characters as %XX.
std::string encode_url(std::string_view s) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                b == '-' || b == '.' || b == '_' || b == '~';
    if (keep) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(HEX[b >> 4]);
      out.push_back(HEX[b & 15]);
    }
  }
  return out;
}

// Texts are Unicode throughout: the width conversions leave them as they are.
std::string same(std::string_view s) { return std::string(s); }

Val findb(Ctx& ctx, Args args) { return alias("FIND", ctx, args); }
Val searchb(Ctx& ctx, Args args) { return alias("SEARCH", ctx, args); }
Val leftb(Ctx& ctx, Args args) { return alias("LEFT", ctx, args); }
Val rightb(Ctx& ctx, Args args) { return alias("RIGHT", ctx, args); }
Val midb(Ctx& ctx, Args args) { return alias("MID", ctx, args); }
Val lenb(Ctx& ctx, Args args) { return alias("LEN", ctx, args); }
Val replaceb(Ctx& ctx, Args args) { return alias("REPLACE", ctx, args); }

const Spec OWN[] = {
    {"DOLLAR", dollar, 1, 2},
    {"USDOLLAR", usdollar, 1, 2},
    {"ENCODEURL", functions::text1<encode_url>, 1, 1},
    {"ASC", functions::text1<same>, 1, 1},
    {"JIS", functions::text1<same>, 1, 1},
    {"DBCS", functions::text1<same>, 1, 1},
    {"FINDB", findb, 2, 3},
    {"SEARCHB", searchb, 2, 3},
    {"LEFTB", leftb, 1, 2},
    {"RIGHTB", rightb, 1, 2},
    {"MIDB", midb, 3, 3},
    {"LENB", lenb, 1, 1},
    {"REPLACEB", replaceb, 4, 4},
};

}  // namespace

std::span<const Spec> more_text() {
  static const std::vector<Spec> table = [] {
    std::vector<Spec> all(std::begin(OWN), std::end(OWN));
    auto re = regex_table();
    all.insert(all.end(), re.begin(), re.end());
    return all;
  }();
  return table;
}

}  // namespace kern::functions_more
