// Whole-shape edits: alignment per mode with groups moving whole, the shadow on a group's
// leaves, crop to shape on pictures only, and one undo step even when nothing is found.
#include <gtest/gtest.h>

#include <vector>

#include "slidora/doc/cmd_shapes_format.h"

namespace {

slidora::doc::Doc format_deck() {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  auto& shapes = deck.slides[0].shapes;
  shapes.push_back(slidora::model::Shape::geom(1, "a", {10, 20, 30, 40}, "rect"));
  slidora::model::Shape g = slidora::model::Shape::geom(2, "g", {100, 100, 50, 50}, "rect");
  g.kind.v = slidora::model::Kind::Group{{slidora::model::Shape::geom(3, "m", {100, 100, 20, 20}, "rect"), slidora::model::Shape::geom(4, "n", {130, 130, 20, 20}, "rect")}};
  shapes.push_back(g);
  slidora::model::Shape pic = slidora::model::Shape::geom(5, "p", {0, 0, 10, 10}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{.media = "x.png", .crop = {0.1f, 0, 0, 0}};
  shapes.push_back(pic);
  return slidora::doc::Doc{deck};
}

TEST(AlignShapes, EachModeMovesOneAxis) {
  struct Case {
    slidora::doc::AlignTo how;
    slidora::model::Rect a;  // shape 1 afterwards
  };
  const slidora::model::Rect to{0, 0, 200, 100};
  const Case cases[] = {
      {slidora::doc::AlignTo::Left, {0, 20, 30, 40}},   {slidora::doc::AlignTo::Centre, {85, 20, 30, 40}}, {slidora::doc::AlignTo::Right, {170, 20, 30, 40}},
      {slidora::doc::AlignTo::Top, {10, 0, 30, 40}},    {slidora::doc::AlignTo::Middle, {10, 30, 30, 40}}, {slidora::doc::AlignTo::Bottom, {10, 60, 30, 40}},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d = format_deck();
    slidora::doc::align_shapes(d, 0, {1, 2, 77}, to, c.how);
    EXPECT_EQ(d.deck.slides[0].shapes[0].frame, c.a);
    EXPECT_EQ(d.undo.size(), 1u);
  }
  slidora::doc::Doc d = format_deck();
  slidora::doc::align_shapes(d, 0, {2}, to, slidora::doc::AlignTo::Left);
  const auto& g = d.deck.slides[0].shapes[1];
  EXPECT_EQ(g.frame.x, 0);
  EXPECT_EQ(g.group()->members[1].frame, (slidora::model::Rect{30, 130, 20, 20}));
}

TEST(ShapeFormat, ShadowOnLeavesAndCropOnPicturesOnly) {
  slidora::doc::Doc d = format_deck();
  slidora::doc::set_shadow(d, 0, {2}, true);
  const auto& g = d.deck.slides[0].shapes[1];
  EXPECT_FALSE(g.shadow);
  ASSERT_TRUE(g.group()->members[0].shadow);
  EXPECT_EQ(g.group()->members[0].shadow->blur, 8);
  EXPECT_EQ(g.group()->members[0].shadow->color, slidora::model::Color::rgb(0, 0, 0, 90));
  slidora::doc::set_shadow(d, 0, {2}, false);
  EXPECT_FALSE(d.deck.slides[0].shapes[1].group()->members[1].shadow);

  slidora::doc::crop_to_shape(d, 0, {1, 5}, "ellipse");
  const auto& pic = d.deck.slides[0].shapes[2];
  EXPECT_EQ(std::get<slidora::model::Kind::Geom>(pic.kind.v).preset, "ellipse");
  EXPECT_EQ(std::get<slidora::model::Fill::Picture>(pic.fill.v).media, "x.png");
  EXPECT_EQ(std::get<slidora::model::Kind::Geom>(d.deck.slides[0].shapes[0].kind.v).preset, "rect");

  slidora::doc::set_fill(d, 0, {99}, slidora::model::Fill{});
  EXPECT_EQ(d.undo.size(), 4u);
  slidora::doc::set_fill(d, 8, {1}, slidora::model::Fill{});
  EXPECT_EQ(d.undo.size(), 4u);
}

}  // namespace
