#include "dialogs/accessibility.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "slidora/i18n/i18n.h"

namespace dialogs {

namespace {

// Below this text and its background are hard to tell apart.
constexpr double MIN_CONTRAST = 3.0;

bool text_blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

double linear(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(slidora::model::Color::Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

std::optional<slidora::model::Color::Rgb> solid(const slidora::model::Fill& f, const slidora::model::Theme& theme) {
  if (const auto* s = std::get_if<slidora::model::Fill::Solid>(&f.v)) return s->color.resolve(theme);
  return std::nullopt;
}

bool needs_alt(const slidora::model::Shape& s) {
  return std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v) || std::holds_alternative<slidora::model::Kind::Table>(s.kind.v) ||
         std::holds_alternative<slidora::model::Kind::Chart>(s.kind.v) || std::holds_alternative<slidora::model::Kind::Group>(s.kind.v) ||
         std::holds_alternative<slidora::model::Kind::Media>(s.kind.v);
}

bool has_text(const slidora::model::TextBody& t) {
  for (const slidora::model::Para& p : t.paras)
    for (const slidora::model::Run& r : p.runs)
      if (!r.text.empty()) return true;
  return false;
}

slidora::model::Color text_color(const slidora::model::TextBody& t) {
  for (const slidora::model::Para& p : t.paras)
    for (const slidora::model::Run& r : p.runs)
      if (r.style->color) return *r.style->color;
  return slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Dk1, 0, 255});
}

}  // namespace

double contrast(slidora::model::Color::Rgb a, slidora::model::Color::Rgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Finding> accessibility(const slidora::model::Deck& deck, plattform::Lang lang) {
  std::vector<Finding> out;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    const slidora::model::Slide& slide = deck.slides[i];
    const std::string title = slide.title();
    if (text_blank(title)) {
      out.push_back({Finding::Target::Slide, 0, i, std::string(slidora::i18n::t_in(lang, "Slide without a title"))});
    } else if (std::find(seen.begin(), seen.end(), title) != seen.end()) {
      out.push_back({Finding::Target::Slide, 0, i, slidora::i18n::fill(slidora::i18n::t_in(lang, "Duplicate slide title “{}”"), {title})});
    }
    seen.push_back(title);
    const std::optional<slidora::model::Color::Rgb> back = solid(deck.background(slide), deck.theme);
    for (const slidora::model::Shape& s : slide.shapes) {
      const std::string name = slidora::i18n::shape_name(s.name);
      if (needs_alt(s) && text_blank(s.alt))
        out.push_back({Finding::Target::Shape, s.id, i, slidora::i18n::fill(slidora::i18n::t_in(lang, "“{}” has no alt text"), {name})});
      if (!s.text || !has_text(*s.text)) continue;
      std::optional<slidora::model::Color::Rgb> under;
      if (std::holds_alternative<slidora::model::Fill::None>(s.fill.v)) under = back;
      else under = solid(s.fill, deck.theme);
      if (!under) continue;
      const double ratio = contrast(text_color(*s.text).resolve(deck.theme), *under);
      if (ratio < MIN_CONTRAST)
        out.push_back({Finding::Target::Shape, s.id, i,
                       slidora::i18n::fill(slidora::i18n::t_in(lang, "Text in “{}” is hard to read (contrast {}:1)"),
                                  {name, slidora::i18n::decimal_in(lang, 1, ratio)})});
    }
  }
  return out;
}

}  // namespace dialogs
