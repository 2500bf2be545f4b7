// Argument readers of the assistant's tools and the absolute A1 text of an area.
#include "ki/args.h"

#include <charconv>

#include "cellaro/kern/input.h"
#include "cellaro/kern/text.h"

namespace ki {

namespace {

const Json NONE;  // null

// A decimal number of 1 to 4294967295 with an optional "+", after trimming.
std::optional<std::uint32_t> row_number(std::string_view s) {
  s = plattform::trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint32_t n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || n == 0) return std::nullopt;
  return n;
}

std::optional<std::uint32_t> column(std::string_view s) {
  s = plattform::trim(s);
  if (s.empty() || s.size() > 3) return std::nullopt;
  return cellaro::kern::addr::parse_col(s);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A pair that is no hexadecimal number gives 0.
std::uint8_t hex_pair(char hi, char lo) {
  int a = hex_digit(hi), b = hex_digit(lo);
  if (a < 0 || b < 0) return 0;
  return static_cast<std::uint8_t>(a * 16 + b);
}

}  // namespace

const Json& arg(const Json& args, std::string_view key) {
  if (!args.is_object()) return NONE;
  auto it = args.find(key);
  return it == args.end() ? NONE : *it;
}

std::string text(const Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

std::optional<cellaro::kern::Area> area(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return cellaro::kern::Area::parse(v.get_ref<const std::string&>());
}

std::optional<cellaro::kern::Pos> cell(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  auto r = cellaro::kern::addr::parse_ref(v.get_ref<const std::string&>());
  if (!r) return std::nullopt;
  return cellaro::kern::Pos{r->row, r->col};
}

std::optional<bool> flag(const Json& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

std::optional<std::uint64_t> count(const Json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  if (v.is_number_integer() && v.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(v.get<std::int64_t>());
  return std::nullopt;
}

std::optional<double> number(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  return v.get<double>();
}

std::optional<double> number_or_text(const Json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  auto n = cellaro::kern::input::number(v.get_ref<const std::string&>());
  if (!n) return std::nullopt;
  return n->value;
}

std::optional<Colour> colour(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  std::string_view s = v.get_ref<const std::string&>();
  while (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6) return Colour{};
  return Colour{cellaro::kern::Rgb{hex_pair(s[0], s[1]), hex_pair(s[2], s[3]), hex_pair(s[4], s[5])}};
}

std::optional<Span> row_span(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  std::string_view s = v.get_ref<const std::string&>();
  std::size_t colon = s.find(':');
  auto first = row_number(s.substr(0, colon));
  auto last = colon == std::string_view::npos ? first : row_number(s.substr(colon + 1));
  if (!first || !last) return std::nullopt;
  return Span{*first - 1, *last - 1};
}

std::optional<Span> col_span(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  std::string_view s = v.get_ref<const std::string&>();
  std::size_t colon = s.find(':');
  auto first = column(s.substr(0, colon));
  auto last = colon == std::string_view::npos ? first : column(s.substr(colon + 1));
  if (!first || !last) return std::nullopt;
  return Span{*first, *last};
}

std::string absolute(const cellaro::kern::Area& a) {
  auto corner = [](std::uint32_t row, std::uint32_t col) {
    return "$" + cellaro::kern::addr::col_name(col) + "$" + std::to_string(std::uint64_t{row} + 1);
  };
  std::string out = corner(a.r0, a.c0);
  if (a.r0 != a.r1 || a.c0 != a.c1) out += ":" + corner(a.r1, a.c1);
  return out;
}

}  // namespace ki
