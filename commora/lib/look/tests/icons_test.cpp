// Where the painted icons land: centred in their rectangle at the scale of its shorter side.
#include <gtest/gtest.h>

#include "look/icons.h"

namespace {

TEST(Icons, DesignPointsAreCentredAtTheShorterSidesScale) {
  const struct {
    ImVec2 min, max, design, at;
  } cases[] = {
      {{0, 0}, {40, 20}, {0, 0}, {10, 0}},      // wide: scale 1, centred across
      {{0, 0}, {40, 20}, {20, 20}, {30, 20}},
      {{0, 0}, {40, 20}, {10, 10}, {20, 10}},
      {{100, 50}, {140, 90}, {0, 0}, {100, 50}},  // square of 40: scale 2
      {{100, 50}, {140, 90}, {15, 5}, {130, 60}},
      {{0, 0}, {10, 30}, {0, 20}, {0, 20}},       // tall: scale 0.5, centred down
  };
  for (const auto& c : cases) {
    const ImVec2 p = look::icons::place(c.min, c.max, c.design);
    EXPECT_FLOAT_EQ(p.x, c.at.x) << c.design.x << "," << c.design.y;
    EXPECT_FLOAT_EQ(p.y, c.at.y) << c.design.x << "," << c.design.y;
  }
}

}  // namespace
