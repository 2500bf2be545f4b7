// Numbers written the interface language's way and the one placeholder filler. The standard
// library makes the digits (so every program rounds alike); ICU says once per language how to
// write them.
#include "plattform/format.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

namespace plattform {

// [SECTION] Numbers

namespace {

// How one language writes a number, as ICU's locale data has it.
struct Writing {
  std::string minus = "-";
  std::string decimal = ".";
  std::string group;               // empty: never grouped
  std::size_t grouping_from = 4;   // the fewest integer digits that are grouped
};

std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

Writing read_writing(Lang l) {
  Writing w;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(std::string(code(l)).c_str());
  const icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return w;  // no locale data: plain digits rather than a wrong guess
  w.minus = utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
  w.decimal = utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  w.group = utf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  // The locale's minimum grouping digits show in how it writes 1000, 10000, 100000.
  const auto formatter = icu::number::NumberFormatter::withLocale(locale);
  w.grouping_from = 0;
  for (std::int64_t probe = 1000; probe <= 100000 && w.grouping_from == 0; probe *= 10) {
    status = U_ZERO_ERROR;
    const std::string shown = utf8(formatter.formatInt(probe, status).toString(status));
    if (U_FAILURE(status)) break;
    if (shown.find(w.group) != std::string::npos) w.grouping_from = fmt::formatted_size("{}", probe);
  }
  if (w.grouping_from == 0) w.group.clear();
  return w;
}

const Writing& writing(Lang l) {
  static const std::array<Writing, 4> all = [] {
    std::array<Writing, 4> out;
    for (Lang each : ALL_LANGS) out[text_column(each)] = read_writing(each);
    return out;
  }();
  return all[text_column(l)];
}

// Plain digits of a magnitude, with the language's separator between groups of three.
void put_grouped(std::string& out, std::string_view digits, const Writing& w, bool grouped) {
  if (!grouped || w.group.empty() || digits.size() < w.grouping_from) {
    out += digits;
    return;
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += w.group;
    out += digits[i];
  }
}

std::string written(bool negative, std::string_view digits, std::string_view fraction, const Writing& w,
                    bool grouped) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * w.group.size() + fraction.size() + 4);
  if (negative) out += w.minus;
  put_grouped(out, digits, w, grouped);
  if (!fraction.empty()) out.append(w.decimal).append(fraction);
  return out;
}

}  // namespace

std::string number_text(std::int64_t n, Lang l) {
  // Through the unsigned type, so that the smallest value has a magnitude too.
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return written(n < 0, fmt::format("{}", magnitude), {}, writing(l), true);
}

std::string number_text(std::uint64_t n, Lang l) { return written(false, fmt::format("{}", n), {}, writing(l), true); }

std::string decimal_text(double x, int decimals, Lang l, bool grouped) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  decimals = std::clamp(decimals, 0, 100);
  // The largest double has 309 digits before the point.
  std::string plain(330 + static_cast<std::size_t>(decimals), '\0');
  const auto [end, ec] = std::to_chars(plain.data(), plain.data() + plain.size(), std::fabs(x), std::chars_format::fixed, decimals);
  plain.resize(ec == std::errc{} ? static_cast<std::size_t>(end - plain.data()) : 0);
  const std::size_t point = plain.find('.');
  const std::string_view digits = std::string_view(plain).substr(0, point);
  const std::string_view fraction =
      point == std::string::npos ? std::string_view() : std::string_view(plain).substr(point + 1);
  return written(std::signbit(x), digits, fraction, writing(l), grouped);
}

std::string_view decimal_separator(Lang l) { return writing(l).decimal; }

// [SECTION] Placeholders

namespace {

bool name_char(char c) { return c >= 'a' && c <= 'z'; }

template <class Positional>
std::string fill_with(std::string_view pattern, std::size_t count, Positional positional, std::span<const Named> named) {
  std::string out;
  out.reserve(pattern.size() + 16 * count);
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    const char after = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if ((c == '{' && after == '{') || (c == '}' && after == '}')) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{' && after == '}') {
      if (next < count) out += positional(next);
      ++next;
      i += 2;
      continue;
    }
    if (c == '{' && after >= '0' && after <= '9') {
      std::size_t j = i + 1;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
      if (j < pattern.size() && pattern[j] == '}') {
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + j, index);
        if (ec == std::errc{} && index < count) out += positional(index);  // too large: no value
        i = j + 1;
        continue;
      }
    }
    if (c == '{' && name_char(after)) {
      std::size_t j = i + 1;
      while (j < pattern.size() && name_char(pattern[j])) ++j;
      if (j < pattern.size() && pattern[j] == '}') {
        const std::string_view name = pattern.substr(i + 1, j - i - 1);
        const auto hit = std::find_if(named.begin(), named.end(), [&](const Named& a) { return a.name == name; });
        if (hit != named.end()) {
          out += hit->value;
          i = j + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

std::string fill(std::string_view pattern, std::span<const std::string> args, std::span<const Named> named) {
  return fill_with(pattern, args.size(), [&](std::size_t i) -> std::string_view { return args[i]; }, named);
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return fill_with(pattern, args.size(), [&](std::size_t i) { return args.begin()[i]; }, {});
}

std::string date_text(const LocalDate& d, DateForm form) {
  switch (form) {
    case DateForm::Slashed: return fmt::format("{:02}/{:02}/{:04}", d.day, d.month, d.year);
    case DateForm::Iso: return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day);
    case DateForm::Dotted: break;
  }
  return fmt::format("{:02}.{:02}.{:04}", d.day, d.month, d.year);
}

DateForm date_form(Lang l, DateForm english) noexcept { return l == Lang::En ? english : DateForm::Dotted; }

}  // namespace plattform
