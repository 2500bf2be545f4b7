// Financial functions: payments, values, rates and periods of annuities, depreciation, rate
// conversions and cash flows at dates.
#include <cmath>
#include <cstddef>

#include "functions/common.h"
#include "functions/num_internal.h"
#include <algorithm>
#include <vector>

namespace cellaro::kern::functions {

Val fin(Ctx& ctx, std::span<const Expr> args, std::span<const double> defaults, FinFormula f) {
  double xs[8];
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    if (omitted(args, i)) {
      xs[i] = defaults[i];
      continue;
    }
    auto x = ctx.num(args[i]);
    if (!x) return x.error();
    xs[i] = *x;
  }
  return guarded(f(std::span<const double>(xs, defaults.size())));
}

Num rate(std::span<const double> xs) {
  const double nper = xs[0], pmt = xs[1], pv = xs[2], fv = xs[3], type = xs[4];
  auto balance = [&](double x) {
    if (std::fabs(x) < 1e-12) return nper * pmt + pv + fv;
    double p = std::pow(1 + x, nper);
    // (1 + x)^n - 1 from x itself: near 0 the difference p - 1 has lost its digits, and a
    // loan without interest ended in #NUM!.
    double grown = x > -1 ? std::expm1(nper * std::log1p(x)) : p - 1;
    return grown * ((type * x + 1) * pmt) / x + pv * p + fv;
  };
  double x = xs[5];
  for (int step = 0; step < 100; ++step) {
    double y = balance(x);
    double slope = (balance(x + 1e-7) - y) / 1e-7;
    if (slope == 0 || !std::isfinite(slope)) return tl::unexpected(CellError(CellError::Num));
    double next = x - y / slope;
    if (std::fabs(next - x) < 1e-10) return next;
    x = next;
  }
  return tl::unexpected(CellError(CellError::Num));
}

namespace {

Num pmt_of(std::span<const double> v) {
  const double rate = v[0], nper = v[1], pv = v[2], fv = v[3], type = v[4];
  if (rate == 0) return -(pv + fv) / nper;
  if (nper == 0) return fail(CellError::Num);
  double p = std::pow(1 + rate, nper);
  return -(pv * p + fv) * rate / ((p - 1) * (rate * type + 1));
}

Num fv_of(std::span<const double> v) {
  const double rate = v[0], nper = v[1], pmt = v[2], pv = v[3], type = v[4];
  if (rate == 0) return -(nper * pmt + pv);
  double p = std::pow(1 + rate, nper);
  return -((p - 1) * (pmt * (type * rate + 1)) / rate + pv * p);
}

Num pv_of(std::span<const double> v) {
  const double rate = v[0], nper = v[1], pmt = v[2], fv = v[3], type = v[4];
  if (rate == 0) return -(nper * pmt + fv);
  double p = std::pow(1 + rate, nper);
  return -(fv + pmt * (type * rate + 1) * (p - 1) / rate) / p;
}

Num nper_of(std::span<const double> v) {
  const double rate = v[0], pmt = v[1], pv = v[2], fv = v[3], type = v[4];
  if (rate == 0) {
    if (pmt == 0) return fail(CellError::Num);
    return -(pv + fv) / pmt;
  }
  double q = pmt * (type * rate + 1);
  return std::log((q - fv * rate) / (pv * rate + q)) / std::log(1 + rate);
}

// The level payment P and the balance factor g of period k.
struct Split {
  double payment, balance;
};
Split split_flows(std::span<const double> v) {
  const double rate = v[0], k = v[1], nper = v[2], pv = v[3], fv = v[4], type = v[5];
  double b = 1 + rate, bn = std::pow(b, nper);
  double p = -(bn * pv + fv) * rate / ((bn - 1) * (rate * type + 1));
  double g;
  if (k != 1 && type <= 0) {
    double bk = std::pow(b, k - 1);
    g = -((bk - 1) * p / rate + pv * bk);
  } else if (k != 1) {
    double bk = std::pow(b, k - 2);
    g = -((bk - 1) * (b * p) / rate + pv * bk) - p;
  } else {
    g = type > 0 ? 0 : -pv;
  }
  return {p, g};
}

Num ipmt_of(std::span<const double> v) {
  if (v[0] == 0) return 0.0;
  return v[0] * split_flows(v).balance;
}

Num ppmt_of(std::span<const double> v) {
  const double rate = v[0], nper = v[2], pv = v[3], fv = v[4];
  if (rate == 0) return -(fv + pv) / nper;
  Split s = split_flows(v);
  return s.payment - rate * s.balance;
}

constexpr double FIVE[] = {0, 0, 0, 0, 0};
constexpr double SIX[] = {0, 0, 0, 0, 0, 0};
constexpr double RATE_DEFAULTS[] = {0, 0, 0, 0, 0, 0.1};

Val pmt(Ctx& ctx, Args args) { return fin(ctx, args, FIVE, pmt_of); }
Val fv(Ctx& ctx, Args args) { return fin(ctx, args, FIVE, fv_of); }
Val pv(Ctx& ctx, Args args) { return fin(ctx, args, FIVE, pv_of); }
Val nper(Ctx& ctx, Args args) { return fin(ctx, args, FIVE, nper_of); }
Val rate_fn(Ctx& ctx, Args args) { return fin(ctx, args, RATE_DEFAULTS, rate); }
Val ipmt(Ctx& ctx, Args args) { return fin(ctx, args, SIX, ipmt_of); }
Val ppmt(Ctx& ctx, Args args) { return fin(ctx, args, SIX, ppmt_of); }

// The powers of 1 + rate formed by repeated multiplication, one factor per period.
Val npv(Ctx& ctx, Args args) {
  auto r = ctx.num(args[0]);
  if (!r) return r.error();
  auto flows = ctx.numbers(args.subspan(1));
  if (!flows) return flows.error();
  double sum = 0, base = 1 + *r, p = 1;
  for (double v : *flows) {
    p *= base;
    sum += v / p;
  }
  return guarded(sum);
}

Val irr(Ctx& ctx, Args args) {
  double r = 0.1;
  if (!omitted(args, 1)) {
    auto g = ctx.num(args[1]);
    if (g) r = *g;
  }
  auto flows = nums_of(ctx, args[0]);
  if (!flows) return flows.error();
  if (flows->empty()) return CellError::Num;
  for (int step = 0; step < 100; ++step) {
    double base = 1 + r, f = 0, d = 0, p = 1;
    for (std::size_t i = 0; i < flows->size(); ++i) {
      double v = (*flows)[i];
      f += v / p;
      p *= base;
      d += -static_cast<double>(i) * v / p;
    }
    if (d == 0) return CellError::Num;
    double next = r - f / d;
    if (std::fabs(next - r) < 1e-10) return guarded(next);
    r = next;
  }
  return CellError::Num;
}

const Spec FINANCIAL_TABLE[] = {
    {"PMT", pmt, 3, 5},
    {"FV", fv, 3, 5},
    {"PV", pv, 3, 5},
    {"NPER", nper, 3, 5},
    {"RATE", rate_fn, 3, 6},
    {"IPMT", ipmt, 4, 6},
    {"PPMT", ppmt, 4, 6},
    {"NPV", npv, 2, OPEN},
    {"IRR", irr, 1, 2},
};

}  // namespace

std::span<const Spec> financial_table() { return FINANCIAL_TABLE; }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// ---- Depreciation, rate conversions, cumulative loan sums, fractional prices and cash
// flows at dates; the securities are in securities.cpp.

namespace {

// ---- Depreciation -----------------------------------------------------------------------------

Num sln(std::span<const double> v) {
  const double cost = v[0], salvage = v[1], life = v[2];
  if (life == 0) return fail(CellError::Div0);
  return (cost - salvage) / life;
}

Num syd(std::span<const double> v) {
  const double cost = v[0], salvage = v[1], life = v[2], per = v[3];
  if (per > life || life <= 0 || per <= 0) return fail(CellError::Num);
  return (cost - salvage) * (life - per + 1) * 2 / ((life + 1) * life);
}

Num db(std::span<const double> v) {
  const double cost = v[0], salvage = v[1], life = v[2];
  const double period = std::trunc(v[3]), month = std::trunc(v[4]);
  double last = std::min(1000000.0, month < 12 ? life + 1 : life);
  if (cost <= 0 || salvage < 0 || life <= 0 || period < 1 || period > last || month < 1 ||
      month > 12)
    return fail(CellError::Num);
  double x = (1 - std::pow(salvage / cost, 1 / life)) * 1000;
  x += std::copysign(functions::tolerance(x), x);
  const double rate = round_half_away(x) / 1000;
  double amount = cost * rate * month / 12, total = amount;
  for (double p = 2; p <= period; ++p) {
    amount = (cost - total) * rate;
    if (p == life + 1) amount *= (12 - month) / 12;
    total += amount;
  }
  return amount;
}

Num ddb(std::span<const double> v) {
  const double cost = v[0], salvage = v[1], life = v[2], period = v[3], factor = v[4];
  if (life < period || cost < 0 || salvage < 0 || life <= 0 || period <= 0 || factor <= 0)
    return fail(CellError::Num);
  double k = 1 - std::min(factor / life, 1.0);
  double r = cost * std::pow(k, period - 1) - std::max(salvage, cost * std::pow(k, period));
  return std::max(r, 0.0);
}

Num vdb(std::span<const double> v) {
  const double cost = v[0], salvage = v[1], life = v[2], start = v[3], end = v[4];
  const double factor = v[5];
  const bool no_switch = v[6] != 0;
  if (end > std::min(life, 1000000.0) || cost < 0 || salvage < 0 || life <= 0 || start < 0 ||
      end < start || factor <= 0)
    return fail(CellError::Num);
  auto n = static_cast<std::size_t>(std::ceil(end));
  std::vector<double> total(n + 1, 0.0);
  double value = cost, rate = std::min(factor / life, 1.0), line = 0;
  bool switched = false;
  for (std::size_t i = 0; i < n; ++i) {
    double d = std::max(0.0, std::min(rate * value, value - salvage)), amount = d;
    if (!no_switch) {
      if (!switched) {
        double s = (value - salvage) / (life - static_cast<double>(i));
        if (s > d) {
          switched = true;
          line = s;
        }
      }
      if (switched) amount = line;
    }
    total[i + 1] = total[i] + amount;
    value -= amount;
  }
  auto upto = [&](double x) {
    auto k = static_cast<std::size_t>(std::min(static_cast<double>(n), std::floor(x)));
    double r = total[k];
    if (k < n) r += (total[k + 1] - total[k]) * (x - static_cast<double>(k));
    return r;
  };
  return upto(end) - upto(start);
}

template <bool Degressive>
Num amortisation(std::span<const double> v) {
  const double cost = v[0], purchased = v[1], first_period = v[2], salvage = v[3];
  const double period = std::trunc(v[4]), rate = v[5], basis = v[6];
  if (cost < salvage || cost < 0 || salvage < 0 || period < 0 || rate <= 0)
    return fail(CellError::Num);
  auto yf = yearfrac(purchased, first_period, basis);
  if (!yf) return yf;
  if (!Degressive) {
    double full = rate * cost, first = *yf * full;
    if (period == 0) return std::min(first, cost - salvage);
    double remaining = cost - salvage - first - (period - 1) * full;
    return std::max(std::min(full, remaining), 0.0);
  }
  double life = 1 / rate;
  double coefficient = life < 3 ? 1 : life < 5 ? 1.5 : life <= 6 ? 2 : 2.5;
  double r = rate * coefficient;
  double first = round_half_away(*yf * r * cost);
  if (period == 0) return first;
  double value = cost - first, rest = value - salvage, amount = 0;
  for (double i = 1; i <= period; ++i) {
    // A tiny rate on a huge cost would walk for ages; no real schedule runs this long.
    if (i > 1000000) return fail(CellError::Num);
    amount = round_half_away(r * value);
    rest -= amount;
    if (rest < 0) return i == period ? round_half_away(value * 0.5) : 0.0;
    if (amount == 0) return 0.0;  // nothing more is ever written off
    value -= amount;
  }
  return amount;
}

// ---- Rates, durations and fractional prices ------------------------------------------------

Num effect(std::span<const double> v) {
  double n = std::trunc(v[1]);
  if (v[0] <= 0 || n < 1) return fail(CellError::Num);
  return std::pow(1 + v[0] / n, n) - 1;
}

Num nominal(std::span<const double> v) {
  double n = std::trunc(v[1]);
  if (v[0] <= 0 || n < 1) return fail(CellError::Num);
  return (std::pow(1 + v[0], 1 / n) - 1) * n;
}

Num pduration(std::span<const double> v) {
  if (v[0] <= 0 || v[1] <= 0 || v[2] <= 0) return fail(CellError::Num);
  return (std::log(v[2]) - std::log(v[1])) / std::log1p(v[0]);
}

Num rri(std::span<const double> v) {
  if (v[0] <= 0) return fail(CellError::Num);
  return std::pow(v[2] / v[1], 1 / v[0]) - 1;
}

Num ispmt(std::span<const double> v) {
  const double rate = v[0], per = v[1], nper = v[2], pv = v[3];
  if (nper == 0) return fail(CellError::Div0);
  return pv * rate * (per / nper - 1);
}

template <bool ToDecimal>
Num fractional_dollar(std::span<const double> v) {
  double f = std::trunc(v[1]);
  if (f < 0) return fail(CellError::Num);
  if (f == 0) return fail(CellError::Div0);
  double whole = std::trunc(v[0]), scale = std::pow(10.0, std::ceil(std::log10(f)));
  return ToDecimal ? whole + (v[0] - whole) * scale / f : whole + (v[0] - whole) * f / scale;
}

template <bool Principal>
Num cumulated(std::span<const double> v) {
  const double rate = v[0], pv = v[2], type = v[5];
  const double nper = std::trunc(v[1]), start = std::trunc(v[3]), end = std::trunc(v[4]);
  if (end - start > 1000000 || end > nper) return fail(CellError::Num);
  if (rate <= 0 || nper <= 0 || pv <= 0 || start < 1 || start > end || (type != 0 && type != 1))
    return fail(CellError::Num);
  const double p = std::pow(1 + rate, nper);
  const double pmt = -pv * rate * p / ((p - 1) * (1 + rate * type));
  const double step = type == 0 ? pmt : pmt * (1 + rate);
  auto balance = [&](double j) {
    double g = std::pow(1 + rate, j);
    return -((g - 1) * step / rate + pv * g);
  };
  auto interest = [&](double k) {
    if (type == 0) return k == 1 ? -pv * rate : rate * balance(k - 1);
    return k == 1 ? 0.0 : rate * (balance(k - 2) - pmt);
  };
  double sum = 0;
  for (double k = start; k <= end; ++k) sum += Principal ? pmt - interest(k) : interest(k);
  return sum;
}

const double TWO[] = {0, 0};
const double THREE[] = {0, 0, 0};
const double FOUR[] = {0, 0, 0, 0};
const double DB_DEFAULTS[] = {0, 0, 0, 0, 12};
const double DDB_DEFAULTS[] = {0, 0, 0, 0, 2};
const double VDB_DEFAULTS[] = {0, 0, 0, 0, 0, 2, 0};
const double AMOR_DEFAULTS[] = {0, 0, 0, 0, 0, 0, 0};

template <const auto& Defaults, Element F>
Val fin_with(Ctx& ctx, Args args) {
  return numeric(ctx, args, Defaults, F);
}

// ---- Cash-flow lists ---------------------------------------------------------------------------

Val fvschedule(Ctx& ctx, Args args) {
  auto principal = ctx.num(args[0]);
  double product = 1;
  auto e = ctx.each_number(args.subspan(1, 1), false, [&](double r) { product *= 1 + r; });
  if (e) return *e;
  if (!principal) return principal.error();
  return functions::guarded(*principal * product);
}

Val mirr(Ctx& ctx, Args args) {
  auto values = ctx.numbers(args.first(1));
  if (!values) return values.error();
  auto finance = ctx.num(args[1]);
  if (!finance) return finance.error();
  auto reinvest = ctx.num(args[2]);
  if (!reinvest) return reinvest.error();
  const auto n = static_cast<double>(values->size());
  if (values->empty()) return CellError::Div0;
  double pos = 0, neg = 0;
  for (std::size_t i = 0; i < values->size(); ++i) {
    double v = (*values)[i];
    auto e = static_cast<int>(i + 1);
    pos += std::max(v, 0.0) / std::pow(1 + *reinvest, e);
    neg += std::min(v, 0.0) / std::pow(1 + *finance, e);
  }
  if (pos == 0 || neg == 0) return CellError::Div0;
  return functions::guarded(
      std::pow(-pos * std::pow(1 + *reinvest, n) / (neg * (1 + *finance)), 1 / (n - 1)) - 1);
}

struct Flows {
  std::vector<double> values, years;
};

// A list of plain numbers from an array: an error element is returned, anything else that
// is not a number gives #VALUE!.
tl::expected<std::vector<double>, CellError> plain_numbers(const Array& a) {
  std::vector<double> out;
  out.reserve(a.size());
  for (const Value& v : a.values) {
    if (v.is_error()) return tl::unexpected(v.err());
    if (!v.is_number()) return tl::unexpected(CellError(CellError::Value));
    out.push_back(v.num());
  }
  return out;
}

tl::expected<Flows, CellError> flows(Ctx& ctx, const Expr& values_arg, const Expr& dates_arg) {
  ArrayRef values = ctx.to_array(ctx.eval(values_arg));
  ArrayRef dates = ctx.to_array(ctx.eval(dates_arg));
  if (values->size() == 0 || values->size() != dates->size())
    return tl::unexpected(CellError(CellError::Num));
  auto v = plain_numbers(*values);
  if (!v) return tl::unexpected(v.error());
  auto d = plain_numbers(*dates);
  if (!d) return tl::unexpected(d.error());
  Flows f{std::move(*v), {}};
  double first = std::floor(d->front());
  for (double day : *d) {
    day = std::floor(day);
    if (day < first) return tl::unexpected(CellError(CellError::Num));
    f.years.push_back((day - first) / 365);
  }
  return f;
}

Val xnpv(Ctx& ctx, Args args) {
  auto rate = ctx.num(args[0]);
  auto f = flows(ctx, args[1], args[2]);
  if (!f) return f.error();
  if (!rate) return rate.error();
  if (*rate <= -1) return CellError::Num;
  double sum = 0;
  for (std::size_t i = 0; i < f->values.size(); ++i)
    sum += f->values[i] / std::pow(1 + *rate, f->years[i]);
  return functions::guarded(sum);
}

Val xirr(Ctx& ctx, Args args) {
  auto f = flows(ctx, args[0], args[1]);
  if (!f) return f.error();
  bool up = std::any_of(f->values.begin(), f->values.end(), [](double v) { return v > 0; });
  bool down = std::any_of(f->values.begin(), f->values.end(), [](double v) { return v < 0; });
  if (!up || !down) return CellError::Num;
  double r = 0.1;
  if (!functions::omitted(args, 2)) {
    auto g = ctx.num(args[2]);
    if (!g) return g.error();
    r = *g;
  }
  for (int step = 0; step < 100; ++step) {
    double value = 0, slope = 0;
    for (std::size_t i = 0; i < f->values.size(); ++i) {
      double t = f->years[i], v = f->values[i];
      value += v / std::pow(1 + r, t);
      slope += -t * v / std::pow(1 + r, t + 1);
    }
    double next = r - value / slope;
    if (next <= -1) next = (r - 1) / 2;
    if (std::fabs(next - r) < 1e-12) return functions::guarded(next);
    r = next;
  }
  return CellError::Num;
}

const Spec FINANCIAL_MORE_TABLE[] = {
    {"SLN", fin_with<THREE, sln>, 3, 3},
    {"SYD", fin_with<FOUR, syd>, 4, 4},
    {"DB", fin_with<DB_DEFAULTS, db>, 4, 5},
    {"DDB", fin_with<DDB_DEFAULTS, ddb>, 4, 5},
    {"VDB", fin_with<VDB_DEFAULTS, vdb>, 5, 7},
    {"AMORLINC", fin_with<AMOR_DEFAULTS, amortisation<false>>, 6, 7},
    {"AMORDEGRC", fin_with<AMOR_DEFAULTS, amortisation<true>>, 6, 7},
    {"EFFECT", fin_with<TWO, effect>, 2, 2},
    {"NOMINAL", fin_with<TWO, nominal>, 2, 2},
    {"PDURATION", fin_with<THREE, pduration>, 3, 3},
    {"RRI", fin_with<THREE, rri>, 3, 3},
    {"ISPMT", fin_with<FOUR, ispmt>, 4, 4},
    {"CUMIPMT", fin_with<SIX, cumulated<false>>, 6, 6},
    {"CUMPRINC", fin_with<SIX, cumulated<true>>, 6, 6},
    {"DOLLARDE", fin_with<TWO, fractional_dollar<true>>, 2, 2},
    {"DOLLARFR", fin_with<TWO, fractional_dollar<false>>, 2, 2},
    {"FVSCHEDULE", fvschedule, 2, 2},
    {"MIRR", mirr, 3, 3},
    {"XNPV", xnpv, 3, 3},
    {"XIRR", xirr, 2, 3},
};

}  // namespace

std::span<const Spec> financial_table() { return FINANCIAL_MORE_TABLE; }

}  // namespace cellaro::kern::functions_more
