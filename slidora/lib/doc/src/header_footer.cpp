#include "slidora/doc/header_footer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

#include "plattform/format.h"

namespace slidora::doc {

namespace {

using slidora::model::PhKind;

bool is_box(const slidora::model::Shape& s) {
  return s.placeholder &&
         (s.placeholder->kind == PhKind::Date || s.placeholder->kind == PhKind::Footer || s.placeholder->kind == PhKind::Number);
}

bool title_slide(const slidora::model::Deck& deck, const slidora::model::Slide& slide) {
  if (!deck.layouts.empty() && slide.layout == deck.layouts.front().id) return true;
  return std::any_of(slide.shapes.begin(), slide.shapes.end(),
                     [](const slidora::model::Shape& s) { return s.placeholder && s.placeholder->kind == PhKind::CenterTitle; });
}

slidora::model::Shape box(slidora::model::Deck& deck, const char* name, PhKind kind, std::uint32_t idx, slidora::model::Rect frame, std::string_view text,
                 slidora::model::Align align, float size) {
  slidora::model::Shape s = slidora::model::Shape::geom(++deck.next_id, name, frame, "rect");
  s.line = slidora::model::Line{};
  slidora::model::RunStyle style;
  style.font = "+mn-lt";
  style.size = size;
  style.color = slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Dk1, 0.45f, 255});
  s.text = slidora::model::TextBody::plain_text(text, style);
  s.text->paras.front().set_align(align);
  s.text->set_anchor(slidora::model::Anchor::Middle);
  s.placeholder = slidora::model::Placeholder{kind, idx};
  return s;
}

}  // namespace

Day local_today() { return plattform::today(); }

std::string day_text(const Day& d, plattform::Lang lang) {
  return plattform::date_text(d, plattform::date_form(lang, plattform::DateForm::Slashed));
}

void header_footer(slidora::model::Deck& deck, const HeaderFooter& asked, const Day& today, plattform::Lang lang) {
  const float w = deck.width;
  const float s = w / 960.0f;
  const float y = deck.height - 36 * s;
  const float h = 24 * s;
  const std::string date = day_text(today, lang);
  for (slidora::model::Slide& slide : deck.slides) {
    std::erase_if(slide.shapes, is_box);
    if (asked.not_on_title && title_slide(deck, slide)) continue;
    if (asked.date)
      slide.shapes.push_back(box(deck, "Date", PhKind::Date, 15, {60 * s, y, 180 * s, h}, date, slidora::model::Align::Left, 12 * s));
    if (asked.footer)
      slide.shapes.push_back(box(deck, "Footer", PhKind::Footer, 16, {w / 2 - 200 * s, y, 400 * s, h}, asked.footer_text,
                                 slidora::model::Align::Center, 12 * s));
    if (asked.number)
      slide.shapes.push_back(box(deck, "Number", PhKind::Number, 17, {w - 240 * s, y, 180 * s, h}, "‹#›", slidora::model::Align::Right, 12 * s));
  }
}

}  // namespace slidora::doc
