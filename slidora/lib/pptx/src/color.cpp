// Colour elements and their modifiers. The model keeps one brightness per colour, so the four
// luminance modifiers fold into it by a fixed order of rules.
#include "slidora/pptx/color.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace slidora::pptx::read {

namespace {

constexpr std::pair<std::string_view, Rgb3> kPresets[] = {
    {"black", {0x00, 0x00, 0x00}},   {"white", {0xFF, 0xFF, 0xFF}},    {"red", {0xFF, 0x00, 0x00}},
    {"lime", {0x00, 0xFF, 0x00}},    {"blue", {0x00, 0x00, 0xFF}},     {"yellow", {0xFF, 0xFF, 0x00}},
    {"cyan", {0x00, 0xFF, 0xFF}},    {"aqua", {0x00, 0xFF, 0xFF}},     {"magenta", {0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF}}, {"gray", {0x80, 0x80, 0x80}},     {"grey", {0x80, 0x80, 0x80}},
    {"dkGray", {0xA9, 0xA9, 0xA9}},  {"darkGray", {0xA9, 0xA9, 0xA9}}, {"ltGray", {0xD3, 0xD3, 0xD3}},
    {"lightGray", {0xD3, 0xD3, 0xD3}}, {"silver", {0xC0, 0xC0, 0xC0}}, {"green", {0x00, 0x80, 0x00}},
    {"olive", {0x80, 0x80, 0x00}},   {"navy", {0x00, 0x00, 0x80}},     {"teal", {0x00, 0x80, 0x80}},
    {"maroon", {0x80, 0x00, 0x00}},  {"purple", {0x80, 0x00, 0x80}},   {"brown", {0xA5, 0x2A, 0x2A}},
    {"orange", {0xFF, 0xA5, 0x00}},  {"gold", {0xFF, 0xD7, 0x00}},     {"pink", {0xFF, 0xC0, 0xCB}},
};

constexpr std::string_view kSlotNames[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                                           "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};

constexpr std::string_view kColorElements[] = {"sysClr", "hslClr", "srgbClr", "prstClr", "scrgbClr", "schemeClr"};

std::uint8_t channel(double v) {
  double r = std::round(v);  // half away from zero
  return static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0));
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The first six characters as a hexadecimal number; a leading '+' is allowed.
std::optional<Rgb3> hex6(std::string_view v) {
  if (v.size() < 6) return std::nullopt;
  // The seventh byte must begin a character, not continue the sixth.
  if (v.size() > 6 && (static_cast<unsigned char>(v[6]) & 0xC0) == 0x80) return std::nullopt;
  std::string_view six = v.substr(0, 6);
  std::uint32_t n = 0;
  std::size_t i = 0;
  if (six[0] == '+') i = 1;
  if (i == 6) return std::nullopt;
  for (; i < 6; ++i) {
    int d = hex_digit(six[i]);
    if (d < 0) return std::nullopt;
    n = n * 16 + static_cast<std::uint32_t>(d);
  }
  return Rgb3{static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
}

// The brightness the modifiers give, first rule that applies.
std::optional<double> brightness(const xml::El::List& mods) {
  auto m = modifier(mods, "lumMod");
  auto o = modifier(mods, "lumOff");
  std::optional<double> b;
  if (o && *o > 0) b = *o;
  else if (o && m) b = *m - 1;
  else if (o) b = *o;
  else if (m) b = *m - 1;
  else if (auto s = modifier(mods, "shade")) b = *s - 1;
  else if (auto t = modifier(mods, "tint")) b = 1 - *t;
  if (b) b = std::clamp(*b, -1.0, 1.0);
  return b;
}

// A number attribute of the component colours: divided by 100000, 0 when unusable.
double component(const xml::El& e, std::string_view key) {
  auto v = e.num(key);
  return v ? *v / 100000.0 : 0.0;
}

std::uint8_t linear_to_srgb(double v) {
  v = std::clamp(v, 0.0, 1.0);
  double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return channel(s * 255);
}

Rgb3 from_hsl(const xml::El& e) {
  double hue = component(e, "hue") * 100000.0 / 60000.0 / 60.0;
  double sat = component(e, "sat"), lum = component(e, "lum");
  double h = std::fmod(hue, 6.0);
  if (h < 0) h += 6;
  double c = sat * (1 - std::abs(2 * lum - 1));
  double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
  double m = lum - c / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {channel((r + m) * 255), channel((g + m) * 255), channel((b + m) * 255)};
}

}  // namespace

std::optional<slidora::model::Slot> slot_by_name(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kSlotNames); ++i)
    if (kSlotNames[i] == name) return static_cast<slidora::model::Slot>(i);
  return std::nullopt;
}

std::optional<Rgb3> preset_color(std::string_view name) {
  for (const auto& [n, rgb] : kPresets)
    if (n == name) return rgb;
  return std::nullopt;
}

std::optional<double> modifier(const xml::El::List& children, std::string_view name) {
  for (const xml::El& c : children) {
    if (c.name != name) continue;
    const std::string_view* v = c.attr("val");
    if (!v) return std::nullopt;
    std::string_view t = xml::trim(*v);
    double scale = 100000.0;
    if (t.ends_with('%')) t.remove_suffix(1), scale = 100.0;
    auto n = xml::parse_number(t);
    if (!n) return std::nullopt;
    double q = *n / scale;
    return std::isfinite(q) ? std::optional<double>(q) : std::nullopt;
  }
  return std::nullopt;
}

Rgb3 brighten(Rgb3 rgb, float bright) {
  Rgb3 out{};
  for (std::size_t i = 0; i < 3; ++i) {
    float c = rgb[i];
    float v = bright >= 0 ? c + (255.0f - c) * bright : c * (1.0f + bright);
    out[i] = channel(v);
  }
  return out;
}

std::optional<slidora::model::Color> read_color(const xml::El& container, const ColorCtx& ctx,
                                       const std::optional<slidora::model::Color>& placeholder) {
  const xml::El* el = nullptr;
  for (const xml::El& c : container.children) {
    if (std::find(std::begin(kColorElements), std::end(kColorElements), c.name) != std::end(kColorElements)) {
      el = &c;
      break;
    }
  }
  if (!el) return std::nullopt;
  const auto bright = brightness(el->children);
  const float b = static_cast<float>(bright.value_or(0));
  const auto alpha_mod = modifier(el->children, "alpha");
  const std::uint8_t alpha = alpha_mod ? channel(*alpha_mod * 255) : 255;
  auto rgb = [&](Rgb3 c) { c = brighten(c, b); return slidora::model::Color::rgb(c[0], c[1], c[2], alpha); };

  const std::string_view* val = el->attr("val");
  if (el->name == "srgbClr") {
    if (!val) return std::nullopt;
    auto c = hex6(*val);
    if (!c) return std::nullopt;
    return rgb(*c);
  }
  if (el->name == "scrgbClr")
    return rgb({linear_to_srgb(component(*el, "r")), linear_to_srgb(component(*el, "g")),
                linear_to_srgb(component(*el, "b"))});
  if (el->name == "hslClr") return rgb(from_hsl(*el));
  if (el->name == "sysClr") {
    if (const std::string_view* last = el->attr("lastClr"))
      if (auto c = hex6(*last)) return rgb(*c);
    return rgb(val && *val == "window" ? Rgb3{255, 255, 255} : Rgb3{0, 0, 0});
  }
  if (el->name == "prstClr") {
    if (!val) return std::nullopt;
    return rgb(preset_color(*val).value_or(Rgb3{0, 0, 0}));
  }
  // schemeClr
  if (!val) return std::nullopt;
  if (*val == "phClr") {
    if (!placeholder) return std::nullopt;
    slidora::model::Color out = *placeholder;
    if (auto* theme = std::get_if<slidora::model::Color::Theme>(&out.v)) {
      if (bright) theme->bright = b;
      if (alpha_mod) theme->alpha = alpha;
    } else {
      auto& p = std::get<slidora::model::Color::Rgb>(out.v);
      Rgb3 c = brighten({p.r, p.g, p.b}, b);
      p = {c[0], c[1], c[2], alpha_mod ? alpha : p.a};
    }
    return out;
  }
  std::optional<slidora::model::Slot> slot;
  constexpr std::string_view kAliases[] = {"bg1", "tx1", "bg2", "tx2"};
  for (std::size_t i = 0; i < 4; ++i)
    if (*val == kAliases[i]) slot = ctx.map[i];
  if (!slot) slot = slot_by_name(*val);
  if (!slot) return std::nullopt;
  if (ctx.keep_theme) return slidora::model::Color(slidora::model::Color::Theme{*slot, b, alpha});
  return rgb(ctx.colors[static_cast<std::size_t>(*slot)]);
}

ColorCtx read_color_map(const ColorCtx& base, const xml::El* map) {
  ColorCtx out = base;
  if (!map) return out;
  constexpr std::string_view kAliases[] = {"bg1", "tx1", "bg2", "tx2"};
  for (std::size_t i = 0; i < 4; ++i)
    if (const std::string_view* v = map->attr(kAliases[i]))
      if (auto slot = slot_by_name(*v)) out.map[i] = *slot;
  return out;
}

}  // namespace slidora::pptx::read
