// The format painter's copy and apply: the look and the text style move, the text stays, and a
// look already there or a missing shape takes no undo step.
#include <gtest/gtest.h>

#include <cstdint>

#include "slidora/doc/painter_format.h"

namespace {

slidora::doc::Doc two_shapes() {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  slidora::model::Shape a = slidora::model::Shape::geom(1, "a", {0, 0, 10, 10}, "rect");
  a.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(200, 0, 0)};
  a.opacity = 0.5f;
  slidora::model::RunStyle bold;
  bold.bold = true;
  bold.size = 30;
  a.text = slidora::model::TextBody::plain_text("A", bold);
  slidora::model::Shape b = slidora::model::Shape::geom(2, "b", {20, 0, 10, 10}, "rect");
  b.text = slidora::model::TextBody::plain_text("bleibt\nzwei", {});
  deck.slides[0].shapes = {a, b};
  deck.next_id = 10;
  return slidora::doc::Doc{std::move(deck)};
}

TEST(PainterFormat, TheLookMovesAndTheTextStays) {
  slidora::doc::Doc d = two_shapes();
  const auto copied = slidora::doc::copy_format(d.deck.slides[0], 1);
  ASSERT_TRUE(copied);
  EXPECT_TRUE(slidora::doc::apply_format(d, 0, 2, *copied));
  EXPECT_EQ(d.undo.size(), 1u);
  const slidora::model::Shape& b = d.deck.slides[0].shapes[1];
  EXPECT_EQ(b.fill, d.deck.slides[0].shapes[0].fill);
  EXPECT_EQ(b.opacity, 0.5f);
  EXPECT_EQ(b.text->plain(), "bleibt\nzwei");
  for (const auto& para : b.text->paras)
    for (const auto& run : para.runs) EXPECT_EQ(run.style->bold, true);
  EXPECT_EQ(b.text->paras[1].end->size, 30.0f);
  // Again: nothing left to change, no step.
  EXPECT_FALSE(slidora::doc::apply_format(d, 0, 2, *copied));
  EXPECT_EQ(d.undo.size(), 1u);
}

TEST(PainterFormat, StaleTargetsChangeNothing) {
  slidora::doc::Doc d = two_shapes();
  EXPECT_FALSE(slidora::doc::copy_format(d.deck.slides[0], 77));
  const auto copied = slidora::doc::copy_format(d.deck.slides[0], 1);
  ASSERT_TRUE(copied);
  EXPECT_FALSE(slidora::doc::apply_format(d, 3, 2, *copied));
  EXPECT_FALSE(slidora::doc::apply_format(d, 0, 77, *copied));
  EXPECT_TRUE(d.undo.empty());
}

}  // namespace
