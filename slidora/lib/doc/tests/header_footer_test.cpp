// The date, footer and number boxes on every slide: where they go, that a second call
// replaces them, title slides, and the local date.
#include <gtest/gtest.h>


#include "slidora/doc/header_footer.h"
#include "slidora/model/layout.h"

namespace {

using slidora::model::PhKind;

slidora::model::Deck deck(float w, float h) {
  slidora::model::Deck d = slidora::model::templates::new_deck("Orbela", "", "2026-03-05 09:00:00");
  slidora::model::templates::add_slide(d, d.layouts[1].id, 1);
  d.width = w;
  d.height = h;
  return d;
}

std::vector<const slidora::model::Shape*> boxes(const slidora::model::Slide& s) {
  std::vector<const slidora::model::Shape*> out;
  for (const slidora::model::Shape& sh : s.shapes)
    if (sh.placeholder && (sh.placeholder->kind == PhKind::Date || sh.placeholder->kind == PhKind::Footer ||
                           sh.placeholder->kind == PhKind::Number))
      out.push_back(&sh);
  return out;
}

const slidora::doc::HeaderFooter ALL{.date = true, .number = true, .footer = true, .footer_text = "Vertraulich"};

TEST(HeaderFooter, BoxesScaleWithTheSlideWidth) {
  const struct {
    float w, h;
    float x[3], width[3], y, height, size;
  } cases[] = {{960, 540, {60, 280, 720}, {180, 400, 180}, 504, 24, 12}, {720, 540, {45, 210, 540}, {135, 300, 135}, 513, 18, 9}};
  for (const auto& c : cases) {
    slidora::model::Deck d = deck(c.w, c.h);
    slidora::doc::header_footer(d, ALL, {2026, 3, 5}, plattform::Lang::De);
    for (const slidora::model::Slide& s : d.slides) {
      const auto b = boxes(s);
      ASSERT_EQ(b.size(), 3u);
      for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(b[i]->frame.x, c.x[i]);
        EXPECT_FLOAT_EQ(b[i]->frame.w, c.width[i]);
        EXPECT_FLOAT_EQ(b[i]->frame.y, c.y);
        EXPECT_FLOAT_EQ(b[i]->frame.h, c.height);
        EXPECT_EQ(b[i]->text->paras.front().runs.front().style->size, c.size);
      }
      EXPECT_EQ(b[0]->text->plain(), "05.03.2026");
      EXPECT_EQ(b[1]->text->plain(), "Vertraulich");
      EXPECT_EQ(b[2]->text->plain(), "‹#›");
    }
  }
}

TEST(HeaderFooter, ASecondCallReplacesAndTitleSlidesStayBare) {
  slidora::model::Deck d = deck(960, 540);
  slidora::doc::header_footer(d, ALL, {2026, 3, 5}, plattform::Lang::En);
  const std::uint64_t after_first = d.next_id;
  slidora::doc::header_footer(d, ALL, {2026, 3, 5}, plattform::Lang::En);
  EXPECT_EQ(boxes(d.slides[1]).size(), 3u);
  EXPECT_EQ(d.next_id, after_first + 6);
  EXPECT_EQ(boxes(d.slides[1])[0]->text->plain(), "05/03/2026");

  slidora::doc::header_footer(d, {.footer = true, .not_on_title = true}, {2026, 3, 5}, plattform::Lang::De);
  EXPECT_TRUE(boxes(d.slides[0]).empty());
  ASSERT_EQ(boxes(d.slides[1]).size(), 1u);
  EXPECT_EQ(boxes(d.slides[1])[0]->text->plain(), "");

  slidora::doc::header_footer(d, {}, {2026, 3, 5}, plattform::Lang::De);
  for (const slidora::model::Slide& s : d.slides) EXPECT_TRUE(boxes(s).empty());
}

}  // namespace
