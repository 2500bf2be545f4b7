#include "i18n/i18n.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "plattform/chars.h"

#include "model/container.h"

namespace i18n {

using plattform::Lang;

namespace {

// One lookup over the whole table, built on the first lookup and only read after that.
const plattform::Catalogue& catalogue() {
  static const plattform::Catalogue table{rows(), model::file::load_texts()};
  return table;
}

// The rows by their German text, the first row of a text winning, for what documents hold.
const std::unordered_map<std::string_view, const plattform::TextRow*>& by_german() {
  static const auto table = [] {
    std::unordered_map<std::string_view, const plattform::TextRow*> out;
    for (const plattform::TextRow& row : rows()) out.emplace(row.de, &row);
    return out;
  }();
  return table;
}

Lang checked(Lang l) noexcept { return static_cast<std::uint8_t>(l) > 3 ? Lang::De : l; }

std::string_view thousands_separator(Lang l) noexcept {
  switch (l) {
    case Lang::En: return ",";
    case Lang::Pl: return "\u00a0";
    case Lang::De:
    case Lang::Tr: break;
  }
  return ".";
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool all_digits(std::string_view s) noexcept {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

}  // namespace

Lang lang() noexcept { return checked(plattform::interface_lang()); }

void set_lang(Lang l) noexcept { plattform::set_interface_lang(l); }

std::string_view t_in(Lang l, std::string_view key) noexcept {
  if (const plattform::TextRow* row = catalogue().find(key)) return row->in(checked(l));
  return key;
}

std::string_view t(std::string_view key) noexcept { return t_in(lang(), key); }

bool has(std::string_view key) noexcept { return catalogue().find(key) != nullptr; }

std::string_view stored_in(Lang l, std::string_view german) noexcept {
  l = checked(l);
  if (l == Lang::De) return german;
  const auto& table = by_german();
  const auto row = table.find(german);
  return row == table.end() ? german : row->second->in(l);
}

std::string_view stored(std::string_view german) noexcept { return stored_in(lang(), german); }

Shown::Shown(double x) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
  text.assign(buf, ec == std::errc{} ? end : buf);
}

std::string fill(std::string_view pattern, std::span<const Shown> values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t next = 0;
  auto put = [&](std::size_t index) {
    if (index < values.size()) out += values[index].text;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    const char after = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if ((c == '{' && after == '{') || (c == '}' && after == '}')) {
      out += c;
      i += 2;
    } else if (c == '{' && after == '}') {
      put(next++);
      i += 2;
    } else if (c == '{' && after >= '0' && after <= '9') {
      std::size_t j = i + 1;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
      if (j < pattern.size() && pattern[j] == '}') {
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + j, index);
        if (ec == std::errc{}) put(index);
        i = j + 1;
      } else {
        out.append(pattern.substr(i, j - i));
        i = j;
      }
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string fill(std::string_view pattern, std::initializer_list<Shown> values) {
  return fill(pattern, std::span<const Shown>(values.begin(), values.size()));
}

std::string number_in(Lang l, std::int64_t n) {
  // Through the unsigned type, so that the smallest value has an absolute value too.
  const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const std::string digits = std::to_string(magnitude);
  std::string out = n < 0 ? "-" : "";
  if (digits.size() <= 4) return out + digits;
  const std::string_view separator = thousands_separator(checked(l));
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string decimal_in(Lang l, std::uint16_t decimals, double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // The largest double has 309 digits before the point.
  std::string out(330 + std::size_t{decimals}, '\0');
  const auto [end, ec] = std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::fixed, decimals);
  assert(ec == std::errc{});
  out.resize(ec == std::errc{} ? static_cast<std::size_t>(end - out.data()) : 0);
  if (checked(l) != Lang::En) replace_all(out, ".", ",");
  return out;
}

std::optional<double> parse_number_in(Lang l, std::string_view text) {
  l = checked(l);
  std::string s(plattform::trim(text));
  replace_all(s, thousands_separator(l), "");
  for (std::string_view blank : {" ", "\u00a0", "\u202f"}) replace_all(s, blank, "");
  if (l != Lang::En) replace_all(s, ",", ".");
  std::string_view rest = s;
  // The parser takes a minus but no plus; one plus before the digits reads as none.
  if (rest.size() > 1 && rest[0] == '+' && rest[1] != '-' && rest[1] != '+') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  double x = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), x);
  if (ec != std::errc{} || end != rest.data() + rest.size()) return std::nullopt;
  return x;
}

std::string date(std::string_view year, std::string_view month, std::string_view day) {
  const std::string_view joint = lang() == Lang::En ? "/" : ".";
  std::string out;
  out.reserve(day.size() + month.size() + year.size() + 2);
  out.append(day).append(joint).append(month).append(joint).append(year);
  return out;
}

std::string shape_name(std::string_view name) {
  if (lang() == Lang::De) return std::string(name);
  const std::size_t space = name.rfind(' ');
  if (space != std::string_view::npos && all_digits(name.substr(space + 1))) {
    std::string out(stored(name.substr(0, space)));
    out.append(name.substr(space));
    return out;
  }
  return std::string(stored(name));
}

}  // namespace i18n
