// The format panel's choice of page and segment, and the text values its rows show.
#include "slidora/doc/inspect_page.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace slidora::doc {

namespace {

constexpr std::array<std::string_view, 3> PICTURE{"Picture", "Style", "Arrange"};
constexpr std::array<std::string_view, 3> TABLE{"Table", "Text", "Arrange"};
constexpr std::array<std::string_view, 2> CHART{"Chart", "Arrange"};
constexpr std::array<std::string_view, 2> LINE{"Style", "Arrange"};
constexpr std::array<std::string_view, 3> SHAPE{"Style", "Text", "Arrange"};
constexpr std::array<SpacingPreset, 5> SPACINGS{{{"Very Tight", -3}, {"Tight", -1.5f}, {"Normal#spacing", 0}, {"Loose", 3}, {"Very Loose", 6}}};

const slidora::model::Shape* first_selected(const slidora::model::Slide& slide, const Selection& selection) {
  const auto shapes = selected_shapes(slide, selection);
  return shapes.empty() ? nullptr : shapes.front();
}

}  // namespace

Page page_for(const slidora::model::Slide& slide, const Selection& selection) {
  const slidora::model::Shape* s = first_selected(slide, selection);
  if (s == nullptr) return Page::Slide;
  if (std::holds_alternative<slidora::model::Kind::Picture>(s->kind.v)) return Page::Picture;
  if (std::holds_alternative<slidora::model::Table>(s->kind.v)) return Page::Table;
  if (std::holds_alternative<slidora::model::Chart>(s->kind.v)) return Page::Chart;
  if (!s->text || s->is_line()) return Page::Line;
  return Page::Shape;
}

std::span<const std::string_view> segment_labels(Page page) {
  switch (page) {
    case Page::Picture: return PICTURE;
    case Page::Table: return TABLE;
    case Page::Chart: return CHART;
    case Page::Line: return LINE;
    case Page::Shape: return SHAPE;
    case Page::Slide: break;
  }
  return {};
}

std::size_t segment_of(Page page, std::optional<std::size_t> stored) {
  const std::size_t n = segment_labels(page).size();
  if (!stored || n == 0) return 0;
  return std::min(*stored, n - 1);
}

Content content_for(Page page, std::size_t segment, bool editing, bool cell) {
  segment = segment_of(page, segment);
  switch (page) {
    case Page::Slide: return Content::Slide;
    case Page::Picture: return segment == 0 ? Content::Picture : segment == 1 ? Content::Style : Content::Arrange;
    case Page::Table:
      if (segment == 0) return cell ? Content::Text : Content::Table;
      return segment == 1 ? Content::Text : Content::Arrange;
    case Page::Chart: return segment == 0 ? Content::Chart : Content::Arrange;
    case Page::Line: return segment == 0 ? Content::Style : Content::Arrange;
    case Page::Shape:
      if (segment == 2) return Content::Arrange;
      return editing || segment == 1 ? Content::Text : Content::Style;
  }
  return Content::Slide;
}

slidora::model::RunStyle shown_style(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit, const Selection& selection) {
  slidora::model::RunStyle defaults;
  defaults.font = "+mn-lt";
  defaults.size = 18;
  defaults.color = slidora::model::Color(slidora::model::color_kinds::Theme{slidora::model::Slot::Dk1, 0, 255});
  return slidora::model::RunStyle::over(style_now(slide, edit, selection), defaults);
}

slidora::model::Para shown_para(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit, const Selection& selection) {
  if (edit) {
    if (const slidora::model::TextBody* body = edit_body(slide, *edit); body != nullptr && !body->paras.empty()) {
      const std::size_t at = std::min(body->locate(edit->caret).first, body->paras.size() - 1);
      return body->paras[at].props();
    }
  }
  if (const slidora::model::Shape* s = first_selected(slide, selection); s != nullptr && s->text && !s->text->paras.empty())
    return s->text->paras.front().props();
  return slidora::model::Para{};
}

std::span<const SpacingPreset> spacing_presets() { return SPACINGS; }

std::optional<std::size_t> spacing_preset(float points) {
  for (std::size_t i = 0; i < SPACINGS.size(); ++i)
    if (std::fabs(points - SPACINGS[i].points) <= 0.01f) return i;
  return std::nullopt;
}

FontShown font_shown(const std::optional<std::string>& font, const slidora::model::Theme& theme) {
  if (font == "+mj-lt") return {"{} (Headings)", theme.heading_font};
  if (font == "+mn-lt") return {"{} (Body)", theme.body_font};
  return {{}, font.value_or("")};
}

}  // namespace slidora::doc
