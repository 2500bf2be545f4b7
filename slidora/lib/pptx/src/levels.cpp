// Paragraph levels, list styles and run properties as every text layer writes them, and the
// small element readers of guides, gradient stops and table rows.
#include "slidora/pptx/levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plattform/utf8.h"

namespace slidora::pptx::read {

namespace {

constexpr std::string_view kBullets[] = {"buNone", "buChar", "buBlip", "buAutoNum"};
constexpr std::string_view kRunFills[] = {"noFill", "solidFill", "gradFill", "pattFill"};

template <class T>
std::optional<T> pick(const std::optional<T>& upper, const std::optional<T>& lower) {
  return upper ? upper : lower;
}

// A number attribute, trimmed, divided; nothing when absent or not finite.
std::optional<float> scaled(const xml::El& e, std::string_view key, double divisor) {
  auto v = e.num(key);
  if (!v) return std::nullopt;
  double q = *v / divisor;
  if (!std::isfinite(q)) return std::nullopt;
  return static_cast<float>(q);
}

std::optional<Spacing> spacing(const xml::El* e) {
  if (!e) return std::nullopt;
  if (const xml::El* pct = e->child("spcPct")) {
    const std::string_view* v = pct->attr("val");
    if (!v) return std::nullopt;
    std::string_view t = xml::trim(*v);
    double divisor = 100000;
    if (t.ends_with('%')) t.remove_suffix(1), divisor = 100;
    auto n = xml::parse_number(t);
    if (!n || !std::isfinite(*n / divisor)) return std::nullopt;
    return Spacing{Spacing::Proportion{static_cast<float>(*n / divisor)}};
  }
  if (const xml::El* pts = e->child("spcPts")) {
    auto n = scaled(*pts, "val", 100);
    if (!n) return std::nullopt;
    return Spacing{Spacing::Points{*n}};
  }
  return std::nullopt;
}

std::optional<slidora::model::Color> run_fill(const xml::El& r, const Ctx& ctx) {
  for (const xml::El& c : r.children) {
    if (std::find(std::begin(kRunFills), std::end(kRunFills), c.name) == std::end(kRunFills)) continue;
    if (c.name == "noFill") return slidora::model::Color::rgb(0, 0, 0, 0);
    if (c.name == "solidFill") return read_color(c, ctx.colors);
    if (c.name == "gradFill") {
      const xml::El* gs = c.path({"gsLst", "gs"});
      return gs ? read_color(*gs, ctx.colors) : std::nullopt;
    }
    const xml::El* fg = c.child("fgClr");
    return fg ? read_color(*fg, ctx.colors) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Lvl Lvl::over(const Lvl& upper, const Lvl& lower) {
  Lvl out;
  out.run = slidora::model::RunStyle::over(upper.run, lower.run);
  out.bullet = pick(upper.bullet, lower.bullet);
  out.margin = pick(upper.margin, lower.margin);
  out.indent = pick(upper.indent, lower.indent);
  out.space_before = pick(upper.space_before, lower.space_before);
  out.space_after = pick(upper.space_after, lower.space_after);
  out.line_spacing = pick(upper.line_spacing, lower.line_spacing);
  out.align = pick(upper.align, lower.align);
  return out;
}

Levels list_style(const xml::El* style, const Ctx& ctx) {
  Levels out{};
  if (!style) return out;
  const xml::El* def = style->child("defPPr");
  const Lvl base = def ? paragraph_level(*def, ctx) : Lvl{};
  for (int i = 1; i <= 9; ++i) out[static_cast<std::size_t>(i - 1)] = level_style(*style, ctx, base, i);
  return out;
}

Lvl level_style(const xml::El& style, const Ctx& ctx, const Lvl& base, int n) {
  const xml::El* level = style.child("lvl" + std::to_string(n) + "pPr");
  if (!level) return base;
  return Lvl::over(paragraph_level(*level, ctx), base);
}

char32_t bullet_char(std::string_view chars, std::string_view font) {
  char32_t c = U'•';
  if (!chars.empty()) {
    std::size_t at = 0;
    c = plattform::next_char(chars, at);
  }
  const char32_t k = c >= 0xF000 && c <= 0xF0FF ? c - 0xF000 : c;
  const bool symbol = font.starts_with("Wingdings") || font.starts_with("Symbol") || font.starts_with("Webdings");
  const bool private_use = c >= 0xE000 && c <= 0xF8FF;
  if (!symbol && !private_use) return c;
  if (font == "Symbol") return U'•';
  if (font == "Wingdings 3" || font == "Wingdings 2") return U'▸';
  switch (k) {
    case 110: return U'■';
    case 113: return U'❑';
    case 118: return U'❖';
    case 167: return U'▪';
    case 168: return U'◻';
    case 216: return U'➢';
    case 224:
    case 232: return U'→';
    case 252: return U'✓';
    default: return U'•';
  }
}

Lvl paragraph_level(const xml::El& p, const Ctx& ctx) {
  Lvl out;
  for (const xml::El& c : p.children) {
    if (std::find(std::begin(kBullets), std::end(kBullets), c.name) == std::end(kBullets)) continue;
    if (c.name == "buNone") {
      out.bullet = slidora::model::Bullet{slidora::model::Bullet::None{}};
    } else if (c.name == "buBlip") {
      out.bullet = slidora::model::Bullet{slidora::model::Bullet::Char{U'•'}};
    } else if (c.name == "buAutoNum") {
      const std::string_view* type = c.attr("type");
      out.bullet = slidora::model::Bullet{slidora::model::Bullet::Number{type ? std::string(*type) : std::string("arabicPeriod")}};
    } else {
      const std::string_view* chars = c.attr("char");
      const xml::El* font = p.child("buFont");
      const std::string_view* face = font ? font->attr("typeface") : nullptr;
      out.bullet = slidora::model::Bullet{slidora::model::Bullet::Char{bullet_char(chars ? *chars : "", face ? *face : "")}};
    }
    break;
  }
  if (const std::string_view* a = p.attr("algn")) {
    slidora::model::Align align = slidora::model::Align::Left;
    if (*a == "ctr") align = slidora::model::Align::Center;
    else if (*a == "r") align = slidora::model::Align::Right;
    else if (*a == "just" || *a == "dist" || *a == "justLow" || *a == "thaiDist") align = slidora::model::Align::Justify;
    out.align = align;
  }
  out.margin = scaled(p, "marL", 12700);
  out.indent = scaled(p, "indent", 12700);
  out.space_before = spacing(p.child("spcBef"));
  out.space_after = spacing(p.child("spcAft"));
  out.line_spacing = spacing(p.child("lnSpc"));
  out.run = run_style(p.child("defRPr"), ctx);
  return out;
}

slidora::model::RunStyle run_style(const xml::El* r, const Ctx& ctx) {
  slidora::model::RunStyle s;
  if (!r) return s;
  if (const xml::El* latin = r->child("latin"))
    if (const std::string_view* face = latin->attr("typeface"); face && !face->empty())
      s.font = theme_font(*face, ctx.colors.keep_theme, ctx.theme.get());
  if (auto sz = scaled(*r, "sz", 100); sz && *sz > 0) s.size = *sz;
  auto on = [](std::string_view v) { return v == "true" || v == "on" || v == "1"; };
  if (const std::string_view* b = r->attr("b")) s.bold = on(*b);
  if (const std::string_view* i = r->attr("i")) s.italic = on(*i);
  if (const std::string_view* u = r->attr("u")) s.underline = *u != "none";
  if (const std::string_view* st = r->attr("strike")) s.strike = *st != "noStrike";
  s.color = run_fill(*r, ctx);
  if (const xml::El* h = r->child("highlight")) s.highlight = read_color(*h, ctx.colors);
  if (auto base = r->num("baseline")) {
    double v = std::clamp(std::round(*base / 1000), -1000.0, 1000.0);
    s.baseline = static_cast<std::int16_t>(v);
  }
  s.spacing = scaled(*r, "spc", 100);
  if (const std::string_view* cap = r->attr("cap")) {
    if (*cap == "all") s.caps = true;
    else if (*cap == "none") s.caps = false;
  }
  if (const xml::El* click = r->child("hlinkClick"); click && ctx.rels)
    if (const std::string_view* id = click->attr("r:id"))
      if (auto it = ctx.rels->by_id.find(std::string(*id)); it != ctx.rels->by_id.end() && it->second.external)
        s.link = it->second.target;
  return s;
}

std::string theme_font(std::string_view typeface, bool keep_theme, const ThemeInfo* theme) {
  if (keep_theme || !theme || typeface.size() < 3) return std::string(typeface);
  if (typeface.starts_with("+mj")) return theme->heading_font;
  if (typeface.starts_with("+mn")) return theme->body_font;
  return std::string(typeface);
}

std::optional<std::pair<unsigned, float>> adjust_guide(const xml::El& g) {
  const std::string_view* name = g.attr("name");
  if (!name || !name->starts_with("adj")) return std::nullopt;
  std::string_view rest = std::string_view(*name).substr(3);
  unsigned index = 0;
  if (!rest.empty()) {
    if (rest.front() == '+') rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size() || n == 0) return std::nullopt;
    if (n - 1 > std::numeric_limits<unsigned>::max()) return std::nullopt;
    index = static_cast<unsigned>(n - 1);
  }
  const std::string_view* fmla = g.attr("fmla");
  if (!fmla || fmla->size() < 4 || !fmla->starts_with("val ")) return std::nullopt;
  auto v = xml::parse_number(xml::trim(std::string_view(*fmla).substr(4)));
  if (!v) return std::nullopt;
  float f = static_cast<float>(*v);
  if (!std::isfinite(f)) return std::nullopt;
  return std::pair{index, f};
}

std::optional<std::pair<float, slidora::model::Color>> gradient_stop(const xml::El& stop, const ColorCtx& ctx,
                                                           const std::optional<slidora::model::Color>& placeholder) {
  const std::string_view* pos = stop.attr("pos");
  std::string_view t = xml::trim(pos ? std::string_view(*pos) : std::string_view("0"));
  double divisor = 100000;
  if (t.ends_with('%')) t.remove_suffix(1), divisor = 100;
  auto n = xml::parse_number(t);
  if (!n || !std::isfinite(*n / divisor)) return std::nullopt;
  auto color = read_color(stop, ctx, placeholder);
  if (!color) return std::nullopt;
  return std::pair{static_cast<float>(std::clamp(*n / divisor, 0.0, 1.0)), *color};
}

void resize_cells(std::vector<slidora::model::Cell>& cells, std::size_t n) {
  if (cells.size() > n) cells.resize(n);
  while (cells.size() < n) cells.push_back(slidora::model::Cell{});
}

void append_soft_breaks(std::string& out, std::string_view in) {
  for (char c : in) {
    if (c == '\v') out += "\u2028";
    else out += c;
  }
}

}  // namespace slidora::pptx::read
