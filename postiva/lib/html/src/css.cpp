// Declarations, colours, lengths and font sizes of inline styles, read without a cascade.
#include "postiva/html/css.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "text_internal.h"

namespace postiva::html::css {
namespace {


std::string_view trim_ws(std::string_view s) { return text::trim(s); }

struct Named {
  std::string_view name;
  std::uint32_t rgb;
};
constexpr std::array<Named, 73> kNamed = {{
    {"red", 0xff0000}, {"tan", 0xd2b48c}, {"blue", 0x0000ff}, {"gray", 0x808080},
    {"grey", 0x808080}, {"navy", 0x000080}, {"teal", 0x008080}, {"lime", 0x00ff00},
    {"aqua", 0x00ffff}, {"cyan", 0x00ffff}, {"pink", 0xffc0cb}, {"gold", 0xffd700},
    {"black", 0x000000}, {"white", 0xffffff}, {"green", 0x008000}, {"olive", 0x808000},
    {"brown", 0xa52a2a}, {"coral", 0xff7f50}, {"khaki", 0xf0e68c}, {"beige", 0xf5f5dc},
    {"ivory", 0xfffff0}, {"yellow", 0xffff00}, {"orange", 0xffa500}, {"purple", 0x800080},
    {"silver", 0xc0c0c0}, {"maroon", 0x800000}, {"tomato", 0xff6347}, {"indigo", 0x4b0082},
    {"violet", 0xee82ee}, {"orchid", 0xda70d6}, {"salmon", 0xfa8072}, {"sienna", 0xa0522d},
    {"fuchsia", 0xff00ff}, {"magenta", 0xff00ff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"darkred", 0x8b0000}, {"crimson", 0xdc143c}, {"skyblue", 0x87ceeb}, {"hotpink", 0xff69b4},
    {"darkgray", 0xa9a9a9}, {"darkgrey", 0xa9a9a9}, {"seagreen", 0x2e8b57},
    {"darkblue", 0x00008b}, {"deeppink", 0xff1493}, {"darkcyan", 0x008b8b},
    {"lightgray", 0xd3d3d3}, {"lightgrey", 0xd3d3d3}, {"gainsboro", 0xdcdcdc},
    {"firebrick", 0xb22222}, {"orangered", 0xff4500}, {"darkgreen", 0x006400},
    {"limegreen", 0x32cd32}, {"royalblue", 0x4169e1}, {"steelblue", 0x4682b4},
    {"lightblue", 0xadd8e6}, {"chocolate", 0xd2691e}, {"turquoise", 0x40e0d0},
    {"slategray", 0x708090}, {"slategrey", 0x708090}, {"whitesmoke", 0xf5f5f5},
    {"darkorange", 0xff8c00}, {"lightgreen", 0x90ee90}, {"mediumblue", 0x0000cd},
    {"dodgerblue", 0x1e90ff}, {"darkviolet", 0x9400d3}, {"forestgreen", 0x228b22},
    {"lightyellow", 0xffffe0}, {"midnightblue", 0x191970}, {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
}};

Color from_rgb(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A float as a general number reader takes it: optional sign, digits, point, exponent,
// inf and nan; the whole text must be used.
std::optional<float> read_float(std::string_view s) {
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
    if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;
  }
  float v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -v : v;
}

}  // namespace

void push_decl(Decls& out, std::string_view piece) {
  const auto colon = piece.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view name = trim_ws(piece.substr(0, colon));
  std::string_view value = trim_ws(piece.substr(colon + 1));
  if (const auto bang = value.rfind('!'); bang != std::string_view::npos) {
    if (text::iequals(trim_ws(value.substr(bang + 1)), "important"))
      value = text::trim(value.substr(0, bang));
  }
  if (!name.empty() && !value.empty()) out.push_back({name, value});
}

Decls decls(std::string_view style) {
  Decls out;
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < style.size(); ++i) {
    const char c = style[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth > 0) --depth;
    } else if (c == ';' && depth == 0) {
      push_decl(out, style.substr(start, i - start));
      start = i + 1;
    }
  }
  push_decl(out, style.substr(start));
  return out;
}

std::optional<std::string_view> get(const Decls& d, std::string_view name) {
  for (auto it = d.rbegin(); it != d.rend(); ++it)
    if (text::iequals(it->name, name)) return it->value;
  return std::nullopt;
}

std::optional<Color> parse_hex(std::string_view digits) {
  for (char c : digits)
    if (hex_digit(c) < 0) return std::nullopt;
  auto d = [&](std::size_t i) { return static_cast<std::uint8_t>(hex_digit(digits[i])); };
  switch (digits.size()) {
    case 4:
      if (d(3) == 0) return std::nullopt;
      [[fallthrough]];
    case 3:
      return Color{static_cast<std::uint8_t>(d(0) * 17), static_cast<std::uint8_t>(d(1) * 17),
                   static_cast<std::uint8_t>(d(2) * 17)};
    case 8:
      if (d(6) == 0 && d(7) == 0) return std::nullopt;
      [[fallthrough]];
    case 6:
      return Color{static_cast<std::uint8_t>(d(0) * 16 + d(1)),
                   static_cast<std::uint8_t>(d(2) * 16 + d(3)),
                   static_cast<std::uint8_t>(d(4) * 16 + d(5))};
    default:
      return std::nullopt;
  }
}

std::optional<Color> parse_rgb_function(std::string_view inner) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= inner.size(); ++i) {
    if (i == inner.size() || inner[i] == ',' || inner[i] == ' ' || inner[i] == '/' ||
        inner[i] == '\t') {
      if (i > start) pieces.push_back(inner.substr(start, i - start));
      start = i + 1;
    }
  }
  if (pieces.size() < 3) return std::nullopt;
  std::uint8_t ch[3];
  for (int k = 0; k < 3; ++k) {
    std::string_view p = pieces[static_cast<std::size_t>(k)];
    const bool percent = !p.empty() && p.back() == '%';
    if (percent) p.remove_suffix(1);
    auto v = read_float(p);
    if (!v || std::isnan(*v)) return std::nullopt;
    float x = percent ? *v * 2.55f : *v;
    x = std::round(x);
    x = std::fmin(std::fmax(x, 0.0f), 255.0f);
    ch[k] = static_cast<std::uint8_t>(x);
  }
  if (pieces.size() >= 4) {
    std::string_view p = pieces[3];
    const bool percent = !p.empty() && p.back() == '%';
    if (percent) p.remove_suffix(1);
    auto a = read_float(p);
    if (!a) return std::nullopt;
    const float alpha = percent ? *a / 100.0f : *a;
    if (!(alpha > 0.0f)) return std::nullopt;
  }
  return Color{ch[0], ch[1], ch[2]};
}

std::optional<Color> parse_color(std::string_view value) {
  const std::string_view t = trim_ws(value);
  if (t.empty() || t.size() > 64) return std::nullopt;
  const std::string s = text::ascii_lower(t);
  if (s[0] == '#') return parse_hex(std::string_view(s).substr(1));
  if (s.starts_with("rgb")) {
    const auto open = s.find('(');
    const auto close = s.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close <= open)
      return std::nullopt;
    return parse_rgb_function(std::string_view(s).substr(open + 1, close - open - 1));
  }
  for (const Named& n : kNamed)
    if (n.name == s) return from_rgb(n.rgb);
  if (s.size() == 6) return parse_hex(s);
  return std::nullopt;
}

std::optional<Color> background_color(std::string_view value) {
  if (auto c = parse_color(value)) return c;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    const bool end = i == value.size();
    const char c = end ? ' ' : value[i];
    if (!end && c == '(') ++depth;
    if (!end && c == ')' && depth > 0) --depth;
    const bool split = end || ((c == ' ' || c == '\t' || c == '\n' || c == '\r') && depth == 0);
    if (!split) continue;
    const std::string_view token = value.substr(start, i - start);
    start = i + 1;
    if (token.empty() || text::istarts_with(token, "url(")) continue;
    if (auto col = parse_color(token)) return col;
  }
  return std::nullopt;
}

std::optional<std::pair<float, std::string>> number_and_unit(std::string_view value) {
  const std::string_view t = trim_ws(value);
  std::size_t n = 0;
  while (n < t.size() && ((t[n] >= '0' && t[n] <= '9') || t[n] == '+' || t[n] == '-' || t[n] == '.'))
    ++n;
  auto v = read_float(t.substr(0, n));
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return std::pair{*v, text::ascii_lower(trim_ws(t.substr(n)))};
}

std::optional<float> parse_px(std::string_view value) {
  auto nu = number_and_unit(value);
  if (!nu) return std::nullopt;
  const auto& [v, unit] = *nu;
  if (unit.empty() || unit == "px") return v;
  if (unit == "pt") return v * 4.0f / 3.0f;
  if (unit == "in") return v * 96.0f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  if (unit == "pc") return v * 16.0f;
  return std::nullopt;
}

std::optional<float> parse_font_size(std::string_view value, float parent) {
  const std::string s = text::ascii_lower(trim_ws(value));
  static constexpr std::pair<std::string_view, float> kWords[] = {
      {"xx-small", 9}, {"x-small", 10}, {"small", 13},     {"medium", 16},
      {"large", 18},   {"x-large", 24}, {"xx-large", 32}, {"xxx-large", 48}};
  for (const auto& [w, px] : kWords)
    if (s == w) return px;
  if (s == "smaller") return parent / 1.2f;
  if (s == "larger") return parent * 1.2f;
  auto nu = number_and_unit(s);
  if (!nu) return std::nullopt;
  const auto& [v, unit] = *nu;
  if (v < 0) return std::nullopt;
  if (unit == "%") return parent * v / 100.0f;
  if (unit == "em" || unit == "rem") return parent * v;
  return parse_px(s);
}

std::optional<float> legacy_font_size(std::string_view value) {
  std::string_view t = trim_ws(value);
  const bool relative = !t.empty() && (t[0] == '+' || t[0] == '-');
  std::string_view rest = t;
  while (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  std::int32_t n = 0;
  const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  if (r.ec != std::errc{} || r.ptr != rest.data() + rest.size()) return std::nullopt;
  std::int64_t k = n;
  if (relative) k += 3;
  static constexpr float kScale[] = {10, 13, 16, 18, 24, 32, 48};
  if (k >= 7) return 48.0f;
  if (k <= 1) return 10.0f;
  return kScale[k - 1];
}

}  // namespace postiva::html::css
