// List settings on paragraphs: bullets and numbers with their margins per level, the toggles
// replacing the other kind, schemes keeping the margins; one undo step through the selection.
#include <gtest/gtest.h>

#include <vector>

#include "slidora/doc/cmd_lists.h"

namespace {

slidora::model::Para para(std::uint8_t level, float margin, slidora::model::Bullet bullet = {}) {
  slidora::model::Para p;
  p.set_level(level);
  p.set_margin(margin);
  p.set_indent(5);
  p.set_bullet(std::move(bullet));
  return p;
}

TEST(Lists, EachChangeOnAParagraph) {
  struct Case {
    slidora::doc::ParaChange change;
    slidora::model::Para before;
    slidora::model::Bullet bullet;
    float margin, indent;
  };
  const slidora::model::Bullet dot{slidora::model::Bullet::Char{U'•'}};
  const slidora::model::Bullet arabic{slidora::model::Bullet::Number{"arabicPeriod"}};
  const std::vector<Case> cases = {
      {slidora::doc::set_bullets(), para(2, 10), dot, 76, -22},
      {slidora::doc::set_bullets(), para(0, 40), dot, 40, -22},
      {slidora::doc::set_bullets(U'–'), para(0, 0), slidora::model::Bullet{slidora::model::Bullet::Char{U'–'}}, 22, -22},
      {slidora::doc::set_numbering(), para(1, 0), arabic, 53, -26},
      {slidora::doc::set_number_scheme("romanUcPeriod"), para(1, 9), slidora::model::Bullet{slidora::model::Bullet::Number{"romanUcPeriod"}}, 9, 5},
      {slidora::doc::clear_list(), para(3, 90, dot), slidora::model::Bullet{}, 0, 0},
      {slidora::doc::toggle_bullets(true), para(0, 22, dot), slidora::model::Bullet{}, 0, 0},
      {slidora::doc::toggle_bullets(false), para(0, 26, arabic), dot, 26, -22},
      {slidora::doc::toggle_numbering(false), para(0, 0, dot), arabic, 26, -26},
      {slidora::doc::toggle_numbering(true), para(0, 26, arabic), slidora::model::Bullet{}, 0, 0},
  };
  for (const Case& c : cases) {
    slidora::model::Para p = c.before;
    c.change(p);
    EXPECT_EQ(p.bullet(), c.bullet);
    EXPECT_FLOAT_EQ(p.margin(), c.margin);
    EXPECT_FLOAT_EQ(p.indent(), c.indent);
    EXPECT_EQ(p.level(), c.before.level());
  }
}

TEST(Lists, OnTheSelectedShapesIsOneStep) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  slidora::model::Shape s = slidora::model::Shape::geom(1, "t", {0, 0, 10, 10}, "rect");
  s.text = slidora::model::TextBody::plain_text("a\nb", {});
  deck.slides[0].shapes.push_back(s);
  slidora::doc::Doc d{deck};
  slidora::doc::edit_paras(d, d.deck.slides[0], std::nullopt, {1}, slidora::doc::set_numbering());
  EXPECT_EQ(d.undo.size(), 1u);
  for (const auto& p : d.deck.slides[0].shapes[0].text->paras)
    EXPECT_EQ(p.bullet(), (slidora::model::Bullet{slidora::model::Bullet::Number{"arabicPeriod"}}));
}

}  // namespace
