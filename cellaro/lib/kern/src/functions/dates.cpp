// Date and time functions over the serials of the 1900 date system.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "functions/common.h"
#include "functions/num_internal.h"
#include "kern/input.h"
#include "kern/numfmt.h"
#include "kern/text.h"

namespace kern::functions {

namespace {

using Args = std::span<const Expr>;

Num err(CellError::Kind k) { return tl::unexpected(CellError(k)); }

// Days from 1 January 1970 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

const std::int64_t EPOCH = days_from_civil(1899, 12, 30);

// floor(n / 12) and n mod 12 in 0..11.
std::pair<std::int64_t, std::int64_t> split_months(std::int64_t n) {
  std::int64_t y = n / 12, m = n % 12;
  if (m < 0) {
    m += 12;
    --y;
  }
  return {y, m};
}

double floor_mod7(double x) {
  double r = std::fmod(x, 7);
  return r < 0 ? r + 7 : r;
}

}  // namespace

double first_of_month(std::int64_t year, std::int64_t month) {
  std::int64_t n = days_from_civil(year, month, 1) - EPOCH;
  if (year < 1900 || (year == 1900 && month < 3)) --n;
  return static_cast<double>(n);
}

// Counted straight through the fictitious 29 February 1900 (serial 1 is a Sunday), as the
// date formats name days and as every workbook written elsewhere expects.
int weekday_index(double serial) { return static_cast<int>(floor_mod7(std::floor(serial) - 25566)); }

Num make_date(double y0, double m0, double d) {
  std::int64_t y = to_i64(y0), m = to_i64(m0);
  if (y >= 0 && y <= 1899) y += 1900;
  std::int64_t n;
  if (__builtin_mul_overflow(y, 12, &n) || __builtin_add_overflow(n, m - 1, &n))
    return err(CellError::Num);
  auto [year, month] = split_months(n);
  if (year < 1900 || year > 9999) return err(CellError::Num);
  double serial = first_of_month(year, month + 1) + std::trunc(d) - 1;
  if (!std::isfinite(serial) || serial < 0) return err(CellError::Num);
  return serial;
}

Num weekday(std::span<const Value> values) {
  auto x = values[0].as_number();
  if (!x) return x;
  double type = 1;
  if (values.size() > 1 && !values[1].is_empty()) {
    auto t = values[1].as_number();
    if (!t) return t;
    type = std::isnan(*t) ? 0 : std::trunc(*t);
  }
  if (!std::isfinite(*x)) return err(CellError::Num);
  int w = weekday_index(*x);
  if (type == 1 || type == 17) return static_cast<double>((w + 1) % 7 + 1);
  if (type == 2 || type == 11) return static_cast<double>(w + 1);
  if (type == 3) return static_cast<double>(w);
  if (type >= 12 && type <= 16) {
    int t = static_cast<int>(type);
    return static_cast<double>((w - t + 18) % 7 + 1);
  }
  return err(CellError::Num);
}

namespace {

Num isoweeknum_of(double x) {
  if (!std::isfinite(x)) return err(CellError::Num);
  double f = std::floor(x);
  double h = f - (weekday_index(x) + 1) + 4;
  std::int32_t year = numfmt::civil(h).year;
  double w = std::floor((h - first_of_month(year, 1)) / 7);
  return std::clamp(w, 0.0, 4294967295.0) + 1;
}

Num weeknum(std::span<const Value> values) {
  auto x = values[0].as_number();
  if (!x) return x;
  double type = 1;
  if (values.size() > 1 && !values[1].is_empty()) {
    auto t = values[1].as_number();
    if (!t) return t;
    type = std::isnan(*t) ? 0 : std::trunc(*t);
  }
  if (type == 21) return isoweeknum_of(*x);
  if (!std::isfinite(*x)) return err(CellError::Num);
  bool monday = type == 2 || type == 11;
  double f = std::floor(*x);
  double j = first_of_month(numfmt::civil(f).year, 1);
  int wj = weekday_index(j);
  double o = monday ? wj : (wj + 1) % 7;
  return std::floor((o + f - j) / 7) + 1;
}

}  // namespace

Num edate(std::span<const Value> values, bool end_of_month) {
  const Value& v = values[0];
  double s = 0;
  switch (v.kind()) {
    case Value::Kind::Error: return tl::unexpected(v.err());
    case Value::Kind::Bool: s = v.flag() ? 1 : 0; break;
    case Value::Kind::Empty: break;
    default: {
      auto n = v.as_number();
      if (!n) return n;
      s = *n;
    }
  }
  if (s < 0 || !std::isfinite(s)) return err(CellError::Num);
  numfmt::Civil c = numfmt::civil(s);
  auto k = values[1].as_number();
  if (!k) return k;
  std::int64_t b = std::int64_t{c.year} * 12 + (c.year < 1900 ? 1900 * 12 : 0);
  std::int64_t t;
  if (__builtin_add_overflow(b + c.month - 1, to_i64(*k), &t) || t == INT64_MAX)
    return err(CellError::Num);
  auto [ty, tm] = split_months(t);
  auto [ny, nm] = split_months(t + 1);
  if (ny < 1900 || ny > 9999) return err(CellError::Num);
  double next = first_of_month(ny, nm + 1);
  if (next < 0) return err(CellError::Num);
  if (end_of_month) return next - 1;
  if (ty < 1900 || ty > 9999) return err(CellError::Num);
  double first = first_of_month(ty, tm + 1);
  if (first < 0) return err(CellError::Num);
  return std::min(first + c.day - 1, next - 1);
}

Num datedif(std::span<const Value> values) {
  auto start = values[0].as_number();
  if (!start) return start;
  auto end = values[1].as_number();
  if (!end) return end;
  double s = std::floor(*start), e = std::floor(*end);
  if (e < s) return err(CellError::Num);
  if (values[2].is_error()) return tl::unexpected(values[2].err());
  std::string unit = plattform::to_upper(values[2].as_text().view());
  numfmt::Civil a = numfmt::civil(s), b = numfmt::civil(e);
  std::int64_t c = b.day < a.day ? 1 : 0;
  std::int64_t u = 12 * (std::int64_t{b.year} - a.year) +
                   (static_cast<std::int64_t>(b.month) - a.month) - c;
  if (unit == "Y") return static_cast<double>(u / 12);
  if (unit == "M") return static_cast<double>(u);
  if (unit == "D") return e - s;
  if (unit == "YM") return static_cast<double>(u % 12);
  if (unit == "MD") {
    auto d = make_date(b.year, static_cast<double>(b.month) - static_cast<double>(c), a.day);
    if (!d) return d;
    return e - *d;
  }
  if (unit == "YD") {
    std::int64_t back = b.month == a.month ? c : b.month < a.month ? 1 : 0;
    auto d = make_date(static_cast<double>(b.year - back), a.month, a.day);
    if (!d) return d;
    return e - *d;
  }
  return err(CellError::Num);
}

namespace {

// A typed date, time or date with time, read from the text of a value.
Num typed_serial(const Value& v) {
  if (v.is_error()) return tl::unexpected(v.err());
  auto typed = input::parse(v.as_text().view(), 2000);
  if (!typed || !typed->code) return err(CellError::Value);
  const Value* x = std::get_if<Value>(&typed->input);
  if (!x || !x->is_number()) return err(CellError::Value);
  return x->num();
}

}  // namespace

Num date_value(std::span<const Value> values) {
  auto x = typed_serial(values[0]);
  if (!x) return x;
  return std::floor(*x);
}

Num time_value(std::span<const Value> values) {
  auto x = typed_serial(values[0]);
  if (!x) return x;
  return *x - std::trunc(*x);
}

tl::expected<Numbers, CellError> holidays(Ctx& ctx, std::span<const Expr> args, std::size_t i) {
  if (omitted(args, i)) return Numbers{};
  auto xs = nums_of(ctx, args[i]);
  if (!xs) return xs;
  for (double& x : *xs) x = std::floor(x);
  std::sort(xs->begin(), xs->end());
  xs->erase(std::unique(xs->begin(), xs->end()), xs->end());
  return xs;
}

namespace {

bool working(double day) { return weekday_index(day) <= 4; }

// Weekdays among the whole days a … b (a ≤ b): whole weeks at once, the rest one by one,
// each side of serial 61 on its own since the weekday rule shifts there.
double weekdays_between(double a, double b) {
  if (a > b) return 0;
  if (a < 61 && b >= 61) return weekdays_between(a, 60) + weekdays_between(61, b);
  double len = b - a + 1, weeks = std::floor(len / 7), n = weeks * 5;
  for (double d = a + weeks * 7; d <= b; ++d) n += working(d);
  return n;
}

// Working days among a … b less the working-day holidays (sorted, distinct) inside.
double workdays_between(double a, double b, const Numbers& hol) {
  double n = weekdays_between(a, b);
  auto lo = std::lower_bound(hol.begin(), hol.end(), a);
  auto hi = std::upper_bound(hol.begin(), hol.end(), b);
  for (auto it = lo; it != hi; ++it) n -= working(*it);
  return n;
}

// Beyond this the days are no longer whole numbers a double holds exactly.
constexpr double DAY_LIMIT = 4.5e15;

}  // namespace

Val networkdays(Ctx& ctx, std::span<const Expr> args) {
  auto start = ctx.num(args[0]);
  auto end = ctx.num(args[1]);
  if (!start || !end) return CellError::Value;
  auto hol = holidays(ctx, args, 2);
  if (!hol) return hol.error();
  double a = std::floor(std::min(*start, *end)), b = std::floor(std::max(*start, *end));
  if (std::fabs(a) > DAY_LIMIT || std::fabs(b) > DAY_LIMIT) return CellError::Num;
  double n = workdays_between(a, b, *hol);
  return Val::number(*start > *end ? -n : n);
}

// The day on which |k| working days have been counted, walking from the start toward the
// sign of k: the smallest span holding k working days, found by halving.
Val workday(Ctx& ctx, std::span<const Expr> args) {
  auto start = ctx.num(args[0]);
  auto days = ctx.num(args[1]);
  if (!start || !days) return CellError::Value;
  auto hol = holidays(ctx, args, 2);
  if (!hol) return hol.error();
  double e = std::floor(*start), k = std::isnan(*days) ? 0 : std::trunc(*days);
  if (k == 0) return guarded(e);
  double want = std::fabs(k);
  double span_max = want * 7 / 5 + 7 * (static_cast<double>(hol->size()) + 2) + 70;
  if (std::fabs(e) + span_max > DAY_LIMIT) return CellError::Num;
  auto counted = [&](double len) {  // working days among the len days after (before) e
    return k > 0 ? workdays_between(e + 1, e + len, *hol) : workdays_between(e - len, e - 1, *hol);
  };
  double lo = 1, hi = span_max;
  while (lo < hi) {
    double mid = std::floor((lo + hi) / 2);
    if (counted(mid) >= want) hi = mid;
    else lo = mid + 1;
  }
  return guarded(k > 0 ? e + lo : e - lo);
}

namespace {

Val today(Ctx& ctx, Args) { return Val::number(std::floor(ctx.now)); }
Val now(Ctx& ctx, Args) { return Val::number(ctx.now); }

Val date(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto y = xs[0].as_number();
    if (!y) return Value::error(y.error());
    auto m = xs[1].as_number();
    if (!m) return Value::error(m.error());
    auto d = xs[2].as_number();
    if (!d) return Value::error(d.error());
    return guarded(make_date(*y, *m, *d));
  });
}

Val time(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    double v[3];
    for (std::size_t i = 0; i < 3; ++i) {
      auto x = xs[i].as_number();
      if (!x) return Value::error(x.error());
      v[i] = std::trunc(*x);
    }
    double t = v[2] + (v[1] * 60 + v[0] * 3600);
    if (t < 0) return Value::error(CellError::Num);
    double q = t / 86400;
    return guarded(q - std::trunc(q));
  });
}

enum class Part { Year, Month, Day, Hour, Minute, Second };

template <Part P>
Val part(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto x = xs[0].as_number();
    if (!x) return Value::error(x.error());
    if (*x < 0 || !std::isfinite(*x)) return Value::error(CellError::Num);
    if constexpr (P == Part::Year || P == Part::Month || P == Part::Day) {
      numfmt::Civil c = numfmt::civil(*x);
      return Value::number(P == Part::Year ? c.year : P == Part::Month ? c.month : c.day);
    } else {
      auto s = static_cast<std::uint64_t>(round_half_away((*x - std::trunc(*x)) * 86400)) % 86400;
      return Value::number(static_cast<double>(P == Part::Hour     ? s / 3600
                                               : P == Part::Minute ? s / 60 % 60
                                                                   : s % 60));
    }
  });
}

Val weekday_fn(Ctx& ctx, Args args) { return ctx.lift(args, weekday); }

Val isoweeknum(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Num {
    auto x = xs[0].as_number();
    if (!x) return x;
    return isoweeknum_of(*x);
  });
}

Val weeknum_fn(Ctx& ctx, Args args) { return ctx.lift(args, weeknum); }

template <bool End>
Val edate_fn(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return guarded(edate(xs, End)); });
}

Val datedif_fn(Ctx& ctx, Args args) { return ctx.lift(args, datedif); }

Val days(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto end = xs[0].as_number();
    if (!end) return Value::error(end.error());
    auto start = xs[1].as_number();
    if (!start) return Value::error(start.error());
    return guarded(std::floor(*end) - std::floor(*start));
  });
}

Val datevalue(Ctx& ctx, Args args) { return ctx.lift(args, date_value); }
Val timevalue(Ctx& ctx, Args args) { return ctx.lift(args, time_value); }

const Spec TABLE[] = {
    {"TODAY", today, 0, 0},
    {"NOW", now, 0, 0},
    {"DATE", date, 3, 3},
    {"TIME", time, 3, 3},
    {"YEAR", part<Part::Year>, 1, 1},
    {"MONTH", part<Part::Month>, 1, 1},
    {"DAY", part<Part::Day>, 1, 1},
    {"HOUR", part<Part::Hour>, 1, 1},
    {"MINUTE", part<Part::Minute>, 1, 1},
    {"SECOND", part<Part::Second>, 1, 1},
    {"WEEKDAY", weekday_fn, 1, 2},
    {"ISOWEEKNUM", isoweeknum, 1, 1},
    {"WEEKNUM", weeknum_fn, 1, 2},
    {"EDATE", edate_fn<false>, 2, 2},
    {"EOMONTH", edate_fn<true>, 2, 2},
    {"DATEDIF", datedif_fn, 3, 3},
    {"DAYS", days, 2, 2},
    {"NETWORKDAYS", networkdays, 2, 3},
    {"WORKDAY", workday, 2, 3},
    {"DATEVALUE", datevalue, 1, 1},
    {"TIMEVALUE", timevalue, 1, 1},
};

}  // namespace

std::span<const Spec> dates_table() { return TABLE; }

}  // namespace kern::functions
