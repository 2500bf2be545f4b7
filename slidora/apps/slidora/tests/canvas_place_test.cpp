// Fit, zoom and pan of the canvas.
#include "canvas/place.h"

#include <gtest/gtest.h>

namespace {

namespace gui = plattform::gui;

TEST(CanvasPlace, FitLeavesAMarginAndNeverGoesBelowItsFloor) {
  struct Case {
    gui::Vec2 area;
    float w, h, fit;
  };
  const Case cases[] = {
      {{1032, 1000}, 960, 540, 1.0f},     // the width decides
      {{2000, 612}, 960, 540, 1.0f},      // the height decides
      {{100, 100}, 960000, 540000, 0.05f},  // a huge deck
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(canvas::fit_zoom(c.area, c.w, c.h), c.fit) << c.w;
}

TEST(CanvasPlace, ZoomClampsAndScrollingPansOnlyWhenZoomedIn) {
  command::Zoom s;
  const gui::Rect area{{0, 0}, {1032, 612}};
  canvas::place(s, area, 960, 540);
  ASSERT_FLOAT_EQ(s.fit, 1.0f);

  canvas::zoom_scroll(s, 1, {30, 30}, false);  // at fit: nothing
  EXPECT_FALSE(s.fixed);
  EXPECT_EQ(s.pan_x, 0);
  EXPECT_EQ(s.pan_y, 0);

  canvas::zoom_scroll(s, 100, {}, true);
  EXPECT_FLOAT_EQ(*s.fixed, 8.0f);
  canvas::zoom_scroll(s, 0.0001f, {}, true);
  EXPECT_FLOAT_EQ(*s.fixed, 0.1f);

  s.fixed = 2.0f;
  canvas::zoom_scroll(s, 1, {-5000, 100}, false);
  canvas::zoom_scroll(s, 1, {0, 100}, true);  // Command: no pan
  const canvas::Placement p = canvas::place(s, area, 960, 540);
  // Scaled 1920 by 1080: the pan stops 40 px past the edge.
  EXPECT_FLOAT_EQ(s.pan_x, -((1920.0f - 1032) / 2 + 40));
  EXPECT_FLOAT_EQ(s.pan_y, 100);
  EXPECT_FLOAT_EQ(p.zoom, 2.0f);
  EXPECT_FLOAT_EQ(p.origin.x, 516 - 960 + s.pan_x);
  EXPECT_FLOAT_EQ(p.origin.x + 1920, 1032 - 40);  // the right edge 40 px inside

  // Zooming out to fit or below centres the slide again.
  canvas::zoom_scroll(s, 0.5f, {}, true);
  EXPECT_EQ(s.pan_x, 0);
  EXPECT_EQ(s.pan_y, 0);
}

}  // namespace
