// A side panel's width as its edge is dragged.
#include "look/panel.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelWidth, FollowsTheEdgeWithinItsBounds) {
  struct Case {
    float width, dx;
    bool right_edge;
    float want;
  };
  const Case cases[] = {
      {340, -20, true, 360},   // a right-hand panel grows when its left edge moves left
      {340, 20, true, 320},
      {340, 20, false, 360},   // a left-hand panel grows when its right edge moves right
      {300, 50, true, 280},    // never narrower than the least
      {580, -50, true, 600},   // never wider than the most
      {340, 0, true, 340},
  };
  for (const Case& c : cases) EXPECT_EQ(look::dragged_width(c.width, c.dx, c.right_edge, 280, 600), c.want) << c.width << " " << c.dx;
  // A window narrower than the least width still gets the least.
  EXPECT_EQ(look::dragged_width(340, 0, true, 280, 100), 280);
}

}  // namespace
