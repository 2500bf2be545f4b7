// Cell values: construction, conversions, the order of values, General number texts and
// the written forms of the error kinds.
#include "cellaro/kern/value.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "value_internal.h"
#include "plattform/chars.h"

namespace cellaro::kern {
namespace {

struct ErrorForms {
  std::string_view en, de;
};
constexpr std::array<ErrorForms, CellError::COUNT> ERROR_FORMS{{
    {"#NULL!", "#NULL!"},
    {"#DIV/0!", "#DIV/0!"},
    {"#VALUE!", "#WERT!"},
    {"#REF!", "#BEZUG!"},
    {"#NAME?", "#NAME?"},
    {"#NUM!", "#ZAHL!"},
    {"#N/A", "#NV"},
    {"#SPILL!", "#\xC3\x9C" "BERLAUF!"},
    {"#CALC!", "#KALK!"},
    {"#CIRC!", "#ZIRKEL!"},
}};

}  // namespace

// ---- Error ---------------------------------------------------------------------------

std::string_view CellError::english() const noexcept { return ERROR_FORMS[kind < COUNT ? kind : 0].en; }
std::string_view CellError::german() const noexcept { return ERROR_FORMS[kind < COUNT ? kind : 0].de; }
std::string_view CellError::local() const noexcept {
  return lang() == Lang::De ? german() : english();
}

std::optional<CellError> CellError::parse(std::string_view t) {
  std::string up = plattform::to_upper(t);
  for (std::size_t k = 0; k < COUNT; ++k) {
    if (up == ERROR_FORMS[k].en || up == ERROR_FORMS[k].de) return CellError(static_cast<Kind>(k));
  }
  return std::nullopt;
}

std::span<const std::pair<std::string_view, CellError>> CellError::spellings() {
  static const auto list = [] {
    std::array<std::pair<std::string_view, CellError>, 2 * COUNT> v{};
    for (std::size_t k = 0; k < COUNT; ++k) {
      v[2 * k] = {ERROR_FORMS[k].en, CellError(static_cast<Kind>(k))};
      v[2 * k + 1] = {ERROR_FORMS[k].de, CellError(static_cast<Kind>(k))};
    }
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return v;
  }();
  return list;
}

// ---- Value ---------------------------------------------------------------------------

Value Value::number(double x) noexcept {
  Value v;
  v.kind_ = Kind::Number;
  v.num_ = x;
  return v;
}

Value Value::text(std::string s) { return text(Text(s)); }

Value Value::text(Text t) noexcept {
  Value v;
  v.kind_ = Kind::Text;
  new (&v.txt_) Text(std::move(t));
  return v;
}

Value Value::boolean(bool b) noexcept {
  Value v;
  v.kind_ = Kind::Bool;
  v.flag_ = b;
  return v;
}

Value Value::error(CellError e) noexcept {
  Value v;
  v.kind_ = Kind::Error;
  v.err_ = e;
  return v;
}

void Value::destroy() noexcept {
  if (kind_ == Kind::Text) txt_.~Text();
  kind_ = Kind::Empty;
  num_ = 0;
}

void Value::copy_from(const Value& o) noexcept {
  kind_ = o.kind_;
  switch (o.kind_) {
    case Kind::Empty: num_ = 0; break;
    case Kind::Number: num_ = o.num_; break;
    case Kind::Text: new (&txt_) Text(o.txt_); break;
    case Kind::Bool: flag_ = o.flag_; break;
    case Kind::Error: err_ = o.err_; break;
  }
}

void Value::move_from(Value&& o) noexcept {
  if (o.kind_ == Kind::Text) {
    kind_ = Kind::Text;
    new (&txt_) Text(std::move(o.txt_));
    o.destroy();
  } else {
    copy_from(o);
  }
}

Value::Value(const Value& o) noexcept { copy_from(o); }
Value::Value(Value&& o) noexcept { move_from(std::move(o)); }

Value& Value::operator=(const Value& o) noexcept {
  if (this != &o) {
    Value copy(o);
    destroy();
    move_from(std::move(copy));
  }
  return *this;
}

Value& Value::operator=(Value&& o) noexcept {
  if (this != &o) {
    destroy();
    move_from(std::move(o));
  }
  return *this;
}

Value::~Value() { destroy(); }

bool operator==(const Value& a, const Value& b) noexcept {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Empty: return true;
    case Value::Kind::Number: return a.num_ == b.num_;
    case Value::Kind::Text: return a.txt_ == b.txt_;
    case Value::Kind::Bool: return a.flag_ == b.flag_;
    case Value::Kind::Error: return a.err_.kind == b.err_.kind;
  }
  return false;
}

tl::expected<double, CellError> Value::as_number() const {
  switch (kind_) {
    case Kind::Empty: return 0.0;
    case Kind::Number: return num_;
    case Kind::Text:
      if (auto n = input::number(txt_.view())) return n->value;
      return tl::unexpected(CellError(CellError::Value));
    case Kind::Bool: return flag_ ? 1.0 : 0.0;
    case Kind::Error: return tl::unexpected(err_);
  }
  return tl::unexpected(CellError(CellError::Value));
}

Text Value::as_text() const {
  switch (kind_) {
    case Kind::Empty: return Text();
    case Kind::Number: return Text(value::general(num_, 15));
    case Kind::Text: return txt_;
    case Kind::Bool: return Text(value::bool_word(flag_));
    case Kind::Error: return Text(err_.local());
  }
  return Text();
}

tl::expected<bool, CellError> Value::as_bool() const {
  switch (kind_) {
    case Kind::Empty: return false;
    case Kind::Number: return num_ != 0;  // NaN gives TRUE, -0 FALSE
    case Kind::Text: {
      std::string up = plattform::to_upper(txt_.view());
      if (up == "TRUE" || up == "WAHR") return true;
      if (up == "FALSE" || up == "FALSCH") return false;
      return tl::unexpected(CellError(CellError::Value));
    }
    case Kind::Bool: return flag_;
    case Kind::Error: return tl::unexpected(err_);
  }
  return tl::unexpected(CellError(CellError::Value));
}

// ---- value:: -------------------------------------------------------------------------

namespace value {
namespace {

constexpr std::array<double, 16> POW10_TABLE = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

std::strong_ordering compare_numbers(double a, double b) {
  if (a == b) return std::strong_ordering::equal;
  // IEEE total order: flip the bits so that signed integer order matches.
  auto key = [](double x) {
    auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
  };
  return key(a) <=> key(b);
}

std::strong_ordering compare_texts(std::string_view a, std::string_view b) {
  if (text::is_ascii(a) && text::is_ascii(b)) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      auto x = static_cast<unsigned char>(a[i]);
      auto y = static_cast<unsigned char>(b[i]);
      if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
      if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
      if (x != y) return x <=> y;
    }
    return a.size() <=> b.size();
  }
  std::string la = plattform::to_lower(a);
  std::string lb = plattform::to_lower(b);
  int c = la.compare(lb);
  return c < 0 ? std::strong_ordering::less
               : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

int kind_class(Value::Kind k) {
  switch (k) {
    case Value::Kind::Empty:
    case Value::Kind::Number: return 0;
    case Value::Kind::Text: return 1;
    case Value::Kind::Bool: return 2;
    case Value::Kind::Error: return 3;
  }
  return 3;
}

// Empty against any value b.
std::strong_ordering empty_against(const Value& b) {
  switch (b.kind()) {
    case Value::Kind::Empty: return std::strong_ordering::equal;
    case Value::Kind::Number: return compare_numbers(0.0, b.num());
    case Value::Kind::Text:
      return b.str().empty() ? std::strong_ordering::equal : std::strong_ordering::less;
    case Value::Kind::Bool: return b.flag() ? std::strong_ordering::less : std::strong_ordering::equal;
    case Value::Kind::Error: return std::strong_ordering::less;
  }
  return std::strong_ordering::less;
}

std::strong_ordering reverse(std::strong_ordering o) { return 0 <=> o; }

}  // namespace

std::strong_ordering compare(const Value& a, const Value& b) {
  if (a.is_empty()) return empty_against(b);
  if (b.is_empty()) return reverse(empty_against(a));
  int ca = kind_class(a.kind()), cb = kind_class(b.kind());
  if (ca != cb) return ca <=> cb;
  switch (a.kind()) {
    case Value::Kind::Number: return compare_numbers(a.num(), b.num());
    case Value::Kind::Text: return compare_texts(a.str().view(), b.str().view());
    case Value::Kind::Bool: return a.flag() <=> b.flag();
    default: return std::strong_ordering::equal;  // errors are all alike
  }
}

namespace {

// x with p decimals, correctly rounded (exact ties to even), into buf. The scaled value
// is rounded directly when it is far enough from a tie for the one rounding of the
// product not to matter; the rest goes through the exact printer.
std::string_view fixed_text(double x, int p, char* buf) {
  const double ax = std::fabs(x);
  const double scaled = ax * POW10_TABLE[static_cast<std::size_t>(p)];
  if (scaled < 4503599627370496.0) {  // 2^52: whole numbers and halves are exact
    const auto fl = static_cast<std::uint64_t>(scaled);
    const double off = scaled - static_cast<double>(fl);
    // The product carries at most half an ulp of error, below scaled * 2^-53.
    if (std::fabs(off - 0.5) > scaled * 4.5e-16) {
      auto whole = off > 0.5 ? fl + 1 : fl;
      char* o = buf;
      if (x < 0) *o++ = '-';
      o = internal::write_scaled(static_cast<std::uint64_t>(whole), static_cast<std::size_t>(p), o);
      return {buf, static_cast<std::size_t>(o - buf)};
    }
  }
  auto r = std::to_chars(buf, buf + 400, x, std::chars_format::fixed, p);
  return {buf, static_cast<std::size_t>(r.ptr - buf)};
}

}  // namespace

std::string_view bool_word(bool b) noexcept {
  if (lang() == Lang::De) return b ? "WAHR" : "FALSCH";
  return b ? "TRUE" : "FALSE";
}

std::string general(double x, unsigned digits) {
  if (x == 0) return "0";
  if (!std::isfinite(x)) return std::string(CellError(CellError::Num).local());
  const std::int64_t d = digits;
  const std::int64_t e = internal::floor_log10(std::fabs(x));
  char buf[400];
  std::string out;
  if (e >= -10 && e <= 14 && e < d) {
    auto p = static_cast<int>(std::clamp<std::int64_t>(d - 1 - e, 0, 15));
    std::string_view s = fixed_text(x, p, buf);
    if (s.find('.') != std::string_view::npos) {
      while (s.back() == '0') s.remove_suffix(1);
      if (s.back() == '.') s.remove_suffix(1);
    }
    out.assign(s);
  } else {
    auto m = static_cast<int>(std::clamp<std::int64_t>(d - 1, 0, 14));
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, m);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t at = s.find('e');
    std::string_view mant = s.substr(0, at);
    std::string_view ex = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
    if (mant.find('.') != std::string_view::npos) {
      while (mant.back() == '0') mant.remove_suffix(1);
      if (mant.back() == '.') mant.remove_suffix(1);
    }
    if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
    int xv = 0;
    auto pr = std::from_chars(ex.data(), ex.data() + ex.size(), xv);
    if (pr.ec != std::errc() || pr.ptr != ex.data() + ex.size()) xv = 0;
    out.assign(mant);
    out += 'E';
    out += xv < 0 ? '-' : '+';
    unsigned ax = xv < 0 ? 0u - static_cast<unsigned>(xv) : static_cast<unsigned>(xv);
    if (ax < 10) out += '0';
    out += std::to_string(ax);
  }
  if (lang() != Lang::En) std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

std::vector<Value> repeat(const Value& v, std::size_t n) { return std::vector<Value>(n, v); }

std::vector<Value> slice(std::span<const Value> values) {
  return std::vector<Value>(values.begin(), values.end());
}

}  // namespace value

namespace internal {

namespace {

constexpr std::array<double, 23> POW10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The exponent of the exact decimal expansion, read from enough printed digits.
std::int64_t printed_exponent(double ax) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 30);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t at = s.find('e');
  int xv = 0;
  if (at != std::string_view::npos) {
    std::string_view ex = s.substr(at + 1);
    if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), xv);
  }
  return xv;
}

}  // namespace

std::int64_t floor_log10(double ax) {
  // Between 1 and 10^22 the powers of ten are exact doubles: compare with them.
  if (ax >= 1 && ax < 1e22) {
    int b = 0;
    std::frexp(ax, &b);
    auto e = static_cast<std::int64_t>((b - 1) * 0.30102999566398119521);  // may be one short
    if (ax >= POW10[static_cast<std::size_t>(e + 1)]) ++e;
    return e;
  }
  double l = std::log10(ax);
  // log10 rounds; near a power of ten read the exponent of the exact decimal expansion.
  if (std::fabs(l - std::nearbyint(l)) < 1e-9) return printed_exponent(ax);
  double f = std::floor(l);
  if (f >= 2147483647.0) return 2147483647;
  if (f <= -2147483648.0) return -2147483648LL;
  return static_cast<std::int64_t>(f);
}


char* write_scaled(std::uint64_t whole, std::size_t d, char* out) {
  char ibuf[24];
  auto r = std::to_chars(ibuf, ibuf + sizeof ibuf, whole);
  auto len = static_cast<std::size_t>(r.ptr - ibuf);
  if (len <= d) {
    *out++ = '0';
    if (d) *out++ = '.';
    for (std::size_t k = len; k < d; ++k) *out++ = '0';
    std::memcpy(out, ibuf, len);
    return out + len;
  }
  std::memcpy(out, ibuf, len - d);
  out += len - d;
  if (d) {
    *out++ = '.';
    std::memcpy(out, ibuf + len - d, d);
    out += d;
  }
  return out;
}

}  // namespace internal
}  // namespace cellaro::kern
