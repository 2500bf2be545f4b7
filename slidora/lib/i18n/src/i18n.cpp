#include "slidora/i18n/i18n.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "appkit/texts.h"
#include "plattform/read_budget.h"
#include "plattform/chars.h"
#include "plattform/format.h"

#include "slidora/model/container.h"

namespace slidora::i18n {

using plattform::Lang;

namespace {

// One lookup over the whole table, built on the first lookup and only read after that.
const plattform::Catalogue& catalogue() {
  static const plattform::Catalogue table{rows(), slidora::model::file::load_texts(), plattform::read_budget_texts(),
                                          appkit::COMMAND_TEXTS};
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

std::string words(const plattform::Error& error) { return catalogue().words(error, lang()); }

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
  std::vector<std::string> args;
  args.reserve(values.size());
  for (const Shown& v : values) args.push_back(v.text);
  return plattform::fill(pattern, args);
}

std::string fill(std::string_view pattern, std::initializer_list<Shown> values) {
  return fill(pattern, std::span<const Shown>(values.begin(), values.size()));
}

std::string number_in(Lang l, std::int64_t n) { return plattform::number_text(n, checked(l)); }

// Ungrouped, as fields show the numbers they take back.
std::string decimal_in(Lang l, std::uint16_t decimals, double x) {
  return plattform::decimal_text(x, std::min<int>(decimals, 100), checked(l), false);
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

}  // namespace slidora::i18n
