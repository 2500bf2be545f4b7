// Rendering values through number-format codes: choosing the section, digits with
// grouping, scaling and exponents, dates and times, and the day-number arithmetic of the
// 1900 date system.
#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "cellaro/kern/text.h"
#include "plattform/local_time.h"
#include "numfmt_internal.h"
#include "value_internal.h"

namespace cellaro::kern::numfmt {
namespace {

constexpr double FIRST_UNSHOWN_DAY = 2958466;  // 1 January 10000

Civil civil_of_day(std::int64_t n);  // a whole day number, within the 32-bit year range

constexpr std::array<double, 23> POW10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double pow10(std::int64_t n) {
  if (n >= 0 && n < 23) return POW10[static_cast<std::size_t>(n)];
  return std::pow(10.0, static_cast<double>(n));
}

// x / 10^n in at most two steps, so that neither power over- or underflows on its own.
double div_pow10(double x, std::int64_t n) {
  if (x == 0) return x;
  if (n >= -22 && n <= 22) return n >= 0 ? x / pow10(n) : x * pow10(-n);
  std::int64_t h = n / 2;
  return x / std::pow(10.0, static_cast<double>(h)) / std::pow(10.0, static_cast<double>(n - h));
}

void append_uint(std::string& out, std::uint64_t v, std::size_t min_digits) {
  if (v < 100 && min_digits <= 2) {  // days, months, hours, minutes, seconds
    if (v >= 10 || min_digits == 2) out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
    return;
  }
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  auto len = static_cast<std::size_t>(r.ptr - buf);
  if (len < min_digits) out.append(min_digits - len, '0');
  out.append(buf, len);
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Rounds |y| to d decimals, half away from zero after a nudge of 4 epsilons so that
// 1.005 (stored as 1.00499...) still gives 1.01. When the rounding applies, `whole` is
// the rounded value times 10^d, whose decimal digits are the digits to show.
struct Rounded {
  double value;
  std::optional<std::uint64_t> whole;
};
Rounded round_places(double ay, std::uint32_t d) {
  const double p = pow10(d);
  double prod = ay * p;
  if (!(prod < 1e15)) return {ay, std::nullopt};
  prod += 4 * DBL_EPSILON * prod;
  const auto r = static_cast<std::uint64_t>(prod + 0.5);  // exact below 2^52: half away from zero
  return {static_cast<double>(r) / p, r};
}

// Fixed digits of a non-negative number with exactly d decimals, correctly rounded.
void fixed_digits(double ay, std::uint32_t d, std::string& out) {
  char small[512];
  if (d + 330 <= sizeof small) {
    auto r = std::to_chars(small, small + sizeof small, ay, std::chars_format::fixed, static_cast<int>(d));
    out.assign(small, static_cast<std::size_t>(r.ptr - small));
    return;
  }
  out.resize(d + 330);
  auto r = std::to_chars(out.data(), out.data() + out.size(), ay, std::chars_format::fixed, static_cast<int>(d));
  out.resize(static_cast<std::size_t>(r.ptr - out.data()));
}

bool test(const Condition& c, double x) {
  const std::string& o = c.op;
  if (o == ">") return x > c.value;
  if (o == "<") return x < c.value;
  if (o == ">=") return x >= c.value;
  if (o == "<=") return x <= c.value;
  if (o == "<>") return x != c.value;
  return x == c.value;
}

bool has_digit(const Section& s) {
  return std::any_of(s.toks.begin(), s.toks.end(), [](const Tok& t) { return t.kind == Tok::Kind::Digit; });
}

std::string date_text(const Section& sec, double x, Lang lg) {
  if (std::isnan(x) || x < 0 || x >= FIRST_UNSHOWN_DAY) return "########";
  std::uint32_t f = 0;
  bool ampm = false;
  bool found_fraction = false;
  for (const Tok& t : sec.toks) {
    if (t.kind != Tok::Kind::Part) continue;
    if (t.part == DatePart::Fraction && !found_fraction) {
      f = t.len;
      found_fraction = true;
    }
    if (t.part == DatePart::AmPm) ampm = true;
  }
  // Past six places the digits are noise of the binary fraction: shown as zeros.
  const std::uint32_t fe = std::min<std::uint32_t>(f, 6);
  const auto unit = static_cast<std::int64_t>(pow10(fe));
  const double scaled = x * 86400.0 * static_cast<double>(unit);
  // Half away from zero; x is not negative here, and below 2^52 adding a half is exact.
  const auto t = scaled < 4503599627370496.0 ? static_cast<std::int64_t>(scaled + 0.5)
                                              : static_cast<std::int64_t>(std::round(scaled));
  std::int64_t D, s, g;
  if (unit == 1) {  // the usual case: constant divisors
    D = t / 86400;
    s = t - D * 86400;
    g = 0;
  } else {
    const std::int64_t per_day = 86400 * unit;
    D = t / per_day;
    const std::int64_t r = t - D * per_day;
    s = r / unit;
    g = r % unit;
  }
  const std::int64_t h = s / 3600, minute = (s / 60) % 60, second = s % 60;
  const Civil c = civil_of_day(D);
  const std::uint32_t wd = weekday(D);

  std::string out;
  for (const Tok& tok : sec.toks) {
    if (tok.kind == Tok::Kind::Lit) {
      out += tok.lit;
      continue;
    }
    if (tok.kind != Tok::Kind::Part) continue;
    switch (tok.part) {
      case DatePart::Year:
        if (tok.len == 2) {
          append_uint(out, static_cast<std::uint64_t>(((c.year % 100) + 100) % 100), 2);
        } else {
          if (c.year < 0) out += '-';
          append_uint(out, static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(c.year))), 4);
        }
        break;
      case DatePart::Month:
        if (tok.len <= 2) {
          append_uint(out, c.month, tok.len);
        } else if (tok.len == 3) {
          out += plattform::month_abbr(lg, static_cast<int>(c.month));
        } else {
          std::string_view name =
              plattform::month_name(lg, static_cast<int>(c.month), plattform::DateNames::NumberFormat);
          out += tok.len == 4 ? name : name.substr(0, text::char_len(name, 0));
        }
        break;
      case DatePart::Day:
        if (tok.len <= 2) append_uint(out, c.day, tok.len);
        else if (tok.len == 3) out += plattform::weekday_abbr(lg, static_cast<int>(wd), plattform::DateNames::NumberFormat);
        else out += plattform::weekday_name(lg, static_cast<int>(wd), plattform::DateNames::NumberFormat);
        break;
      case DatePart::Hour: {
        std::int64_t hh = ampm ? ((h + 11) % 12) + 1 : h;
        append_uint(out, static_cast<std::uint64_t>(hh), tok.len >= 2 ? 2 : 1);
        break;
      }
      case DatePart::Minute: append_uint(out, static_cast<std::uint64_t>(minute), tok.len >= 2 ? 2 : 1); break;
      case DatePart::Second: append_uint(out, static_cast<std::uint64_t>(second), tok.len >= 2 ? 2 : 1); break;
      case DatePart::Elapsed: {
        std::int64_t v = tok.ch == 'h' ? D * 24 + h : tok.ch == 'm' ? D * 1440 + h * 60 + minute : D * 86400 + s;
        append_uint(out, static_cast<std::uint64_t>(v), 1);
        break;
      }
      case DatePart::Fraction:
        out += internal::decimal_sep(lg);
        if (tok.len == 0) {
          out += '0';
        } else {
          append_uint(out, static_cast<std::uint64_t>(g), std::min(tok.len, fe));
          if (tok.len > fe) out.append(tok.len - fe, '0');
        }
        break;
      case DatePart::AmPm:
        if (tok.len == 1) out += tok.lit[s < 43200 ? 0 : 1];
        else out += s < 43200 ? "AM" : "PM";
        break;
    }
  }
  return out;
}

// The section for a number and the value to render through it; nullptr: General.
const Section* choose(const Format& f, double& x) {
  const auto& secs = f.sections;
  bool conditional = std::any_of(secs.begin(), secs.end(), [](const Section& s) { return s.condition.has_value(); });
  if (conditional) {
    for (const Section& s : secs) {
      if (s.text && !has_digit(s)) continue;
      if (!s.condition) return &s;
      if (test(*s.condition, x)) {
        if (x < 0 && s.condition->value <= 0) x = std::fabs(x);
        return &s;
      }
    }
    return nullptr;
  }
  if (secs.size() == 1) return &secs[0];
  if (secs.size() == 2) {
    if (x < 0) {
      x = std::fabs(x);
      return &secs[1];
    }
    return &secs[0];
  }
  if (x > 0) return &secs[0];
  if (x < 0) {
    x = std::fabs(x);
    return &secs[1];
  }
  return &secs[2];
}

Shown number_shown(double x, std::string_view code) {
  const Format& f = internal::cached(code);
  const Section* sec = choose(f, x);
  if (!sec) return {value::general(x, 10), std::nullopt};
  if (sec->date) return {date_text(*sec, x, lang()), sec->colour};
  bool general = std::any_of(sec->toks.begin(), sec->toks.end(), [](const Tok& t) { return t.kind == Tok::Kind::General; });
  if (general) {
    std::string out;
    for (const Tok& t : sec->toks) {
      if (t.kind == Tok::Kind::Lit) out += t.lit;
      else if (t.kind == Tok::Kind::General) out += value::general(x, 10);
    }
    return {std::move(out), sec->colour};
  }
  return {sec->number_text(x), sec->colour};
}

}  // namespace

std::string Section::number_text(double x) const {
  const Lang lg = lang();
  double x1 = x;
  // 100^percent / 1000^scale, exact while the powers stay within 10^22.
  if (percent) x1 = div_pow10(x1, -2 * static_cast<std::int64_t>(percent));
  if (scale) x1 = div_pow10(x1, 3 * static_cast<std::int64_t>(scale));
  if (!std::isfinite(x1)) {
    // No digits to show: a section of literals still shows them (;;; hides everything).
    if (std::any_of(toks.begin(), toks.end(), [](const Tok& t) { return t.kind == Tok::Kind::Digit; })) {
      return std::string(CellError(CellError::Num).local());
    }
    std::string out;
    for (const Tok& t : toks) {
      if (t.kind == Tok::Kind::Lit) out += t.lit;
      else if (t.kind == Tok::Kind::Percent) out += '%';
    }
    return out;
  }

  const std::size_t n = toks.size();
  std::size_t P = n, E = n;
  for (std::size_t k = 0; k < n; ++k) {
    if (toks[k].kind == Tok::Kind::Point && P == n) P = k;
    if (toks[k].kind == Tok::Kind::Exp && E == n) E = k;
  }
  const std::size_t lim = std::min(P, E);
  std::uint32_t int_places = 0, zeros = 0, questions = 0, frac_places = 0;
  bool hash = false;
  std::size_t exp_places = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (toks[k].kind != Tok::Kind::Digit) continue;
    if (k < lim) {
      ++int_places;
      if (toks[k].ch == '0') ++zeros;
      else if (toks[k].ch == '?') ++questions;
      else hash = true;
    } else if (k < E) {
      ++frac_places;
    } else {
      ++exp_places;
    }
  }
  exp_places = std::clamp<std::size_t>(exp_places, 1, internal::MAX_PLACES);
  const std::uint32_t d = decimals;

  // Exponent and mantissa; a mantissa that rounds up to the next power moves the exponent
  // (9.999 in 0.00E+00 is 1.00E+01, not 10.00E+00).
  std::int64_t X = 0;
  Rounded y{std::fabs(x1), std::nullopt};
  if (exponent && x1 != 0) {
    const std::int64_t k = std::max<std::uint32_t>(int_places, 1);
    const std::int64_t e = cellaro::kern::internal::floor_log10(std::fabs(x1));
    X = hash ? floor_div(e, k) * k : e - k + 1;
    y = round_places(div_pow10(std::fabs(x1), X), d);
    if (y.value >= pow10(k)) {
      X += hash ? k : 1;
      y = round_places(div_pow10(std::fabs(x1), X), d);
    }
  } else {
    y = round_places(y.value, d);
  }

  // Digits with exactly d decimals, correctly rounded from the rounded value: when the
  // rounding applied, they are those of the whole number with the point d places in.
  char small[512];
  std::string big;
  std::string_view digits;
  if (y.whole && d + 40 <= sizeof small) {
    char* o = cellaro::kern::internal::write_scaled(*y.whole, d, small);
    digits = std::string_view(small, static_cast<std::size_t>(o - small));
  } else if (d + 330 <= sizeof small) {
    auto r = std::to_chars(small, small + sizeof small, y.value, std::chars_format::fixed, static_cast<int>(d));
    digits = std::string_view(small, static_cast<std::size_t>(r.ptr - small));
  } else {
    fixed_digits(y.value, d, big);
    digits = big;
  }
  const std::size_t dot = digits.find('.');
  std::string_view I = digits.substr(0, dot);
  std::string_view F = dot == std::string_view::npos ? std::string_view() : digits.substr(dot + 1);
  const bool minus = x1 < 0 && digits.find_first_of("123456789") != std::string_view::npos;

  // Integer part: leading zeros dropped, padded to the "0" placeholders, grouped, then
  // blanks up to the "0" and "?" placeholders (separators count as one character each).
  const std::size_t lead = I.find_first_not_of('0');
  I = lead == std::string_view::npos ? std::string_view() : I.substr(lead);
  const std::size_t ndig = std::max<std::size_t>(I.size(), zeros);
  const std::size_t seps = grouping && ndig > 0 ? (ndig - 1) / 3 : 0;
  const std::size_t want = std::size_t{zeros} + questions;
  const std::size_t blanks = ndig + seps < want ? want - (ndig + seps) : 0;
  const std::string_view group = internal::group_sep(lg);
  auto emit_int = [&](std::string& out) {
    out.append(blanks, ' ');
    for (std::size_t k = 0; k < ndig; ++k) {
      if (k > 0 && grouping && (ndig - k) % 3 == 0) out += group;
      out += k < ndig - I.size() ? '0' : I[k - (ndig - I.size())];
    }
  };

  // Fraction part: trailing zeros under "#" vanish, under "?" turn into blanks.
  const std::size_t m = std::min<std::size_t>(frac_places, F.size());
  std::size_t keep = m, frac_blanks = 0;
  if (m > 0) {
    std::size_t idx = frac_places;  // placeholder index, counted down from the last
    for (std::size_t k = E; k-- > P;) {
      if (toks[k].kind != Tok::Kind::Digit) continue;
      --idx;
      if (idx >= m) continue;
      if (F[idx] != '0' || toks[k].ch == '0') break;
      if (toks[k].ch == '?') ++frac_blanks;
      keep = idx;
    }
  }
  auto emit_frac = [&](std::string& out) {
    out.append(F.substr(0, keep));
    out.append(frac_blanks, ' ');
    out.append(F.substr(m));
  };

  std::string out;
  if (minus) out += '-';
  bool int_written = false, frac_written = false;
  for (std::size_t k = 0; k < n; ++k) {
    const Tok& t = toks[k];
    switch (t.kind) {
      case Tok::Kind::Lit: out += t.lit; break;
      case Tok::Kind::Digit:
        if (k < lim) {
          if (!int_written) emit_int(out);
          int_written = true;
        } else if (k < E && !frac_written) {
          emit_frac(out);
          frac_written = true;
        }
        break;
      case Tok::Kind::Point:
        // Without integer placeholders the integer digits still belong before the point.
        if (!int_written && int_places == 0 && k == P) {
          emit_int(out);
          int_written = true;
        }
        out += internal::decimal_sep(lg);
        break;
      case Tok::Kind::Percent: out += '%'; break;
      case Tok::Kind::Exp:
        out += 'E';
        if (X < 0) out += '-';
        else if (t.plus) out += '+';
        append_uint(out, static_cast<std::uint64_t>(X < 0 ? -X : X), exp_places);
        break;
      default: break;
    }
  }
  return out;
}

Shown show(const Value& v, std::optional<std::string_view> code) {
  switch (v.kind()) {
    case Value::Kind::Empty: return {};
    case Value::Kind::Error: return {std::string(v.err().local()), std::nullopt};
    case Value::Kind::Bool: return {std::string(value::bool_word(v.flag())), std::nullopt};
    case Value::Kind::Text: {
      std::string_view t = v.str().view();
      // Four sections always have a text section (;;; hides texts too); otherwise a
      // section needs its "@".
      if (!code || (code->find('@') == std::string_view::npos && code->find(';') == std::string_view::npos)) {
        return {std::string(t), std::nullopt};
      }
      const Format& f = internal::cached(*code);
      const Section* sec = nullptr;
      if (f.sections.size() >= 4) {
        sec = &f.sections[3];
      } else {
        for (const Section& s : f.sections) {
          if (s.text) {
            sec = &s;
            break;
          }
        }
      }
      if (!sec) return {std::string(t), std::nullopt};
      std::string out;
      for (const Tok& tok : sec->toks) {
        if (tok.kind == Tok::Kind::Lit) out += tok.lit;
        else if (tok.kind == Tok::Kind::At) out += t;
      }
      return {std::move(out), sec->colour};
    }
    case Value::Kind::Number:
      if (!code || internal::is_general(*code)) return {value::general(v.num(), 10), std::nullopt};
      return number_shown(v.num(), *code);
  }
  return {};
}

// ---- day numbers ---------------------------------------------------------------------

Civil civil(double day_number) {
  double fl = std::isnan(day_number) ? 0 : std::floor(day_number);
  // Clamped so that the year still fits its 32 bits.
  constexpr double LIMIT = 784'000'000'000.0;
  fl = std::clamp(fl, -LIMIT, LIMIT);
  return civil_of_day(static_cast<std::int64_t>(fl));
}

namespace {

Civil civil_of_day(std::int64_t n) {
  if (n == 60) return {1900, 2, 29};
  const std::int64_t z = n + (n < 60 ? 693900 : 693899);  // days since 1 March of year 0
  const std::int64_t era = floor_div(z, 146097);
  // Within an era the arithmetic is small and unsigned, which compiles to multiplications.
  const auto doe = static_cast<std::uint32_t>(z - era * 146097);           // [0, 146096]
  const std::uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const std::uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);        // [0, 365]
  const std::uint32_t mp = (5 * doy + 2) / 153;                             // [0, 11]
  const std::uint32_t d = doy - (153 * mp + 2) / 5 + 1;                     // [1, 31]
  const std::uint32_t m = mp < 10 ? mp + 3 : mp - 9;                        // [1, 12]
  const std::int64_t y = std::int64_t{yoe} + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<std::int32_t>(y), m, d};
}

}  // namespace

double date_serial(std::int32_t year, std::uint32_t month, std::uint32_t day) {
  const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (std::int64_t{month} + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + std::int64_t{day} - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t z = era * 146097 + doe - 719468;  // days since 1 January 1970
  return static_cast<double>(z >= -25508 ? z + 25569 : z + 25568);
}

std::uint32_t weekday(std::int64_t day) {
  // Counted straight through the phantom 29 February, as every spreadsheet does: day 1
  // (1 January 1900) is a Sunday, day 61 (1 March 1900) a Thursday.
  const std::int64_t w = (day - 25566) % 7;
  return static_cast<std::uint32_t>(w < 0 ? w + 7 : w);
}

}  // namespace cellaro::kern::numfmt
