// Hit tests on turned, flipped and grouped shapes, lines with their width and a tolerance,
// table cells; and the sizes of the shape gallery's previews.
#include "slidora/ui/hit.h"

#include <gtest/gtest.h>

#include "slidora/ui/painter.h"

namespace slidora::paint {
namespace {

slidora::model::Shape box(slidora::model::Rect frame, const char* preset = "rect") { return slidora::model::Shape::geom(1, "s", frame, preset); }

struct Probe {
  float x, y, tolerance;
  bool want;
};

void expect_hits(const slidora::model::Shape& s, std::initializer_list<Probe> probes, const char* name) {
  for (const Probe& p : probes)
    EXPECT_EQ(hit(s, p.x, p.y, p.tolerance), p.want) << name << " at (" << p.x << ", " << p.y << ") tol " << p.tolerance;
}

TEST(Hit, FramesTurnedAndWidenedByTheTolerance) {
  // 100 by 50 about (150, 125), turned a quarter: it stands 50 wide and 100 tall.
  auto turned = box({100, 100, 100, 50});
  turned.rot = 90;
  expect_hits(turned,
              {{150, 125, 0, true},
               {150, 80, 0, true},     // inside the turned box, outside the frame as stored
               {110, 125, 0, false},   // inside the frame as stored, outside the turned box
               {176, 125, 2, true},    // one point outside the long side
               {176, 125, 0.5f, false},
               {150, 176, 0, false},
               {150, 176, 2, true}},
              "turned");
  // Turned by 30 degrees clockwise: the right end dips below the centre line.
  auto tilted = box({0, 0, 200, 20});
  tilted.rot = 30;
  expect_hits(tilted, {{100 + 80 * 0.866f, 10 + 80 * 0.5f, 0, true}, {100 + 80 * 0.866f, 10 - 80 * 0.5f, 0, false}},
              "tilted");
  // An ellipse is hit in the corners of its frame, outside its outline.
  expect_hits(box({0, 0, 100, 100}, "ellipse"), {{3, 3, 0, true}, {-1, 50, 0, false}}, "ellipse");
  // A flip mirrors inside the frame: the frame itself stays where it is.
  auto flipped = box({0, 0, 100, 50});
  flipped.flip_h = flipped.flip_v = true;
  flipped.rot = 30;
  const auto straight = [&] {
    auto s = flipped;
    s.flip_h = s.flip_v = false;
    return s;
  }();
  for (float x = -20; x <= 120; x += 7)
    for (float y = -40; y <= 90; y += 7) EXPECT_EQ(hit(flipped, x, y, 0), hit(straight, x, y, 0)) << x << "," << y;
}

TEST(Hit, LocalPointsUndoTurnAndFlip) {
  auto s = box({100, 100, 100, 50});
  s.rot = 90;
  // The turned box's right side is the frame's top edge, turned a quarter clockwise.
  const auto p = local_point(s, 175, 125);
  EXPECT_NEAR(p.x, 50, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  const auto bottom = local_point(s, 150, 175);
  EXPECT_NEAR(bottom.x, 100, 1e-3);
  EXPECT_NEAR(bottom.y, 25, 1e-3);
  s.flip_v = true;
  EXPECT_NEAR(local_point(s, 175, 125).y, 50, 1e-3);
}

TEST(Hit, LinesByDistanceWidthAndTolerance) {
  auto line = box({0, 0, 100, 100}, "line");
  line.line.width = 4;
  const float d = 0.70710678f;  // along the normal of the diagonal
  expect_hits(line,
              {{50 + 3 * d, 50 - 3 * d, 2, true},   // 3 <= 2 + 2
               {50 + 5 * d, 50 - 5 * d, 2, false},  // 5 > 2 + 2
               {90, 10, 2, false},                  // inside the frame, far from the line
               {-2, -2, 2, true},                   // past the start, within reach of its end
               {-4, -4, 2, false}},
              "diagonal");
  // Width counts even when the line has no colour.
  EXPECT_FALSE(line.line.color);
  line.line.width = 0;
  EXPECT_FALSE(hit(line, 50 + 3 * d, 50 - 3 * d, 2));
  // Flipped vertically it runs from bottom-left to top-right.
  auto up = box({0, 0, 100, 100}, "line");
  up.flip_v = true;
  up.line.width = 1;
  expect_hits(up, {{20, 80, 1, true}, {80, 20, 1, true}, {20, 20, 1, false}, {80, 80, 1, false}}, "flipped line");
  // A turned line follows its turn: horizontal 100 long about (50, 0), turned to vertical.
  auto turned = box({0, 0, 100, 0}, "line");
  turned.rot = 90;
  turned.line.width = 2;
  expect_hits(turned, {{50, -40, 0.5f, true}, {10, 0, 0.5f, false}}, "turned line");
}

TEST(Hit, SegmentDistanceClampsToTheEnds) {
  EXPECT_FLOAT_EQ(segment_distance({5, 3}, {0, 0}, {10, 0}), 3);
  EXPECT_FLOAT_EQ(segment_distance({-3, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_FLOAT_EQ(segment_distance({13, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_FLOAT_EQ(segment_distance({3, 4}, {0, 0}, {0, 0}), 5);  // a point
}

TEST(Hit, GroupMembersAreTestedWhereTheGroupPlacesThem) {
  slidora::model::Shape group = box({0, 0, 200, 100});
  slidora::model::Shape left = box({0, 0, 50, 100});
  left.id = 2;
  group.kind.v = slidora::model::Kind::Group{{left}};
  group.flip_h = true;  // the member lies at the right end now
  const auto placed = group.placed_members();
  ASSERT_EQ(placed.size(), 1u);
  expect_hits(placed[0], {{180, 50, 0, true}, {20, 50, 0, false}}, "flipped group member");
  group.flip_h = false;
  group.rot = 180;
  expect_hits(group.placed_members()[0], {{180, 50, 0, true}, {20, 50, 0, false}}, "turned group member");
  // The group itself is hit anywhere in its frame.
  EXPECT_TRUE(hit(group, 100, 50, 0));
}

TEST(Hit, TableCellsByTheirPlacedRectangles) {
  const std::vector<PlacedCell> cells = {
      {0, 0, 10, 10, 50, 20}, {0, 1, 60, 10, 40, 40},  // the second spans two rows
      {1, 0, 10, 30, 50, 20},
  };
  struct Case {
    float x, y;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> want;
  } cases[] = {
      {15, 15, {{0, 0}}}, {70, 45, {{0, 1}}}, {30, 35, {{1, 0}}}, {60, 10, {{0, 1}}},
      {110, 20, std::nullopt}, {5, 15, std::nullopt}, {30, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = cell_at(cells, c.x, c.y);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.x << "," << c.y;
    if (got) {
      EXPECT_EQ(std::make_pair(got->row, got->col), *c.want) << c.x << "," << c.y;
    }
  }
}

TEST(Preview, FilledPresetsFlatterLinesFull) {
  struct Case {
    const char* preset;
    gui::Vec2 want;
  } cases[] = {{"rect", {40, 32}}, {"ellipse", {40, 32}}, {"line", {40, 40}}, {"bentConnector3", {40, 40}}};
  for (const Case& c : cases) {
    const gui::Vec2 got = preview_size(c.preset, 40, 40);
    EXPECT_FLOAT_EQ(got.x, c.want.x) << c.preset;
    EXPECT_FLOAT_EQ(got.y, c.want.y) << c.preset;
  }
}

}  // namespace
}  // namespace slidora::paint
