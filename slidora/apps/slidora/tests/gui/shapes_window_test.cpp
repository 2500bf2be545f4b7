// Shape commands in a real window: two placeholders grouped by the keyboard become one
// selected group, and undo brings them back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class ShapesWindow : public SlidoraWindowTest {
 protected:
  gui::Vec2 on_screen(const slidora::model::Rect& f) {
    const gui::Rect slide = testsupport::item("slide");
    const float zoom = slide.width() / a().doc.deck.width;
    return {slide.min.x + (f.x + f.w / 2) * zoom, slide.min.y + (f.y + f.h / 2) * zoom};
  }
};

TEST_F(ShapesWindow, GroupingTwoShapesAndUndoingIt) {
  open_app({deck_file("group.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  ASSERT_FALSE(a().start);
  const std::vector<slidora::model::Shape> shapes = a().current_slide().shapes;
  ASSERT_GE(shapes.size(), 2u);
  click(on_screen(shapes[0].frame));
  ASSERT_EQ(a().selection, (std::vector<std::uint64_t>{shapes[0].id}));
  a().selection.push_back(shapes[1].id);

  key(gui::Key::g, {.ctrl = true});
  run(4);
  ASSERT_EQ(a().selection.size(), 1u);
  const slidora::model::Shape* group = a().current_slide().shape(a().selection[0]);
  ASSERT_TRUE(group && group->group());
  EXPECT_EQ(group->group()->members.size(), 2u);
  EXPECT_EQ(a().current_slide().shapes.size(), shapes.size() - 1);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  shot("shapes_grouped");

  key(gui::Key::z, {.ctrl = true});
  run(4);
  EXPECT_EQ(a().current_slide().shapes, shapes);
  EXPECT_TRUE(a().selection.empty());  // the group it named is gone
  shot("shapes_ungrouped_by_undo");
}

}  // namespace
