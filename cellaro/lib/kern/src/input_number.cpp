// Reading numbers typed in the conventions of the engine language, with the format code
// that their typed form implies.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/text.h"

namespace cellaro::kern::input {
namespace {

constexpr std::string_view EURO = "\xE2\x82\xAC";
constexpr std::string_view NBSP = "\xC2\xA0";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }

// Strips the mark at the end, else at the start; true when one was removed.
bool strip_mark(std::string_view& t, std::string_view mark) {
  if (t.size() < 3) return false;
  if (t.ends_with(mark)) {
    t.remove_suffix(mark.size());
    t = plattform::trim_end(t);
    return true;
  }
  if (t.starts_with(mark)) {
    t.remove_prefix(mark.size());
    t = plattform::trim_start(t);
    return true;
  }
  return false;
}

// A signed 32-bit decimal integer: optional sign, then digits only.
std::optional<std::int32_t> read_exponent(std::string_view s) {
  std::string_view d = s;
  if (!d.empty() && (d.front() == '+' || d.front() == '-')) d.remove_prefix(1);
  if (d.empty() || !all_digits(d)) return std::nullopt;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Number> number(std::string_view t) {
  const Lang lg = lang();
  const std::string_view dec = lg == Lang::En ? "." : ",";
  const std::string_view group = lg == Lang::En ? "," : lg == Lang::Pl ? NBSP : ".";

  t = plattform::trim(t);
  if (t.empty()) return std::nullopt;

  bool negative = false;
  if (t.front() == '-' || t.front() == '+') {
    negative = t.front() == '-';
    t.remove_prefix(1);
    t = plattform::trim_start(t);
  }

  bool euro = strip_mark(t, EURO);
  euro = strip_mark(t, "EUR") || euro;

  bool percent = false;
  bool skip_trailing = false;
  if (lg == Lang::Tr && t.starts_with("%")) {
    percent = true;
    while (t.starts_with("%")) t.remove_prefix(1);
    t = plattform::trim_start(t);
    skip_trailing = true;
  } else if (t.ends_with("%")) {
    percent = true;
  }
  if (!skip_trailing) {
    while (t.ends_with("%")) t.remove_suffix(1);
    t = plattform::trim_end(t);
  }
  if (t.empty()) return std::nullopt;

  std::string_view mantissa = t;
  std::int64_t exponent = 0;
  bool has_exponent = false;
  if (std::size_t e = t.find_first_of("Ee"); e != std::string_view::npos) {
    auto x = read_exponent(t.substr(e + 1));
    if (!x) return std::nullopt;
    exponent = *x;
    has_exponent = true;
    mantissa = t.substr(0, e);
  }

  std::string_view int_view = mantissa;
  std::string_view frac;
  bool has_frac = false;
  if (std::size_t d = mantissa.rfind(dec); d != std::string_view::npos) {
    int_view = mantissa.substr(0, d);
    frac = mantissa.substr(d + dec.size());
    has_frac = true;
  }

  std::string int_part(int_view);
  if (lg == Lang::Pl) {
    std::string spaced;
    for (char c : int_part) {
      if (c == ' ') spaced += NBSP; else spaced += c;
    }
    int_part.swap(spaced);
  }

  bool grouped = false;
  if (int_part.find(group) != std::string::npos) {
    std::string digits;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
      std::size_t at = int_part.find(group, start);
      std::size_t len = (at == std::string::npos ? int_part.size() : at) - start;
      if (first ? (len < 1 || len > 3) : len != 3) return std::nullopt;
      digits.append(int_part, start, len);
      first = false;
      if (at == std::string::npos) break;
      start = at + group.size();
    }
    int_part.swap(digits);
    grouped = true;
  }
  if (!all_digits(int_part) || !all_digits(frac)) return std::nullopt;
  if (int_part.empty() && frac.empty()) return std::nullopt;

  // One correctly rounded reading of the whole decimal, the percent folded into the
  // exponent, so that 1,1% is exactly the number 0,011 would be.
  if (percent) exponent -= 2;
  std::string literal = int_part.empty() ? "0" : int_part;
  literal += '.';
  literal += frac.empty() ? std::string_view("0") : frac;
  if (exponent != 0) {
    literal += 'e';
    literal += std::to_string(exponent);
  }
  double value = 0;
  auto r = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; an overflowing number is no number a cell can hold.
    std::size_t lead = int_part.find_first_not_of('0');
    std::int64_t magnitude = 0;
    if (lead == std::string::npos && frac.find_first_not_of('0') == std::string_view::npos) {
      magnitude = 0;  // all digits zero: the number is 0 whatever the exponent
    } else if (lead != std::string::npos) {
      magnitude = static_cast<std::int64_t>(int_part.size() - lead) + exponent;
    } else {
      std::size_t f = frac.find_first_not_of('0');
      if (f == std::string_view::npos) f = frac.size();
      magnitude = exponent - static_cast<std::int64_t>(f);
    }
    if (magnitude > 0) return std::nullopt;
    value = 0;
  } else if (r.ec != std::errc() || !std::isfinite(value)) {
    return std::nullopt;
  }
  if (negative) value = -value;

  bool decimals = has_frac && !frac.empty();
  Number out{value, std::nullopt};
  if (euro) {
    out.code = decimals || grouped ? "#,##0.00 \xE2\x82\xAC" : "#,##0 \xE2\x82\xAC";
  } else if (percent) {
    out.code = decimals ? "0.00%" : "0%";
  } else if (has_exponent) {
    out.code = "0.00E+00";
  } else if (grouped) {
    out.code = decimals ? "#,##0.00" : "#,##0";
  }
  return out;
}

}  // namespace cellaro::kern::input
