// Engineering functions: number bases and Roman numerals, bit operations, threshold tests
// and the error function. Unit conversion, Bessel functions and complex numbers have
// files of their own.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {

// ---- Number bases ---------------------------------------------------------------------------

std::string radix_text(std::uint64_t v, unsigned radix) {
  if (v == 0) return "0";
  std::string out;
  while (v > 0) {
    unsigned d = static_cast<unsigned>(v % radix);
    out.insert(out.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
    v /= radix;
  }
  return out;
}

// The value of one character as a digit, or 99 when it is none.
unsigned digit_of(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 10);
  return 99;
}

int bits_of(int radix) { return radix == 2 ? 10 : radix == 8 ? 30 : 40; }

// A whole number from a value by the number rule, truncated.
tl::expected<double, CellError> whole_number(const Value& v) {
  auto x = v.as_number();
  if (!x) return x;
  return std::trunc(*x);
}

Value convert_base(std::span<const Value> xs, int from, int to) {
  double v = 0;
  if (from == 10) {
    auto x = whole_number(xs[0]);
    if (!x) return Value::error(x.error());
    v = *x;
  } else {
    if (xs[0].is_error()) return xs[0];
    Text t = xs[0].as_text();
    std::string_view s = t.view();
    if (s.size() > 10) return Value::error(CellError::Num);
    std::uint64_t u = 0;
    for (char c : s) {
      unsigned d = digit_of(c);
      if (d >= static_cast<unsigned>(from)) return Value::error(CellError::Num);
      u = u * static_cast<unsigned>(from) + d;
    }
    int bits = bits_of(from);
    double value = static_cast<double>(u);
    if (u >= (std::uint64_t{1} << (bits - 1))) value -= std::ldexp(1.0, bits);
    v = value;
  }
  if (to == 10) return guarded(v);
  int bits = bits_of(to);
  double limit = std::ldexp(1.0, bits - 1);
  if (!(v >= -limit && v < limit)) return Value::error(CellError::Num);
  std::string digits = radix_text(static_cast<std::uint64_t>(v < 0 ? v + 2 * limit : v),
                                  static_cast<unsigned>(to));
  if (v >= 0 && xs.size() > 1 && !xs[1].is_empty()) {
    auto places = whole_number(xs[1]);
    if (!places) return Value::error(places.error());
    if (*places < 1 || *places > 10 || *places < static_cast<double>(digits.size()))
      return Value::error(CellError::Num);
    digits.insert(0, static_cast<std::size_t>(*places) - digits.size(), '0');
  }
  return Value::text(std::move(digits));
}

template <int From, int To>
Val base_fn(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return convert_base(xs, From, To); });
}

Value base_of(std::span<const Value> xs) {
  double v[3] = {0, 0, 0};
  for (std::size_t i = 0; i < xs.size() && i < 3; ++i) {
    auto x = whole_number(xs[i]);
    if (!x) return Value::error(x.error());
    v[i] = *x;
  }
  if (!(v[0] >= 0 && v[0] < 9007199254740992.0) || v[1] < 2 || v[1] > 36 || v[2] < 0 ||
      v[2] > 255)
    return Value::error(CellError::Num);
  std::string digits =
      radix_text(static_cast<std::uint64_t>(v[0]), static_cast<unsigned>(v[1]));
  auto width = static_cast<std::size_t>(v[2]);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return Value::text(std::move(digits));
}

Val base(Ctx& ctx, Args args) { return ctx.lift(args, base_of); }

Value decimal_of(std::span<const Value> xs) {
  if (xs[0].is_error()) return xs[0];
  Text t = xs[0].as_text();
  auto radix = whole_number(xs[1]);
  if (!radix) return Value::error(radix.error());
  std::string_view s = t.view();
  if (*radix < 2 || *radix > 36 || s.size() >= 256) return Value::error(CellError::Num);
  auto r = static_cast<unsigned>(*radix);
  double total = 0;
  for (char c : s) {
    unsigned d = r <= 10 ? static_cast<unsigned>(static_cast<unsigned char>(c)) - '0' : digit_of(c);
    if (d >= r) return Value::error(CellError::Num);
    total = total * r + d;
  }
  return guarded(total);
}

Val decimal_fn(Ctx& ctx, Args args) { return ctx.lift(args, decimal_of); }

// ---- Roman numerals -------------------------------------------------------------------------

struct RomanRow {
  int value;
  const char* text;
  int form;
};
constexpr RomanRow ROMAN_ROWS[] = {
    {1000, "M", 0}, {999, "IM", 4}, {995, "VM", 3}, {990, "XM", 2}, {950, "LM", 1},
    {900, "CM", 0}, {500, "D", 0},  {499, "ID", 4}, {495, "VD", 3}, {490, "XD", 2},
    {450, "LD", 1}, {400, "CD", 0}, {100, "C", 0},  {99, "IC", 2},  {95, "VC", 1},
    {90, "XC", 0},  {50, "L", 0},   {49, "IL", 2},  {45, "VL", 1},  {40, "XL", 0},
    {10, "X", 0},   {9, "IX", 0},   {5, "V", 0},    {4, "IV", 0},   {1, "I", 0},
};

Value roman_of(std::span<const Value> xs) {
  auto n = xs[0].as_number();
  if (!n) return Value::error(n.error());
  double form = 0;
  if (xs.size() > 1 && !xs[1].is_empty()) {
    if (xs[1].is_bool()) {
      form = xs[1].flag() ? 0 : 4;
    } else {
      auto f = whole_number(xs[1]);
      if (!f) return Value::error(f.error());
      form = *f;
    }
  }
  double number = std::trunc(*n);
  if (!(number >= 0 && number <= 3999) || !(form >= 0 && form <= 4))
    return Value::error(CellError::Value);
  int left = static_cast<int>(number);
  std::string out;
  for (const RomanRow& row : ROMAN_ROWS) {
    if (row.form > form) continue;
    while (left >= row.value) {
      out += row.text;
      left -= row.value;
    }
  }
  return Value::text(std::move(out));
}

Val roman(Ctx& ctx, Args args) { return ctx.lift(args, roman_of); }

int roman_letter(char c) {
  switch (c) {
    case 'I': case 'i': return 1;
    case 'V': case 'v': return 5;
    case 'X': case 'x': return 10;
    case 'L': case 'l': return 50;
    case 'C': case 'c': return 100;
    case 'D': case 'd': return 500;
    case 'M': case 'm': return 1000;
    default: return 0;
  }
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

Value arabic_of(std::span<const Value> xs) {
  if (xs[0].is_error()) return xs[0];
  Text t = xs[0].as_text();
  std::string_view s = t.view();
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.size() >= 256) return Value::error(CellError::Value);
  double sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    int v = roman_letter(s[i]);
    if (v == 0) return Value::error(CellError::Value);
    int next = i + 1 < s.size() ? roman_letter(s[i + 1]) : 0;
    sum += next > v ? -v : v;
  }
  return Value::number(negative ? -sum : sum);
}

Val arabic(Ctx& ctx, Args args) { return ctx.lift(args, arabic_of); }

// ---- Bits -------------------------------------------------------------------------------------

constexpr double BIT_LIMIT = 281474976710656.0;  // 2^48

tl::expected<std::uint64_t, CellError> operand(const Value& v) {
  auto x = v.as_number();
  if (!x) return tl::unexpected(x.error());
  if (*x < 0) return tl::unexpected(CellError(CellError::Num));
  if (!(*x < BIT_LIMIT) || std::trunc(*x) != *x) return tl::unexpected(CellError(CellError::Num));
  return static_cast<std::uint64_t>(*x);
}

enum class BitOp { And, Or, Xor };

template <BitOp Op>
Val bitwise(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto a = operand(xs[0]);
    if (!a) return Value::error(a.error());
    auto b = operand(xs[1]);
    if (!b) return Value::error(b.error());
    std::uint64_t r = Op == BitOp::And ? (*a & *b) : Op == BitOp::Or ? (*a | *b) : (*a ^ *b);
    return Value::number(static_cast<double>(r));
  });
}

template <bool Left>
Val bit_shift(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto a = operand(xs[0]);
    if (!a) return Value::error(a.error());
    auto s = whole_number(xs[1]);
    if (!s) return Value::error(s.error());
    if (std::fabs(*s) > 53) return Value::error(CellError::Num);
    int shift = static_cast<int>(Left ? *s : -*s);
    if (shift >= 0) {
      // The shifted number stays below 2^48 exactly when a < 2^(48 - shift).
      if (*a != 0 && (shift >= 48 || *a >= (std::uint64_t{1} << (48 - shift))))
        return Value::error(CellError::Num);
      return Value::number(static_cast<double>(*a << shift));
    }
    return Value::number(static_cast<double>(*a >> -shift));
  });
}

// ---- Threshold tests and the error function ------------------------------------------------

Num delta_of(double a, double b) { return a == b ? 1.0 : 0.0; }
Num gestep_of(double a, double b) { return a >= b ? 1.0 : 0.0; }

// Both through the regularised incomplete gamma pair at a = 1/2, x = z².
double erf_at(double z) {
  double p = gamma_pq(0.5, z * z).first;
  return z < 0 ? -p : p;
}
double erfc_at(double z) {
  double q = gamma_pq(0.5, z * z).second;
  return z < 0 ? 2 - q : q;
}

Num erf_of(double z) { return erf_at(z); }
Num erfc_of(double z) { return erfc_at(z); }

Num erf_range(std::span<const double> xs) {
  if (std::isnan(xs[1])) return erf_at(xs[0]);
  return erf_at(xs[1]) - erf_at(xs[0]);
}

const double ERF_DEFAULTS[] = {0, NAN};
Val erf_fn(Ctx& ctx, Args args) { return numeric(ctx, args, ERF_DEFAULTS, erf_range); }

const functions::Spec ENGINEERING_TABLE[] = {
    {"BIN2DEC", base_fn<2, 10>, 1, 1},
    {"BIN2OCT", base_fn<2, 8>, 1, 2},
    {"BIN2HEX", base_fn<2, 16>, 1, 2},
    {"OCT2BIN", base_fn<8, 2>, 1, 2},
    {"OCT2DEC", base_fn<8, 10>, 1, 1},
    {"OCT2HEX", base_fn<8, 16>, 1, 2},
    {"DEC2BIN", base_fn<10, 2>, 1, 2},
    {"DEC2OCT", base_fn<10, 8>, 1, 2},
    {"DEC2HEX", base_fn<10, 16>, 1, 2},
    {"HEX2BIN", base_fn<16, 2>, 1, 2},
    {"HEX2OCT", base_fn<16, 8>, 1, 2},
    {"HEX2DEC", base_fn<16, 10>, 1, 1},
    {"BITAND", bitwise<BitOp::And>, 2, 2},
    {"BITOR", bitwise<BitOp::Or>, 2, 2},
    {"BITXOR", bitwise<BitOp::Xor>, 2, 2},
    {"BITLSHIFT", bit_shift<true>, 2, 2},
    {"BITRSHIFT", bit_shift<false>, 2, 2},
    {"DELTA", num2<delta_of, 0>, 1, 2},
    {"GESTEP", num2<gestep_of, 0>, 1, 2},
    {"ERF", erf_fn, 1, 2},
    {"ERF.PRECISE", num1<erf_of>, 1, 1},
    {"ERFC", num1<erfc_of>, 1, 1},
    {"ERFC.PRECISE", num1<erfc_of>, 1, 1},
    {"BASE", base, 2, 3},
    {"DECIMAL", decimal_fn, 2, 2},
    {"ROMAN", roman, 1, 2},
    {"ARABIC", arabic, 1, 1},
};

}  // namespace

std::span<const Spec> engineering_table() { return ENGINEERING_TABLE; }

}  // namespace cellaro::kern::functions_more
