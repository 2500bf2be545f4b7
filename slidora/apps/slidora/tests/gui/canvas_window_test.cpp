// The canvas in a real window: a pinch over it zooms the slide, scrolling then pans it.
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class CanvasWindow : public SlidoraWindowTest {};

TEST_F(CanvasWindow, APinchOverTheCanvasZoomsAndScrollingPans) {
  open_app({deck_file("zoom.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  const gui::Rect before = testsupport::item("slide");
  move({(before.min.x + before.max.x) / 2, (before.min.y + before.max.y) / 2});
  gui::Event pinch;
  pinch.kind = gui::Event::Kind::zoom;
  pinch.factor = 2;
  send(pinch, 4);
  const gui::Rect zoomed = testsupport::item("slide");
  EXPECT_NEAR(zoomed.width(), before.width() * 2, 1.0);
  send(gui::Event::wheel_event({0, 60}), 4);
  EXPECT_NEAR(testsupport::item("slide").min.y, zoomed.min.y + 60, 1.0);

  // Over the navigator the pinch does nothing to the slide.
  move({100, 300});
  send(pinch, 4);
  EXPECT_NEAR(testsupport::item("slide").width(), zoomed.width(), 1.0);
}

}  // namespace
