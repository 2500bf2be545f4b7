// The shape-tree helpers: selected shapes through groups, fresh ids, the first shadow, a
// shape's texts, and removing shapes and animations.
#include <gtest/gtest.h>

#include "slidora/doc/select.h"
#include "slidora/model/text.h"

namespace {

using slidora::model::Shape;

Shape sel_box(std::uint64_t id, std::string_view text = {}) {
  Shape s = Shape::geom(id, "Rechteck " + std::to_string(id), {0, 0, 10, 10}, "rect");
  if (!text.empty()) s.text = slidora::model::TextBody::plain_text(text, slidora::model::RunStyle{});
  return s;
}

Shape group(std::uint64_t id, std::vector<Shape> members) {
  Shape g = sel_box(id);
  g.kind.v = slidora::model::Kind::Group{std::move(members)};
  return g;
}

std::vector<std::uint64_t> ids(const std::vector<const Shape*>& shapes) {
  std::vector<std::uint64_t> out;
  for (const Shape* s : shapes) out.push_back(s->id);
  return out;
}

TEST(Select, SelectedShapesReachIntoGroupsInSelectionOrder) {
  slidora::model::Slide slide;
  slide.shapes = {sel_box(1), group(2, {sel_box(3), group(4, {sel_box(5)})}), sel_box(6)};
  const struct {
    slidora::doc::Selection selection;
    std::vector<std::uint64_t> found;
  } cases[] = {
      {{6, 1}, {6, 1}}, {{5, 3}, {5, 3}}, {{1, 1}, {1, 1}}, {{9, 2}, {2}}, {{}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(slidora::doc::selected_shapes(slide, c.selection)), c.found);
    slidora::doc::Selection pruned = c.selection;
    slidora::doc::prune_selection(pruned, slide);
    EXPECT_EQ(pruned, c.found);
  }
}

TEST(Select, RenumberingGivesParentsThenMembersFreshIds) {
  Shape g = group(7, {sel_box(8), sel_box(9)});
  std::uint64_t counter = 41;
  slidora::doc::renumber_shape(g, counter);
  EXPECT_EQ(g.id, 42u);
  EXPECT_EQ(g.group()->members[0].id, 43u);
  EXPECT_EQ(g.group()->members[1].id, 44u);
  EXPECT_EQ(counter, 44u);
  Shape one = sel_box(3);
  slidora::doc::renumber_shape(one, counter);
  EXPECT_EQ(one.id, 45u);
  EXPECT_EQ(counter, 45u);
}

TEST(Select, TheFirstShapeThatIsNoGroupDecidesTheShadow) {
  Shape shaded = sel_box(2);
  shaded.shadow = slidora::model::Shadow{};
  shaded.shadow->blur = 4;
  const auto unshaded = slidora::doc::first_shadow({sel_box(1), shaded});
  ASSERT_TRUE(unshaded);  // a shape without shadow, not no shape
  EXPECT_FALSE(*unshaded);
  EXPECT_EQ(slidora::doc::first_shadow({group(3, {}), group(4, {shaded}), sel_box(1)}), std::optional(shaded.shadow));
  EXPECT_FALSE(slidora::doc::first_shadow({}));
  EXPECT_FALSE(slidora::doc::first_shadow({group(3, {})}));
}

TEST(Select, TextsOfBoxesGroupsAndTables) {
  EXPECT_EQ(slidora::doc::shape_texts(sel_box(1, "eins\xE2\x80\xA8zwei")), std::vector<std::string>{"eins\nzwei"});
  EXPECT_EQ(slidora::doc::soft_lines("a\vb"), "a\nb");
  EXPECT_TRUE(slidora::doc::shape_texts(sel_box(1, "   ")).empty());
  EXPECT_EQ(slidora::doc::shape_texts(group(1, {sel_box(2, "a"), sel_box(3, " "), sel_box(4, "b")})), (std::vector<std::string>{"a", "b"}));

  slidora::model::Table t;
  slidora::model::Row r;
  r.cells = {{slidora::model::TextBody::plain_text("x\ny", {}), {}}, {slidora::model::TextBody::plain_text("weg", {}), {}, 1, 0},
             {slidora::model::TextBody::plain_text("z", {}), {}}};
  t.rows = {r, r};
  Shape table = sel_box(9);
  table.kind.v = t;
  EXPECT_EQ(slidora::doc::shape_texts(table), (std::vector<std::string>{"x y\tz", "x y\tz"}));
}

TEST(Select, RemovingTheSelectedAnimationsOfAKindKeepsTheOthers) {
  std::vector<slidora::model::Anim> anims = {{.shape = 1, .class_ = slidora::model::AnimClass::Exit},
                                    {.shape = 1, .class_ = slidora::model::AnimClass::Entrance},
                                    {.shape = 2, .class_ = slidora::model::AnimClass::Exit}};
  slidora::doc::remove_selected_anims(anims, {1}, slidora::model::AnimClass::Exit);
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0].class_, slidora::model::AnimClass::Entrance);
  EXPECT_EQ(anims[1].shape, 2u);
}

}  // namespace
