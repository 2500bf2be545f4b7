// Financial functions: payments, values, rates and periods of annuities.
#include <cmath>
#include <cstddef>

#include "functions/common.h"
#include "functions/num_internal.h"

namespace kern::functions {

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
    return (p - 1) * ((type * x + 1) * pmt) / x + pv * p + fv;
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

using Args = std::span<const Expr>;

Num err(CellError::Kind k) { return tl::unexpected(CellError(k)); }

Num pmt_of(std::span<const double> v) {
  const double rate = v[0], nper = v[1], pv = v[2], fv = v[3], type = v[4];
  if (rate == 0) return -(pv + fv) / nper;
  if (nper == 0) return err(CellError::Num);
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
    if (pmt == 0) return err(CellError::Num);
    return -(pv + fv) / pmt;
  }
  double q = pmt * (type * rate + 1);
  return std::log((q - fv * rate) / (pv * rate + q)) / std::log(1 + rate);
}

// The level payment P and the balance factor g of period k.
struct Split {
  double payment, balance;
};
Split split(std::span<const double> v) {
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
  return v[0] * split(v).balance;
}

Num ppmt_of(std::span<const double> v) {
  const double rate = v[0], nper = v[2], pv = v[3], fv = v[4];
  if (rate == 0) return -(fv + pv) / nper;
  Split s = split(v);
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

const Spec TABLE[] = {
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

std::span<const Spec> financial_table() { return TABLE; }

}  // namespace kern::functions
