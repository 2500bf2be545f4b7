// The style sheet reduced to the model's styles and looks, and colours resolved against
// the theme.
#include "cellaro/kern/xlsx/styles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "cellaro/kern/xlsx/sheet.h"
#include "plattform/chars.h"

namespace cellaro::kern::xlsx {

namespace {

constexpr Rgb hexrgb(std::uint32_t v) {
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v)};
}

// The default indexed colours of the format.
constexpr std::uint32_t kIndexed[64] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

constexpr std::uint32_t kPalette[12] = {0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A,
                                        0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000,
                                        0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};

struct Builtin {
  std::uint32_t id;
  std::string_view code;
};
constexpr Builtin kBuiltinFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "#,##0 €;-#,##0 €"},
    {6, "#,##0 €;[Red]-#,##0 €"},
    {7, "#,##0.00 €;-#,##0.00 €"},
    {8, "#,##0.00 €;[Red]-#,##0.00 €"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "DD.MM.YYYY"},
    {15, "DD. MMM YY"},
    {16, "DD. MMM"},
    {17, "MMM YY"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "hh:mm"},
    {21, "hh:mm:ss"},
    {22, "DD.MM.YYYY hh:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};

// The last six characters as RRGGBB.
std::optional<Rgb> last_six(std::string_view s) {
  if (s.size() < 6) return std::nullopt;
  s = s.substr(s.size() - 6);
  std::uint32_t v = 0;
  for (char c : s) {
    int h = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (h < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint32_t>(h);
  }
  return hexrgb(v);
}

std::optional<double> parse_double(std::string_view s) {
  s = plattform::trim(s, plattform::Space::xml);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool equal_ascii_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lo = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
           return lo(x) == lo(y);
         });
}

}  // namespace

std::optional<std::string_view> builtin_format(std::uint32_t id) {
  for (const Builtin& b : kBuiltinFormats)
    if (b.id == id) return b.code;
  return std::nullopt;
}

Palette default_palette() {
  Palette p;
  for (std::size_t i = 0; i < 12; ++i) p[i] = hexrgb(kPalette[i]);
  return p;
}

Res<Palette> palette(const std::string* theme_part) {
  Palette p = default_palette();
  if (!theme_part) return p;
  auto root = tree(*theme_part);
  if (!root) return fail(std::move(root.error()));
  const El* scheme = root->find("clrScheme");
  if (!scheme) return p;
  for (std::size_t i = 0; i < scheme->kids.size() && i < 12; ++i) {
    const El& slot = scheme->kids[i];
    if (slot.kids.empty()) continue;
    const El& c = slot.kids.front();
    auto v = c.attr("lastClr");
    if (!v) v = c.attr("val");
    if (!v) continue;
    if (auto rgb = last_six(*v)) p[i < 4 ? i ^ 1 : i] = *rgb;
  }
  return p;
}

Rgb tinted(Rgb c, double tint) {
  double ch[3] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
  double mx = std::max({ch[0], ch[1], ch[2]}), mn = std::min({ch[0], ch[1], ch[2]});
  double l = (mx + mn) / 2;
  double s = mx == mn ? 0 : (mx - mn) / (1 - std::fabs(2 * l - 1));
  double l2 = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  double cc = s * (1 - std::fabs(2 * l2 - 1));
  std::uint8_t out[3];
  for (int i = 0; i < 3; ++i) {
    double f = mx == mn ? 0 : (ch[i] - mn) / (mx - mn);
    double v = std::round((l2 - cc / 2 + f * cc) * 255);
    if (!(v >= 0)) v = 0;  // NaN as well
    out[i] = static_cast<std::uint8_t>(std::min(v, 255.0));
  }
  return Rgb{out[0], out[1], out[2]};
}

std::optional<Rgb> color(const El& el, const Palette& pal) {
  std::optional<Rgb> base;
  if (auto rgb = el.attr("rgb")) {
    base = last_six(*rgb);
    if (!base) return std::nullopt;
  } else if (auto t = val<std::size_t>(el.attrs, "theme")) {
    if (*t >= 12) return std::nullopt;
    base = pal[*t];
  } else if (auto ix = val<std::size_t>(el.attrs, "indexed")) {
    if (*ix >= 64) return std::nullopt;
    base = hexrgb(kIndexed[*ix]);
  } else {
    return std::nullopt;
  }
  double tint = 0;
  if (auto t = el.attr("tint")) tint = parse_double(*t).value_or(0);
  if (tint == 0) return base;
  return tinted(*base, tint);
}

BorderLine line(const El& side, const Palette& pal) {
  BorderLine out;
  auto style = side.attr("style");
  if (!style || *style == "none") return out;
  if (*style == "thin" || *style == "hair") out.kind = 0;
  else if (*style == "medium") out.kind = 1;
  else if (*style == "thick") out.kind = 2;
  else if (*style == "double") out.kind = 3;
  else if (*style == "dotted") out.kind = 5;
  else out.kind = 4;
  const El* c = side.kid("color");
  out.color = (c ? color(*c, pal) : std::nullopt).value_or(Rgb{});
  return out;
}

Res<StyleSheet> styles(std::string_view bytes, const Palette& pal) {
  auto parsed = tree(bytes);
  if (!parsed) return fail(std::move(parsed.error()));
  const El& root = *parsed;
  StyleSheet out;

  for (const El* dxf : El::each(root.kid("dxfs"), "dxf")) {
    Look look;
    if (const El* fill = dxf->kid("fill"))
      if (const El* pf = fill->kid("patternFill")) {
        const El* c = pf->kid("bgColor");
        if (!c) c = pf->kid("fgColor");
        if (c) look.fill = color(*c, pal);
      }
    if (const El* font = dxf->kid("font")) {
      if (const El* c = font->kid("color")) look.color = color(*c, pal);
      look.bold = font->flag("b");
    }
    out.looks.push_back(look);
  }

  // Each code becomes one shared text, so styles that use it share the bytes.
  std::unordered_map<std::uint32_t, Text> custom;
  for (const El* nf : El::each(root.kid("numFmts"), "numFmt")) {
    auto id = val<std::uint32_t>(nf->attrs, "numFmtId");
    auto code = nf->attr("formatCode");
    if (id && code) custom[*id] = Text(*code);
  }

  std::vector<Style> fonts;
  for (const El* f : El::each(root.kid("fonts"), "font")) {
    Style s;
    s.bold = f->flag("b");
    s.italic = f->flag("i");
    s.strike = f->flag("strike");
    if (const El* u = f->kid("u")) s.underline = u->attr("val") != std::optional<std::string_view>("none");
    if (const El* sz = f->kid("sz")) s.size = val<float>(sz->attrs, "val");
    if (const El* name = f->kid("name"))
      if (auto v = name->attr("val")) s.font = Text(*v);
    if (const El* c = f->kid("color")) s.color = color(*c, pal);
    fonts.push_back(std::move(s));
  }
  Style base = fonts.empty() ? Style{} : fonts.front();

  std::vector<std::optional<Rgb>> fills;
  for (const El* f : El::each(root.kid("fills"), "fill")) {
    std::optional<Rgb> fill;
    if (const El* pf = f->kid("patternFill"))
      if (pf->attr("patternType") == std::optional<std::string_view>("solid"))
        if (const El* fg = pf->kid("fgColor")) fill = color(*fg, pal);
    fills.push_back(fill);
  }

  std::vector<Borders> borders;
  for (const El* b : El::each(root.kid("borders"), "border")) {
    Borders out_b;
    auto side = [&](std::string_view a, std::string_view alt) {
      const El* e = b->kid(a);
      if (!e && !alt.empty()) e = b->kid(alt);
      return e ? line(*e, pal) : BorderLine{};
    };
    out_b.top = side("top", "");
    out_b.bottom = side("bottom", "");
    out_b.left = side("left", "start");
    out_b.right = side("right", "end");
    borders.push_back(out_b);
  }

  std::unordered_map<std::uint32_t, std::optional<Text>> formats;  // id → code, shared
  auto format_of = [&](std::uint32_t id) -> std::optional<Text> {
    auto hit = formats.find(id);
    if (hit != formats.end()) return hit->second;
    std::optional<Text> code;
    if (auto c = custom.find(id); c != custom.end()) code = c->second;
    else if (auto b = builtin_format(id)) code = Text(*b);
    if (code && equal_ascii_nocase(code->view(), "General")) code.reset();
    formats.emplace(id, code);
    return code;
  };

  for (const El* xf : El::each(root.kid("cellXfs"), "xf")) {
    std::size_t font_id = val<std::size_t>(xf->attrs, "fontId").value_or(0);
    std::size_t fill_id = val<std::size_t>(xf->attrs, "fillId").value_or(0);
    std::size_t border_id = val<std::size_t>(xf->attrs, "borderId").value_or(0);
    std::uint32_t fmt_id = val<std::uint32_t>(xf->attrs, "numFmtId").value_or(0);
    const Style& font = font_id < fonts.size() ? fonts[font_id] : base;
    Style s;
    if (font.size && (!base.size || *base.size != *font.size)) s.size = font.size;
    if (font.font && (!base.font || base.font->view() != font.font->view())) s.font = font.font;
    if (font.color && (!base.color || *base.color != *font.color)) s.color = font.color;
    s.bold = font.bold;
    s.italic = font.italic;
    s.underline = font.underline;
    s.strike = font.strike;
    if (fill_id < fills.size()) s.fill = fills[fill_id];
    if (border_id < borders.size()) s.borders = borders[border_id];
    s.format = format_of(fmt_id);
    if (const El* al = xf->kid("alignment")) {
      auto h = al->attr("horizontal");
      if (h == std::optional<std::string_view>("left")) s.align = 1;
      else if (h == std::optional<std::string_view>("center") ||
               h == std::optional<std::string_view>("centerContinuous"))
        s.align = 2;
      else if (h == std::optional<std::string_view>("right")) s.align = 3;
      auto v = al->attr("vertical");
      if (v == std::optional<std::string_view>("top")) s.valign = 2;
      else if (v == std::optional<std::string_view>("center")) s.valign = 1;
      s.wrap = on(al->attr("wrapText"));
    }
    out.styles.push_back(std::move(s));
  }
  return out;
}

}  // namespace cellaro::kern::xlsx
