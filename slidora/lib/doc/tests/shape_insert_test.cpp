#include "doc/shape_insert.h"

#include <gtest/gtest.h>

#include "model/layout.h"

namespace {

doc::Doc one_slide() {
  model::Deck deck = model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
  return doc::Doc(std::move(deck));
}

TEST(ShapeInsert, APresetIsCentredSelectedAndOneStep) {
  struct Case {
    std::string_view preset;
    float w, h;
  };
  const Case cases[] = {{"rect", 160, 120}, {"homePlate", 160, 120}, {"line", 200, 0}, {"bentConnector3", 200, 0}, {"arc", 160, 120}};
  for (const Case& c : cases) {
    doc::Doc d = one_slide();
    const std::size_t shapes = d.deck.slides[0].shapes.size();
    const doc::Selection picked = doc::insert_preset(d, 0, c.preset, "Form");
    ASSERT_EQ(picked.size(), 1u) << c.preset;
    ASSERT_EQ(d.deck.slides[0].shapes.size(), shapes + 1);
    const model::Shape& s = d.deck.slides[0].shapes.back();
    EXPECT_EQ(s.id, picked[0]);
    EXPECT_EQ(s.name, "Form " + std::to_string(s.id));
    EXPECT_EQ(s.frame.w, c.w) << c.preset;
    EXPECT_EQ(s.frame.h, c.h) << c.preset;
    EXPECT_FLOAT_EQ(s.frame.x + s.frame.w / 2, d.deck.width / 2);
    EXPECT_FLOAT_EQ(s.frame.y + s.frame.h / 2, d.deck.height / 2);
    const auto* geom = std::get_if<model::Kind::Geom>(&s.kind.v);
    ASSERT_NE(geom, nullptr);
    EXPECT_EQ(geom->preset, c.preset);
    EXPECT_EQ(d.undo.size(), 1u);
    ASSERT_TRUE(d.undo_step());
    EXPECT_EQ(d.deck.slides[0].shapes.size(), shapes);
  }
}

TEST(ShapeInsert, NoSlideOrNoPresetTakesNoStep) {
  doc::Doc d = one_slide();
  EXPECT_TRUE(doc::insert_preset(d, 3, "rect", "Rechteck").empty());
  EXPECT_TRUE(doc::insert_preset(d, 0, "", "Rechteck").empty());
  EXPECT_TRUE(d.undo.empty());
}

}  // namespace
