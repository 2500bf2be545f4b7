// Day counts under the bases 0 to 4 that the financial functions share, month stepping for
// coupon dates, and DAYS360, YEARFRAC, NETWORKDAYS.INTL and WORKDAY.INTL.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "functions/more_families.h"
#include "functions/more_internal.h"
#include "kern/numfmt.h"

namespace kern::functions_more {

namespace {

using functions::first_of_month;

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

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
        if (leap(a.year)) divisor = 366;
      } else if (leap(a.year) && s < first_of_month(a.year, 3)) {
        divisor = 366;
      } else if (leap(b.year) && e >= first_of_month(b.year, 3)) {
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

const double THREE[] = {0, 0, 0};
Val days360(Ctx& ctx, Args args) { return numeric(ctx, args, THREE, days360_of); }
Val yearfrac_fn(Ctx& ctx, Args args) { return numeric(ctx, args, THREE, yearfrac_of); }

// ---- Working days -----------------------------------------------------------------------------

using Mask = std::array<bool, 7>;  // Monday first; true marks a day off

tl::expected<Mask, CellError> weekend(Ctx& ctx, Args args) {
  Mask mask{};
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

bool off(const Mask& mask, const functions::Numbers& holidays, double day) {
  if (mask[static_cast<std::size_t>(functions::weekday_index(day))]) return true;
  return std::binary_search(holidays.begin(), holidays.end(), day);
}

constexpr double SPAN_LIMIT = 3000000;
// Beyond this a day serial plus one is no longer the next whole day: the walks would stall.
constexpr double DAY_LIMIT = 4.5e15;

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

const functions::Spec TABLE[] = {
    {"DAYS360", days360, 2, 3},
    {"YEARFRAC", yearfrac_fn, 2, 3},
    {"NETWORKDAYS.INTL", networkdays_intl, 2, 4},
    {"WORKDAY.INTL", workday_intl, 2, 4},
};

}  // namespace

std::span<const functions::Spec> more_dates() { return TABLE; }

}  // namespace kern::functions_more
