// The presentation's paging and fitting without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "canvas/canvas.h"

namespace canvas {
namespace {

TEST(CanvasPresent, PagingStopsAtBothEnds) {
  struct Case {
    std::size_t page, count;
    bool next, previous;
    std::size_t want;
  };
  const Case cases[] = {
      {0, 3, true, false, 1}, {2, 3, true, false, 2},  // beyond the last: nothing
      {0, 3, false, true, 0}, {2, 3, false, true, 1},  // before the first: nothing
      {0, 1, true, false, 0}, {0, 1, false, true, 0},  // one sheet never pages
      {1, 3, true, true, 1},                           // both in one frame
      {2, 3, true, true, 1},                           // next clamps, then previous
      {7, 3, false, false, 2},                         // sheets were deleted meanwhile
  };
  for (const Case& c : cases)
    EXPECT_EQ(turn(c.page, c.count, c.next, c.previous), c.want) << c.page << " of " << c.count;
}

std::vector<Placed> one(Rect r) { return {Placed{Kind::Table, 0, r, r}}; }

TEST(CanvasPresent, FitsThePageIntoThePanelWithinTheZoomRange) {
  const Rect panel{{0, 0}, {1200, 800}};
  // 1000 x 400 fits in (1040, 640) at 1.04; the box's centre lands on the panel's centre.
  auto f = fit(one({{48, 48}, {1048, 448}}), panel);
  ASSERT_TRUE(f);
  EXPECT_FLOAT_EQ(f->zoom, 1.04f);
  EXPECT_FLOAT_EQ(f->origin.x + 548 * f->zoom, 600);
  EXPECT_FLOAT_EQ(f->origin.y + 248 * f->zoom, 400);

  auto small = fit(one({{48, 48}, {148, 100}}), panel);
  EXPECT_FLOAT_EQ(small->zoom, 2.2f);
  auto huge = fit(one({{0, 0}, {100000, 80000}}), panel);
  EXPECT_FLOAT_EQ(huge->zoom, 0.3f);

  EXPECT_FALSE(fit({}, panel));
  // A NaN edge is left out of the box.
  std::vector<Placed> with_nan = one({{48, 48}, {148, 100}});
  with_nan.push_back(Placed{Kind::Chart, 0, {{48, 200}, {NAN, NAN}}, {}});
  auto f2 = fit(with_nan, panel);
  ASSERT_TRUE(f2);
  EXPECT_FALSE(std::isnan(f2->zoom));
}

TEST(CanvasPresent, PageLabel) {
  EXPECT_EQ(page_label("Umsatz", 1, 3), "Umsatz  \u00b7  2 / 3");
}

}  // namespace
}  // namespace canvas
