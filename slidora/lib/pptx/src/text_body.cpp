// Text bodies: body properties taken from the most specific "bodyPr" that carries each one,
// paragraphs styled level by level through the chain of list styles.
#include "slidora/pptx/text_body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "plattform/read_budget.h"
#include "plattform/utf8.h"

namespace slidora::pptx::read {

namespace {

// The most specific candidate that carries the attribute.
const std::string_view* body_attr(const std::vector<const xml::El*>& props, std::string_view key) {
  for (auto it = props.rbegin(); it != props.rend(); ++it)
    if (*it)
      if (const std::string_view* v = (*it)->attr(key)) return v;
  return nullptr;
}

float inset(const std::vector<const xml::El*>& props, std::string_view key, float fallback) {
  const std::string_view* v = body_attr(props, key);
  if (!v) return fallback;
  auto n = xml::parse_number(xml::trim(*v));
  if (!n || !std::isfinite(*n / 12700)) return fallback;
  return static_cast<float>(*n / 12700);
}

std::uint8_t columns(const std::string_view* v) {
  if (!v) return 1;
  std::string_view t = xml::trim(*v);
  if (t.starts_with('+')) t.remove_prefix(1);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 1;
  std::size_t digits = t.find_first_not_of('0');
  if (digits == std::string_view::npos) return 1;
  if (t.size() - digits > 3) return 16;
  int n = 0;
  for (char c : t.substr(digits)) n = n * 10 + (c - '0');
  return static_cast<std::uint8_t>(std::clamp(n, 1, 16));
}

float fraction(std::string_view t) {
  t = xml::trim(t);
  double divisor = 100000;
  if (t.ends_with('%')) t.remove_suffix(1), divisor = 100;
  auto n = xml::parse_number(t);
  if (!n) return 1;
  return static_cast<float>(std::clamp(*n / divisor, 0.01, 1.0));
}

std::string run_text(const xml::El& e) {
  const xml::El* t = e.child("t");
  std::string out;
  if (!t) return out;
  append_soft_breaks(out, t->text);
  return out;
}

Lvl chain_level(const std::vector<const Levels*>& chain, std::size_t level) {
  Lvl base;
  for (const Levels* l : chain)
    if (l) base = Lvl::over((*l)[level], base);
  return base;
}

}  // namespace

namespace {

slidora::model::ParaFormat format_from_level(const Lvl& style, std::uint8_t level, float size) {
  slidora::model::ParaFormat f;
  f.level = level;
  f.bullet = style.bullet.value_or(slidora::model::Bullet{slidora::model::Bullet::None{}});
  f.margin = style.margin.value_or(0);
  f.indent = style.indent.value_or(0);
  f.align = style.align.value_or(slidora::model::Align::Left);
  auto space = [&](const std::optional<Spacing>& s) -> float {
    if (!s) return 0;
    if (const auto* pts = std::get_if<Spacing::Points>(&s->v)) return pts->v;
    return std::get<Spacing::Proportion>(s->v).v * 1.2f * size;
  };
  f.space_before = space(style.space_before);
  f.space_after = space(style.space_after);
  if (style.line_spacing) {
    if (const auto* pts = std::get_if<Spacing::Points>(&style.line_spacing->v))
      f.line_spacing = size > 0 ? pts->v / (size * 1.2f) : 1.0f;
    else
      f.line_spacing = std::get<Spacing::Proportion>(style.line_spacing->v).v;
  }
  return f;
}

}  // namespace

slidora::model::Para para_from_level(const Lvl& style, std::uint8_t level, float size) {
  slidora::model::Para p;
  p.format = format_from_level(style, level, size);
  return p;
}

slidora::model::TextBody text_body(const xml::El::List& children, const std::vector<const Levels*>& inherited,
                          const Ctx& ctx, const std::vector<const xml::El*>& body_props, TextMemo* memo,
                                   ChainLevels* merged) {
  std::optional<TextMemo> own_memo;
  TextMemo& recent = memo ? *memo : own_memo.emplace();
  slidora::model::TextBody body;
  body.paras.clear();

  const xml::El* own_list = nullptr;
  const xml::El* own_props = nullptr;
  for (const xml::El& c : children) {
    if (!own_list && xml::same_name(c.name, "lstStyle")) own_list = &c;
    if (!own_props && xml::same_name(c.name, "bodyPr")) own_props = &c;
  }
  std::vector<const Levels*> chain = inherited;
  // An empty list style (as most writers put in every body) sets nothing; nine levels are only
  // made for one that does.
  std::unique_ptr<Levels> own_levels;
  if (own_list && !own_list->children.empty()) {
    own_levels = std::make_unique<Levels>(list_style(own_list, ctx));
    chain.push_back(&*own_levels);
  }
  std::vector<const xml::El*> props = body_props;
  if (own_props) props.push_back(own_props);

  // Set together and shared once, as paragraph formats are.
  slidora::model::BodyFormat look;
  look.inset = {inset(props, "lIns", 7.2f), inset(props, "tIns", 3.6f), inset(props, "rIns", 7.2f),
                  inset(props, "bIns", 3.6f)};
  if (const std::string_view* a = body_attr(props, "anchor"))
    look.anchor = *a == "b" ? slidora::model::Anchor::Bottom : *a == "ctr" ? slidora::model::Anchor::Middle : slidora::model::Anchor::Top;
  if (const std::string_view* w = body_attr(props, "wrap")) look.wrap = *w != "none";
  if (const std::string_view* v = body_attr(props, "vert")) look.vertical = *v != "horz";
  look.columns = columns(body_attr(props, "numCol"));
  for (auto it = props.rbegin(); it != props.rend(); ++it) {
    if (!*it) continue;
    const xml::El* fit = nullptr;
    for (const xml::El& c : (*it)->children)
      if (xml::same_name(c.name, "normAutofit") || xml::same_name(c.name, "noAutofit") || xml::same_name(c.name, "spAutoFit")) {
        fit = &c;
        break;
      }
    if (!fit) continue;
    if (xml::same_name(fit->name, "normAutofit")) {
      look.autofit = slidora::model::Autofit::Shrink;
      const std::string_view* scale = fit->attr("fontScale");
      look.scale = scale ? fraction(*scale) : 1.0f;
    } else {
      look.autofit = xml::same_name(fit->name, "spAutoFit") ? slidora::model::Autofit::Resize : slidora::model::Autofit::None;
    }
    break;
  }

  body.format = recent.bodies.get(look);

  // Each level of the chain is merged once per body, not once per paragraph; a body with a
  // list style of its own has a chain of its own.
  // Made only when the caller's chain is not used: a table's cells share one.
  std::optional<ChainLevels> own_merged;
  ChainLevels& levels = merged && !own_levels ? *merged : own_merged.emplace();
  body.paras.reserve(static_cast<std::size_t>(
      std::count_if(children.begin(), children.end(), [](const xml::El& c) { return xml::same_name(c.name, "p"); })));
  for (const xml::El& p : children) {
    if (!xml::same_name(p.name, "p")) continue;
    const xml::El* ppr = p.child("pPr");
    double lvl = ppr ? ppr->num("lvl").value_or(0) : 0;
    const auto level = static_cast<std::uint8_t>(std::clamp(std::trunc(lvl), 0.0, 8.0));
    if (!levels[level]) levels[level] = chain_level(chain, level);
    Lvl style = ppr ? Lvl::over(paragraph_level(*ppr, ctx), *levels[level]) : *levels[level];

    slidora::model::Runs runs;
    runs.reserve(static_cast<std::size_t>(std::count_if(p.children.begin(), p.children.end(), [](const xml::El& c) {
      return xml::same_name(c.name, "r") || xml::same_name(c.name, "br") || xml::same_name(c.name, "fld");
    })));
    for (const xml::El& c : p.children) {
      std::string text;
      if (xml::same_name(c.name, "r")) {
        text = run_text(c);
      } else if (xml::same_name(c.name, "br")) {
        text = "\u2028";
      } else if (xml::same_name(c.name, "fld")) {
        const std::string_view* type = c.attr("type");
        text = type && *type == "slidenum" ? std::string("\u2039#\u203A") : run_text(c);
      } else {
        continue;
      }
      if (text.empty()) continue;
      slidora::model::RunStyle values = slidora::model::RunStyle::over(run_style(c.child("rPr"), ctx), style.run);
      runs.push_back(slidora::model::Run{std::move(text), recent.styles.get(values)});
    }
    const xml::El* end = p.child("endParaRPr");
    std::optional<slidora::model::RunStyle> end_values;
    if (end) end_values = slidora::model::RunStyle::over(run_style(end, ctx), style.run);
    float size = 18;
    if (!runs.empty() && runs.front().style->size) size = *runs.front().style->size;
    else if (end_values && end_values->size) size = *end_values->size;
    else if (style.run.size) size = *style.run.size;
    slidora::model::Para para;
    para.format = recent.formats.get(format_from_level(style, level, size));
    para.runs = std::move(runs);
    if (end_values) para.end = recent.styles.get(*end_values);
    else if (!para.runs.empty()) para.end = para.runs.back().style;  // the same entry, not interned again
    else para.end = style.run;
    body.paras.push_back(std::move(para));
  }
  if (body.paras.empty()) {
    const Lvl style = chain_level(chain, 0);
    slidora::model::Para para = para_from_level(style, 0, style.run.size.value_or(18));
    para.end = style.run;
    body.paras.push_back(std::move(para));
  }
  return body;
}

bool charge_text(plattform::ReadBudget& budget, const slidora::model::TextBody& body) {
  // About what a laid-out byte of text takes in glyphs, positions and line boxes.
  constexpr std::uint64_t kLaidOut = 32;
  std::uint64_t bytes = 0;
  for (const slidora::model::Para& p : body.paras)
    for (const slidora::model::Run& run : p.runs) bytes += run.text.size();
  return budget.bytes(bytes * kLaidOut);
}

}  // namespace slidora::pptx::read
