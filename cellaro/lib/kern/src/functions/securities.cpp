// Bonds and bills: the coupon schedule, prices and the yields solved from them, discounted
// securities, interest at maturity and accrued interest, and odd first or last periods.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "functions/common.h"
#include "cellaro/kern/numfmt.h"

namespace cellaro::kern::functions_more {

namespace {

bool valid_frequency(double f) { return f == 1 || f == 2 || f == 4; }
bool valid_basis(double b) { return b >= 0 && b <= 4; }

long long month_index(double serial) {
  numfmt::Civil c = numfmt::civil(serial);
  return static_cast<long long>(c.year) * 12 + c.month - 1;
}

// The schedule of the coupon period holding the settlement.
struct Schedule {
  double pcd = 0, ncd = 0;  // previous and next coupon date
  double coupons = 0;       // still to be paid
  double accrued_days = 0;  // A: previous coupon to settlement
  double period_days = 0;   // E
  double to_next = 0;       // DSC: settlement to next coupon
};

Schedule schedule(int basis, double s, double m, int frequency) {
  const long long p = 12 / frequency;
  // A coupon date k·p months before m lies on or before s only from k = k0 on.
  long long k = std::max(1LL, (month_index(m) - month_index(s)) / p);
  while (add_months(-k * p, m) > s) ++k;
  Schedule out;
  out.pcd = add_months(-k * p, m);
  out.ncd = k == 1 ? m : add_months(-(k - 1) * p, m);
  out.coupons = static_cast<double>(k);
  out.accrued_days = day_count(basis, out.pcd, s);
  out.period_days = basis == 1 ? out.ncd - out.pcd : basis == 3 ? 365.0 / frequency
                                                                : 360.0 / frequency;
  out.to_next = basis == 0 || basis == 4 ? out.period_days - out.accrued_days : out.ncd - s;
  return out;
}

// The last day of the date system, 31 December 9999. The coupon grids are walked in whole
// months, which later serials no longer resolve into, so such dates are refused.
constexpr double LAST_DAY = 2958465;

// The common checks of settlement, maturity, frequency and basis.
bool dates_ok(double s, double m, double frequency, double basis) {
  return s >= 0 && s < m && m <= LAST_DAY && valid_frequency(frequency) && valid_basis(basis);
}

double bond_price(const Schedule& sc, double rate, double yld, double redemption,
                  int frequency) {
  const double c = 100 * rate / frequency, f = sc.to_next / sc.period_days;
  const double accrued = c * sc.accrued_days / sc.period_days;
  if (sc.coupons == 1) return (redemption + c) / (1 + f * yld / frequency) - accrued;
  const double v = 1 / (1 + yld / frequency);
  double sum = redemption * std::pow(v, sc.coupons - 1 + f);
  for (double j = 0; j < sc.coupons; ++j) sum += c * std::pow(v, j + f);
  return sum - accrued;
}

// The yield at which price(yield) equals pr: bracketed upward from the lowest yield at which
// the price formula stays positive, then bisected until the interval cannot shrink.
template <class Price>
Num solve_yield(double pr, double lowest, Price price) {
  double lo = lowest;
  if (pr >= price(lo)) return lo;
  double hi = 0;
  for (double step = 1;; step *= 2) {
    double x = lo + step;
    if (price(x) > pr) {
      if (x > 1e300) return fail(CellError::Num);
      lo = x;
    } else {
      hi = x;
      break;
    }
  }
  for (int i = 0; i < 2100; ++i) {
    double mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi)) break;
    if (price(mid) > pr) lo = mid;
    else hi = mid;
  }
  return hi;
}

// ---- Coupon schedule, PRICE and YIELD ------------------------------------------------------

enum class Coupon { DayBs, Days, DaysNc, Ncd, Num, Pcd };

template <Coupon K>
Num coupon(std::span<const double> v) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]);
  const double frequency = std::trunc(v[2]), basis = std::trunc(v[3]);
  if (!dates_ok(s, m, frequency, basis)) return fail(CellError::Num);
  Schedule sc = schedule(static_cast<int>(basis), s, m, static_cast<int>(frequency));
  switch (K) {
    case Coupon::DayBs: return sc.accrued_days;
    case Coupon::Days: return sc.period_days;
    case Coupon::DaysNc: return sc.to_next;
    case Coupon::Ncd: return sc.ncd;
    case Coupon::Num: return sc.coupons;
    case Coupon::Pcd: return sc.pcd;
  }
  return fail(CellError::Num);
}

Num price(std::span<const double> v) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]), rate = v[2], yld = v[3];
  const double redemption = v[4], frequency = std::trunc(v[5]), basis = std::trunc(v[6]);
  if (!dates_ok(s, m, frequency, basis) || rate < 0 || yld < 0 || redemption <= 0)
    return fail(CellError::Num);
  const int f = static_cast<int>(frequency);
  Schedule sc = schedule(static_cast<int>(basis), s, m, f);
  return bond_price(sc, rate, yld, redemption, f);
}

Num yield(std::span<const double> v) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]), rate = v[2], pr = v[3];
  const double redemption = v[4], frequency = std::trunc(v[5]), basis = std::trunc(v[6]);
  if (!dates_ok(s, m, frequency, basis) || rate < 0 || redemption <= 0 || pr <= 0)
    return fail(CellError::Num);
  const int f = static_cast<int>(frequency);
  Schedule sc = schedule(static_cast<int>(basis), s, m, f);
  // With one coupon left the discount factor is 1 + (DSC / E) × yield / frequency, and under
  // the actual-day bases DSC may exceed E: the bound then moves up so that the factor stays
  // positive, else the price at the bound turns negative and the bound itself came out.
  double lowest = 1e-9 - f / (sc.coupons == 1 ? std::max(sc.to_next / sc.period_days, 1.0) : 1.0);
  return solve_yield(pr, lowest,
                     [&](double y) { return bond_price(sc, rate, y, redemption, f); });
}

// ---- Bills and discounted securities -------------------------------------------------------

enum class Bill { Price, Yield, Eq };

template <Bill K>
Num tbill(std::span<const double> v) {
  const double days = std::trunc(v[1]) - std::trunc(v[0]), x = v[2];
  if (days <= 0 || days > 365 || x <= 0) return fail(CellError::Num);
  double r = K == Bill::Price ? 100 * (1 - x * days / 360)
             : K == Bill::Yield ? (100 - x) / x * 360 / days
                                : 365 * x / (360 - days * x);
  if (r <= 0) return fail(CellError::Num);
  return r;
}

enum class Discounted { Disc, Intrate, Received, PriceDisc };

template <Discounted K>
Num discounted(std::span<const double> v) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]), third = v[2], fourth = v[3];
  if (s >= m || third <= 0 || fourth <= 0) return fail(CellError::Num);
  auto yf = yearfrac(s, m, v[4]);
  if (!yf) return yf;
  switch (K) {
    case Discounted::Disc: return (fourth - third) / fourth / *yf;
    case Discounted::Intrate: return (fourth - third) / third / *yf;
    case Discounted::Received: return third / (1 - fourth * *yf);
    case Discounted::PriceDisc: return fourth - fourth * third * *yf;
  }
  return fail(CellError::Num);
}

template <bool Yield>
Num at_maturity(std::span<const double> v) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]), issue = std::trunc(v[2]);
  const double rate = v[3], fifth = v[4], basis = v[5];
  if (s >= m || s < issue || rate < 0 || fifth < 0 || (Yield && fifth == 0))
    return fail(CellError::Num);
  auto dim = yearfrac(issue, m, basis);
  if (!dim) return dim;
  auto a = yearfrac(issue, s, basis);
  if (!a) return a;
  auto dsm = yearfrac(s, m, basis);
  if (!dsm) return dsm;
  if (!Yield) return (100 + *dim * rate * 100) / (1 + fifth * *dsm) - *a * rate * 100;
  double paid = fifth / 100 + *a * rate;
  return ((1 + *dim * rate) - paid) / paid / *dsm;
}

// ---- Accrued interest ---------------------------------------------------------------------------

// Coupon periods between two dates on the quasi-coupon grid of a reference date, each
// period's days counted under the basis and divided by that period's length.
double periods(int basis, double reference, int frequency, double from, double to) {
  const long long p = 12 / frequency;
  auto grid = [&](long long k) { return add_months(k * p, reference); };
  long long k = (month_index(from) - month_index(reference)) / p - 1;
  while (grid(k) > from) --k;
  while (grid(k + 1) <= from) ++k;
  double sum = 0;
  for (;; ++k) {
    double start = grid(k), end = grid(k + 1);
    double length = basis == 1 ? end - start : basis == 3 ? 365.0 / frequency
                                                          : 360.0 / frequency;
    sum += day_count(basis, std::max(from, start), std::min(to, end)) / length;
    if (end >= to) break;
  }
  return sum;
}

Num accrint(std::span<const double> v) {
  const double issue = std::trunc(v[0]), first = std::trunc(v[1]), s = std::trunc(v[2]);
  const double rate = v[3], par = v[4], frequency = std::trunc(v[5]), basis = std::trunc(v[6]);
  const double method = v[7];
  if (issue < 0 || issue >= s || !valid_frequency(frequency) || !valid_basis(basis) ||
      rate <= 0 || par <= 0 || s > LAST_DAY || !(std::fabs(first) <= LAST_DAY))
    return fail(CellError::Num);
  const int f = static_cast<int>(frequency);
  double start = first < s && method == 0 ? first : issue;
  return par * rate / f * periods(static_cast<int>(basis), first, f, start, s);
}

Num accrintm(std::span<const double> v) {
  const double issue = std::trunc(v[0]), s = std::trunc(v[1]), rate = v[2], par = v[3];
  if (issue >= s || rate <= 0 || par <= 0) return fail(CellError::Num);
  auto yf = yearfrac(issue, s, v[4]);
  if (!yf) return yf;
  return rate * par * *yf;
}

// ---- Odd first and last periods -----------------------------------------------------------

Num odd_first(std::span<const double> v, double yld) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]), issue = std::trunc(v[2]);
  const double first = std::trunc(v[3]), rate = v[4], redemption = v[6];
  const double frequency = std::trunc(v[7]), basis = std::trunc(v[8]);
  if (!dates_ok(s, m, frequency, basis) || m <= first || s <= issue || s >= first ||
      !(issue >= -LAST_DAY) ||
      rate < 0 || redemption <= 0)
    return fail(CellError::Num);
  const int f = static_cast<int>(frequency), b = static_cast<int>(basis);
  const double dfc = periods(b, first, f, issue, first);
  const double a = periods(b, first, f, issue, s);
  const double dsc = periods(b, first, f, s, first);
  const long long p = 12 / f;
  long long n = std::max(1LL, (month_index(m) - month_index(first)) / p);
  while (n > 1 && add_months(-(n - 1) * p, m) <= first) --n;
  while (add_months(-n * p, m) > first) ++n;
  const double c = 100 * rate / f, w = 1 / (1 + yld / f);
  double price = std::pow(w, dsc) * dfc * c;
  for (long long j = 1; j <= n; ++j) price += c * std::pow(w, static_cast<double>(j) + dsc);
  price += redemption * std::pow(w, dsc + static_cast<double>(n));
  return price - a * c;
}

Num oddfprice(std::span<const double> v) {
  if (v[5] < 0) return fail(CellError::Num);
  return odd_first(v, v[5]);
}

Num oddfyield(std::span<const double> v) {
  auto checked = odd_first(v, 0);
  if (!checked) return checked;
  const double pr = v[5];
  if (pr <= 0) return fail(CellError::Num);
  const int f = static_cast<int>(std::trunc(v[7]));
  return solve_yield(pr, 1e-9 - f, [&](double y) {
    auto p = odd_first(v, y);
    return p ? *p : NAN;
  });
}

template <bool Yield>
Num odd_last(std::span<const double> v) {
  const double s = std::trunc(v[0]), m = std::trunc(v[1]), last = std::trunc(v[2]);
  const double rate = v[3], fifth = v[4], redemption = v[5];
  const double frequency = std::trunc(v[6]), basis = v[7];
  if (!dates_ok(s, m, frequency, std::trunc(basis)) || s <= last || rate < 0 || fifth < 0 ||
      (Yield && fifth == 0) || redemption <= 0)
    return fail(CellError::Num);
  const double f = frequency;
  auto dlc = yearfrac(last, m, basis);
  if (!dlc) return dlc;
  auto dsc = yearfrac(s, m, basis);
  if (!dsc) return dsc;
  auto a = yearfrac(last, s, basis);
  if (!a) return a;
  const double c = 100 * rate / f, total = redemption + *dlc * f * c;
  if (!Yield) return total / (1 + *dsc * f * fifth / f) - c * *a * f;
  return f * (total / (fifth + c * *a * f) - 1) / (*dsc * f);
}

const double SEC_THREE[] = {0, 0, 0};
const double SEC_FOUR[] = {0, 0, 0, 0, 0};  // four arguments and the basis
const double SEC_SIX[] = {0, 0, 0, 0, 0, 0};
const double SEVEN[] = {0, 0, 0, 0, 0, 0, 0};
const double EIGHT[] = {0, 0, 0, 0, 0, 0, 0, 0};
const double NINE[] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
const double COUPON[] = {0, 0, 0, 0};
const double ACCRINT_DEFAULTS[] = {0, 0, 0, 0, 1000, 0, 0, 1};
const double ACCRINTM_DEFAULTS[] = {0, 0, 0, 1000, 0};

template <const auto& Defaults, Element F>
Val sec_with(Ctx& ctx, Args args) {
  return numeric(ctx, args, Defaults, F);
}

const functions::Spec SECURITIES_TABLE[] = {
    {"TBILLPRICE", sec_with<SEC_THREE, tbill<Bill::Price>>, 3, 3},
    {"TBILLYIELD", sec_with<SEC_THREE, tbill<Bill::Yield>>, 3, 3},
    {"TBILLEQ", sec_with<SEC_THREE, tbill<Bill::Eq>>, 3, 3},
    {"DISC", sec_with<SEC_FOUR, discounted<Discounted::Disc>>, 4, 5},
    {"INTRATE", sec_with<SEC_FOUR, discounted<Discounted::Intrate>>, 4, 5},
    {"RECEIVED", sec_with<SEC_FOUR, discounted<Discounted::Received>>, 4, 5},
    {"PRICEDISC", sec_with<SEC_FOUR, discounted<Discounted::PriceDisc>>, 4, 5},
    {"YIELDDISC", sec_with<SEC_FOUR, discounted<Discounted::Intrate>>, 4, 5},
    {"PRICEMAT", sec_with<SEC_SIX, at_maturity<false>>, 5, 6},
    {"YIELDMAT", sec_with<SEC_SIX, at_maturity<true>>, 5, 6},
    {"ACCRINT", sec_with<ACCRINT_DEFAULTS, accrint>, 6, 8},
    {"ACCRINTM", sec_with<ACCRINTM_DEFAULTS, accrintm>, 3, 5},
    {"COUPDAYBS", sec_with<COUPON, coupon<Coupon::DayBs>>, 3, 4},
    {"COUPDAYS", sec_with<COUPON, coupon<Coupon::Days>>, 3, 4},
    {"COUPDAYSNC", sec_with<COUPON, coupon<Coupon::DaysNc>>, 3, 4},
    {"COUPNCD", sec_with<COUPON, coupon<Coupon::Ncd>>, 3, 4},
    {"COUPNUM", sec_with<COUPON, coupon<Coupon::Num>>, 3, 4},
    {"COUPPCD", sec_with<COUPON, coupon<Coupon::Pcd>>, 3, 4},
    {"PRICE", sec_with<SEVEN, price>, 6, 7},
    {"YIELD", sec_with<SEVEN, yield>, 6, 7},
    {"ODDFPRICE", sec_with<NINE, oddfprice>, 8, 9},
    {"ODDFYIELD", sec_with<NINE, oddfyield>, 8, 9},
    {"ODDLPRICE", sec_with<EIGHT, odd_last<false>>, 7, 8},
    {"ODDLYIELD", sec_with<EIGHT, odd_last<true>>, 7, 8},
};

}  // namespace

std::span<const functions::Spec> securities_table() { return SECURITIES_TABLE; }

}  // namespace cellaro::kern::functions_more
