// Complex numbers written as texts ("3+4i", "-2.5j"): their reading and writing, a small
// arithmetic type and the IM… functions built on them.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {

struct Cx {
  double re = 0, im = 0;
};

Cx cx_plus(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
Cx cx_minus(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
Cx times(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im}; }
Cx over(Cx a, Cx b) {
  double d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
double modulus(Cx z) { return std::hypot(z.re, z.im); }
Cx cx_exp(Cx z) { return {std::exp(z.re) * std::cos(z.im), std::exp(z.re) * std::sin(z.im)}; }
Cx cx_ln(Cx z) { return {std::log(modulus(z)), std::atan2(z.im, z.re)}; }
Cx cx_sin(Cx z) { return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)}; }
Cx cx_cos(Cx z) { return {std::cos(z.re) * std::cosh(z.im), -std::sin(z.re) * std::sinh(z.im)}; }
Cx cx_sinh(Cx z) { return {std::sinh(z.re) * std::cos(z.im), std::cosh(z.re) * std::sin(z.im)}; }
Cx cx_cosh(Cx z) { return {std::cosh(z.re) * std::cos(z.im), std::sinh(z.re) * std::sin(z.im)}; }

// A read complex value; suffix 0 when it came without one.
struct Parsed {
  Cx z;
  char suffix = 0;
};
using CxRead = tl::expected<Parsed, CellError>;

// A plain decimal number: sign, digits with an optional point, optional exponent.
tl::expected<double, CellError> cx_number_text(std::string_view s) {
  if (s.empty()) return tl::unexpected(CellError(CellError::Num));
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return tl::unexpected(CellError(CellError::Num));
  std::string_view body = s;
  if (body.front() == '+') {
    body.remove_prefix(1);
    if (body.empty() || body.front() == '-') return tl::unexpected(CellError(CellError::Num));
  }
  double x = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), x);
  if (ec != std::errc() || end != body.data() + body.size())
    return tl::unexpected(CellError(CellError::Num));
  return x;
}

CxRead complex(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Number: return Parsed{{v.num(), 0}, 0};
    case Value::Kind::Empty: return Parsed{};
    case Value::Kind::Bool: return tl::unexpected(CellError(CellError::Value));
    case Value::Kind::Error: return tl::unexpected(v.err());
    case Value::Kind::Text: break;
  }
  std::string s(v.str().view());
  for (char& c : s)
    if (c == ',') c = '.';
  if (s.empty() || (s.back() != 'i' && s.back() != 'j')) {
    auto re = cx_number_text(s);
    if (!re) return tl::unexpected(re.error());
    return Parsed{{*re, 0}, 0};
  }
  char suffix = s.back();
  if (s.size() == 1) return Parsed{{0, 1}, suffix};
  std::string_view body(s.data(), s.size() - 1);
  std::size_t p = 0;
  for (std::size_t i = body.size() - 1; i >= 1; --i) {
    if ((body[i] == '+' || body[i] == '-') && body[i - 1] != 'e' && body[i - 1] != 'E') {
      p = i;
      break;
    }
  }
  double re = 0;
  std::string_view imag = body;
  if (p > 0) {
    auto r = cx_number_text(body.substr(0, p));
    if (!r) return tl::unexpected(r.error());
    re = *r;
    imag = body.substr(p);
  }
  double im = 0;
  if (imag == "+") {
    im = 1;
  } else if (imag == "-") {
    im = -1;
  } else {
    auto i = cx_number_text(imag);
    if (!i) return tl::unexpected(i.error());
    im = *i;
  }
  return Parsed{{re, im}, suffix};
}

Value complex_text(char suffix, Cx z) {
  if (!std::isfinite(z.re) || !std::isfinite(z.im)) return Value::error(CellError::Num);
  double re = z.re + 0.0, im = z.im + 0.0;  // no "-0"
  if (im == 0) return Value::text(value::general(re, 15));
  std::string imag = im == 1 ? "" : im == -1 ? "-" : value::general(im, 15);
  imag += suffix;
  if (re == 0) return Value::text(std::move(imag));
  return Value::text(value::general(re, 15) + (im > 0 ? "+" : "") + imag);
}

char suffix_or_i(char s) { return s ? s : 'i'; }

// ---- Element functions --------------------------------------------------------------------

using CxOp = tl::expected<Cx, CellError> (*)(Cx);
using RealOp = tl::expected<double, CellError> (*)(Cx);
using Cx2 = Cx (*)(Cx, Cx);

template <CxOp Op>
Val im1(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto z = complex(xs[0]);
    if (!z) return Value::error(z.error());
    auto r = Op(z->z);
    if (!r) return Value::error(r.error());
    return complex_text(suffix_or_i(z->suffix), *r);
  });
}

template <RealOp Op>
Val im_real(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto z = complex(xs[0]);
    if (!z) return Value::error(z.error());
    return functions::guarded(Op(z->z));
  });
}

template <Cx2 Op>
Val im2(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto a = complex(xs[0]);
    if (!a) return Value::error(a.error());
    auto b = complex(xs[1]);
    if (!b) return Value::error(b.error());
    if (a->suffix && b->suffix && a->suffix != b->suffix) return Value::error(CellError::Value);
    char s = a->suffix ? a->suffix : suffix_or_i(b->suffix);
    return complex_text(s, Op(a->z, b->z));
  });
}

Value complex_of(std::span<const Value> xs) {
  char suffix = 'i';
  if (xs.size() > 2 && !xs[2].is_empty()) {
    if (xs[2].is_error()) return xs[2];
    Text t = xs[2].as_text();
    if (t.view() == "j") suffix = 'j';
    else if (!t.view().empty() && t.view() != "i") return Value::error(CellError::Value);
  }
  auto re = xs[0].as_number();
  if (!re) return Value::error(re.error());
  auto im = xs[1].as_number();
  if (!im) return Value::error(im.error());
  return complex_text(suffix, {*re, *im});
}

Val complex_fn(Ctx& ctx, Args args) { return ctx.lift(args, complex_of); }

Value impower_of(std::span<const Value> xs) {
  auto z = complex(xs[0]);
  if (!z) return Value::error(z.error());
  auto n = xs[1].as_number();
  if (!n) return Value::error(n.error());
  char s = suffix_or_i(z->suffix);
  double r = modulus(z->z);
  if (r == 0) return *n > 0 ? complex_text(s, {}) : Value::error(CellError::Num);
  double theta = std::atan2(z->z.im, z->z.re), m = std::pow(r, *n);
  return complex_text(s, {m * std::cos(*n * theta), m * std::sin(*n * theta)});
}

Val impower(Ctx& ctx, Args args) { return ctx.lift(args, impower_of); }

template <Cx2 Op, int Start>
Val im_all(Ctx& ctx, Args args) {
  Cx acc{Start, 0};
  char suffix = 0;
  bool mixed = false;
  for (const Expr& a : args) {
    ArrayRef arr = ctx.to_array(ctx.eval(a));
    for (const Value& v : arr->values) {
      if (v.is_empty()) continue;
      auto z = complex(v);
      if (!z) return z.error();
      if (z->suffix) {
        if (!suffix) suffix = z->suffix;
        else if (z->suffix != suffix) mixed = true;
      }
      acc = Op(acc, z->z);
    }
  }
  if (mixed) return CellError::Value;
  return complex_text(suffix_or_i(suffix), acc);
}

// ---- Operations -------------------------------------------------------------------------------

using CxR = tl::expected<Cx, CellError>;
using CxReal = tl::expected<double, CellError>;

CxReal real_part(Cx z) { return z.re; }
CxReal imag_part(Cx z) { return z.im; }
CxReal abs_of(Cx z) { return modulus(z); }
CxReal argument(Cx z) {
  if (modulus(z) == 0) return tl::unexpected(CellError(CellError::Div0));
  return std::atan2(z.im, z.re);
}
CxR conjugate(Cx z) { return Cx{z.re, -z.im}; }
CxR exp_of(Cx z) { return cx_exp(z); }
CxR ln_of(Cx z) { return cx_ln(z); }
CxR log10_of(Cx z) {
  Cx l = cx_ln(z);
  return Cx{l.re * 0.43429448190325176, l.im * 0.43429448190325176};
}
CxR log2_of(Cx z) {
  Cx l = cx_ln(z);
  return Cx{l.re * 1.4426950408889634, l.im * 1.4426950408889634};
}
CxR sqrt_of(Cx z) {
  double r = modulus(z);
  if (r == 0) return Cx{};
  double t = std::atan2(z.im, z.re), m = std::sqrt(r);
  return Cx{m * std::cos(t / 2), m * std::sin(t / 2)};
}
CxR sin_of(Cx z) { return cx_sin(z); }
CxR cos_of(Cx z) { return cx_cos(z); }
CxR tan_of(Cx z) { return over(cx_sin(z), cx_cos(z)); }
CxR cot_of(Cx z) { return over(cx_cos(z), cx_sin(z)); }
CxR sec_of(Cx z) { return over({1, 0}, cx_cos(z)); }
CxR csc_of(Cx z) { return over({1, 0}, cx_sin(z)); }
CxR sinh_of(Cx z) { return cx_sinh(z); }
CxR cosh_of(Cx z) { return cx_cosh(z); }
CxR sech_of(Cx z) { return over({1, 0}, cx_cosh(z)); }
CxR csch_of(Cx z) { return over({1, 0}, cx_sinh(z)); }

const functions::Spec COMPLEX_TABLE[] = {
    {"COMPLEX", complex_fn, 2, 3},
    {"IMREAL", im_real<real_part>, 1, 1},
    {"IMAGINARY", im_real<imag_part>, 1, 1},
    {"IMABS", im_real<abs_of>, 1, 1},
    {"IMARGUMENT", im_real<argument>, 1, 1},
    {"IMCONJUGATE", im1<conjugate>, 1, 1},
    {"IMEXP", im1<exp_of>, 1, 1},
    {"IMLN", im1<ln_of>, 1, 1},
    {"IMLOG10", im1<log10_of>, 1, 1},
    {"IMLOG2", im1<log2_of>, 1, 1},
    {"IMSQRT", im1<sqrt_of>, 1, 1},
    {"IMSIN", im1<sin_of>, 1, 1},
    {"IMCOS", im1<cos_of>, 1, 1},
    {"IMTAN", im1<tan_of>, 1, 1},
    {"IMCOT", im1<cot_of>, 1, 1},
    {"IMSEC", im1<sec_of>, 1, 1},
    {"IMCSC", im1<csc_of>, 1, 1},
    {"IMSINH", im1<sinh_of>, 1, 1},
    {"IMCOSH", im1<cosh_of>, 1, 1},
    {"IMSECH", im1<sech_of>, 1, 1},
    {"IMCSCH", im1<csch_of>, 1, 1},
    {"IMSUB", im2<cx_minus>, 2, 2},
    {"IMDIV", im2<over>, 2, 2},
    {"IMPOWER", impower, 2, 2},
    {"IMSUM", im_all<cx_plus, 0>, 1, functions::OPEN},
    {"IMPRODUCT", im_all<times, 1>, 1, functions::OPEN},
};

}  // namespace

std::span<const functions::Spec> complex_table() { return COMPLEX_TABLE; }

}  // namespace cellaro::kern::functions_more
