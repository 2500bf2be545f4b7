// Date and time functions over the serials of the 1900 date system, the day counts of the
// financial functions and the working-day functions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "functions/common.h"
#include "functions/num_internal.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include <array>
#include <string_view>

namespace cellaro::kern::functions {

namespace {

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
  if (__builtin_mul_overflow(y, 12, &n) || __builtin_add_overflow(n, m, &n) ||
      __builtin_sub_overflow(n, 1, &n))
    return fail(CellError::Num);
  auto [year, month] = split_months(n);
  if (year < 1900 || year > 9999) return fail(CellError::Num);
  double serial = first_of_month(year, month + 1) + std::trunc(d) - 1;
  if (!std::isfinite(serial) || serial < 0) return fail(CellError::Num);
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
  if (!std::isfinite(*x)) return fail(CellError::Num);
  int w = weekday_index(*x);
  if (type == 1 || type == 17) return static_cast<double>((w + 1) % 7 + 1);
  if (type == 2 || type == 11) return static_cast<double>(w + 1);
  if (type == 3) return static_cast<double>(w);
  if (type >= 12 && type <= 16) {
    int t = static_cast<int>(type);
    return static_cast<double>((w - t + 18) % 7 + 1);
  }
  return fail(CellError::Num);
}

namespace {

Num isoweeknum_of(double x) {
  if (!std::isfinite(x)) return fail(CellError::Num);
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
  if (!std::isfinite(*x)) return fail(CellError::Num);
  // The weekday index (0 Monday … 6 Sunday) on which weeks begin: Monday for 2 and 11,
  // Tuesday to Saturday for 12 to 16 as in WEEKDAY, Sunday for 1, 17 and any other type.
  int start = 6;
  if (type == 2 || type == 11) start = 0;
  else if (type >= 12 && type <= 16) start = static_cast<int>(type) - 11;
  double f = std::floor(*x);
  double j = first_of_month(numfmt::civil(f).year, 1);
  int wj = weekday_index(j);
  double o = (wj - start + 7) % 7;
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
  if (s < 0 || !std::isfinite(s)) return fail(CellError::Num);
  numfmt::Civil c = numfmt::civil(s);
  auto k = values[1].as_number();
  if (!k) return k;
  std::int64_t b = std::int64_t{c.year} * 12 + (c.year < 1900 ? 1900 * 12 : 0);
  std::int64_t t;
  if (__builtin_add_overflow(b + c.month - 1, to_i64(*k), &t) || t == INT64_MAX)
    return fail(CellError::Num);
  auto [ty, tm] = split_months(t);
  auto [ny, nm] = split_months(t + 1);
  if (ny < 1900 || ny > 9999) return fail(CellError::Num);
  double next = first_of_month(ny, nm + 1);
  if (next < 0) return fail(CellError::Num);
  if (end_of_month) return next - 1;
  if (ty < 1900 || ty > 9999) return fail(CellError::Num);
  double first = first_of_month(ty, tm + 1);
  if (first < 0) return fail(CellError::Num);
  return std::min(first + c.day - 1, next - 1);
}

Num datedif(std::span<const Value> values) {
  auto start = values[0].as_number();
  if (!start) return start;
  auto end = values[1].as_number();
  if (!end) return end;
  double s = std::floor(*start), e = std::floor(*end);
  if (e < s) return fail(CellError::Num);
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
  return fail(CellError::Num);
}

namespace {

// A typed date, time or date with time, read from the text of a value.
Num typed_serial(const Value& v) {
  if (v.is_error()) return tl::unexpected(v.err());
  auto typed = input::parse(v.as_text().view(), 2000);
  if (!typed || !typed->code) return fail(CellError::Value);
  const Value* x = std::get_if<Value>(&typed->input);
  if (!x || !x->is_number()) return fail(CellError::Value);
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

Val time_fn(Ctx& ctx, Args args) {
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

enum class DatePart { Year, Month, Day, Hour, Minute, Second };

template <DatePart P>
Val part(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto x = xs[0].as_number();
    if (!x) return Value::error(x.error());
    if (*x < 0 || !std::isfinite(*x)) return Value::error(CellError::Num);
    if constexpr (P == DatePart::Year || P == DatePart::Month || P == DatePart::Day) {
      numfmt::Civil c = numfmt::civil(*x);
      return Value::number(P == DatePart::Year ? c.year : P == DatePart::Month ? c.month : c.day);
    } else {
      auto s = static_cast<std::uint64_t>(round_half_away((*x - std::trunc(*x)) * 86400)) % 86400;
      return Value::number(static_cast<double>(P == DatePart::Hour     ? s / 3600
                                               : P == DatePart::Minute ? s / 60 % 60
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

const Spec DATES_TABLE[] = {
    {"TODAY", today, 0, 0},
    {"NOW", now, 0, 0},
    {"DATE", date, 3, 3},
    {"TIME", time_fn, 3, 3},
    {"YEAR", part<DatePart::Year>, 1, 1},
    {"MONTH", part<DatePart::Month>, 1, 1},
    {"DAY", part<DatePart::Day>, 1, 1},
    {"HOUR", part<DatePart::Hour>, 1, 1},
    {"MINUTE", part<DatePart::Minute>, 1, 1},
    {"SECOND", part<DatePart::Second>, 1, 1},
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

std::span<const Spec> dates_table() { return DATES_TABLE; }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// ---- Day counts under the bases 0 to 4 that the financial functions share, month stepping
// for coupon dates, and DAYS360, YEARFRAC, NETWORKDAYS.INTL and WORKDAY.INTL.

namespace {

bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool last_of_month(double serial) { return numfmt::civil(serial + 1).day == 1; }

bool last_of_february(double serial) {
  return numfmt::civil(serial).month == 2 && last_of_month(serial);
}

// (Y2 − Y1) × 360 + (M2 − M1) × 30 + d2 − d1.
double days_30_360(const numfmt::Civil& a, const numfmt::Civil& b, double d1, double d2) {
  return (static_cast<double>(b.year) - a.year) * 360 +
         (static_cast<double>(b.month) - static_cast<double>(a.month)) * 30 + d2 - d1;
}

// The US rule shared by DAYS360 and basis 0 of day_count.
double us_days(double start, double end) {
  numfmt::Civil a = numfmt::civil(start), b = numfmt::civil(end);
  double d1 = a.day, d2 = b.day;
  if (d1 == 31 || last_of_february(std::floor(start))) {
    d1 = 30;
    if (d2 == 31) d2 = 30;
  } else if (d1 == 30 && d2 == 31) {
    d2 = 30;
  }
  return days_30_360(a, b, d1, d2);
}

double euro_days(double start, double end) {
  numfmt::Civil a = numfmt::civil(start), b = numfmt::civil(end);
  return days_30_360(a, b, std::min(a.day, 30u), std::min(b.day, 30u));
}

}  // namespace

Num yearfrac(double start, double end, double basis_in) {
  double basis = std::trunc(basis_in);
  if (!(basis >= 0 && basis <= 4) || start < 0 || end < 0) return fail(CellError::Num);
  double s = std::floor(std::min(start, end)), e = std::floor(std::max(start, end));
  numfmt::Civil a = numfmt::civil(s), b = numfmt::civil(e);
  switch (static_cast<int>(basis)) {
    case 0: {
      double d1 = a.day, d2 = b.day;
      if (d1 == 31) {
        d1 = 30;
        if (d2 == 31) d2 = 30;
      } else if (d1 == 30 && d2 == 31) {
        d2 = 30;
      }
      if (last_of_february(s)) {
        d1 = 30;
        if (last_of_february(e)) d2 = 30;
      }
      return days_30_360(a, b, d1, d2) / 360;
    }
    case 1: {
      if (s == e) return 0.0;
      bool more_than_a_year =
          a.year != b.year &&
          (b.year != a.year + 1 || a.month < b.month || (a.month == b.month && a.day < b.day));
      if (more_than_a_year) {
        double years = static_cast<double>(b.year) - a.year + 1;
        double average = (first_of_month(b.year + 1, 1) - first_of_month(a.year, 1)) / years;
        return (e - s) / average;
      }
      double divisor = 365;
      if (a.year == b.year) {
        if (is_leap(a.year)) divisor = 366;
      } else if (is_leap(a.year) && s < first_of_month(a.year, 3)) {
        divisor = 366;
      } else if (is_leap(b.year) && e >= first_of_month(b.year, 3)) {
        divisor = 366;
      } else if (b.month == 2 && b.day == 29) {
        divisor = 366;
      }
      return (e - s) / divisor;
    }
    case 2: return (e - s) / 360;
    case 3: return (e - s) / 365;
    default: return euro_days(s, e) / 360;
  }
}

double day_count(int basis, double start, double end) {
  // The US rule alone counts from the last of February to itself as -1 day (30 to 29), so
  // a settlement on a February coupon date would have accrued -1 day: there the end day
  // moves to 30 as well.
  if (basis == 0 && last_of_february(std::floor(start)) && last_of_february(std::floor(end)))
    return days_30_360(numfmt::civil(start), numfmt::civil(end), 30, 30);
  if (basis == 0) return us_days(start, end);
  if (basis == 4) return euro_days(start, end);
  return std::floor(end) - std::floor(start);
}

double add_months(long long months, double date) {
  numfmt::Civil c = numfmt::civil(date);
  long long index = static_cast<long long>(c.year) * 12 + (c.month - 1) + months;
  long long year = index / 12, month = index % 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  double first = first_of_month(year, month + 1);
  double next = first_of_month(month == 11 ? year + 1 : year, month == 11 ? 1 : month + 2);
  double length = next - first;
  double day = last_of_month(std::floor(date)) || length < c.day ? length : c.day;
  return first + day - 1;
}

namespace {

// ---- DAYS360 and YEARFRAC ---------------------------------------------------------------------

Num days360_of(std::span<const double> xs) {
  double s = std::floor(xs[0]), e = std::floor(xs[1]);
  if (xs[2] != 0) return euro_days(s, e);
  return us_days(s, e);
}

Num yearfrac_of(std::span<const double> xs) { return yearfrac(xs[0], xs[1], xs[2]); }

const double DATE_THREE[] = {0, 0, 0};
Val days360(Ctx& ctx, Args args) { return numeric(ctx, args, DATE_THREE, days360_of); }
Val yearfrac_fn(Ctx& ctx, Args args) { return numeric(ctx, args, DATE_THREE, yearfrac_of); }

// ---- Working days -----------------------------------------------------------------------------

using WeekendMask = std::array<bool, 7>;  // Monday first; true marks a day off

tl::expected<WeekendMask, CellError> weekend(Ctx& ctx, Args args) {
  WeekendMask mask{};
  if (functions::omitted(args, 2)) {
    mask[5] = mask[6] = true;
    return mask;
  }
  Value v = ctx.value(args[2]);
  if (v.is_error()) return tl::unexpected(v.err());
  if (v.is_text()) {
    std::string_view t = v.str().view();
    if (t.size() != 7) return tl::unexpected(CellError(CellError::Value));
    for (std::size_t i = 0; i < 7; ++i) {
      if (t[i] != '0' && t[i] != '1') return tl::unexpected(CellError(CellError::Value));
      mask[i] = t[i] == '1';
    }
    return mask;
  }
  double code = 0;
  if (v.is_bool()) code = v.flag() ? 1 : 0;
  else if (v.is_number()) code = std::trunc(v.num());
  if (code >= 1 && code <= 7) {
    // 1 Saturday and Sunday, 2 Sunday and Monday, … 7 Friday and Saturday.
    auto first = static_cast<std::size_t>(code + 4) % 7;
    mask[first] = mask[(first + 1) % 7] = true;
    return mask;
  }
  if (code >= 11 && code <= 17) {
    mask[static_cast<std::size_t>(code - 11 + 6) % 7] = true;  // 11 Sunday … 17 Saturday
    return mask;
  }
  return tl::unexpected(CellError(CellError::Num));
}

bool off(const WeekendMask& mask, const functions::Numbers& holidays, double day) {
  if (mask[static_cast<std::size_t>(functions::weekday_index(day))]) return true;
  return std::binary_search(holidays.begin(), holidays.end(), day);
}

constexpr double SPAN_LIMIT = 3000000;

Val networkdays_intl(Ctx& ctx, Args args) {
  auto start = ctx.num(args[0]);
  if (!start) return start.error();
  auto end = ctx.num(args[1]);
  if (!end) return end.error();
  auto mask = weekend(ctx, args);
  if (!mask) return mask.error();
  auto hol = functions::holidays(ctx, args, 3);
  if (!hol) return hol.error();
  double a = std::floor(*start), b = std::floor(*end);
  if (!(std::min(a, b) >= 0) || std::fabs(b - a) > SPAN_LIMIT || std::max(a, b) > DAY_LIMIT)
    return CellError::Num;
  double count = 0;
  for (double d = std::min(a, b); d <= std::max(a, b); ++d)
    if (!off(*mask, *hol, d)) ++count;
  return Val::number(a > b ? -count : count);
}

Val workday_intl(Ctx& ctx, Args args) {
  auto start = ctx.num(args[0]);
  if (!start) return start.error();
  auto days = ctx.num(args[1]);
  if (!days) return days.error();
  auto mask = weekend(ctx, args);
  if (!mask) return mask.error();
  auto hol = functions::holidays(ctx, args, 3);
  if (!hol) return hol.error();
  if (std::all_of(mask->begin(), mask->end(), [](bool b) { return b; })) return CellError::Value;
  double d = std::floor(*start), n = std::trunc(*days);
  if (!(d >= 0) || !(std::fabs(n) <= SPAN_LIMIT) || d > DAY_LIMIT) return CellError::Num;
  double step = n > 0 ? 1 : -1;
  for (double left = std::fabs(n); left > 0;) {
    d += step;
    if (!off(*mask, *hol, d)) --left;
  }
  if (d < 0) return CellError::Num;
  return Val::number(d);
}

const Spec DATES_MORE_TABLE[] = {
    {"DAYS360", days360, 2, 3},
    {"YEARFRAC", yearfrac_fn, 2, 3},
    {"NETWORKDAYS.INTL", networkdays_intl, 2, 4},
    {"WORKDAY.INTL", workday_intl, 2, 4},
};

}  // namespace

std::span<const Spec> dates_table() { return DATES_MORE_TABLE; }

}  // namespace cellaro::kern::functions_more
