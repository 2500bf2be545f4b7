// Shapes: the preset constructor, line presets, resizing with contents, the placing of group
// members under the group's rotation and flips, the walks that find and move shapes, and
// picture corrections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "slidora/model/shape.h"

namespace slidora::model {
namespace {

Shape group_of(std::uint64_t id, Rect frame, std::vector<Shape> members) {
  Shape g = Shape::geom(id, "Gruppe", frame, "rect");
  g.kind.v = Kind::Group{std::move(members)};
  return g;
}

Shape box(std::uint64_t id, Rect frame) { return Shape::geom(id, "Box " + std::to_string(id), frame, "rect"); }

TEST(ShapeGeom, Defaults) {
  const Shape s = Shape::geom(7, "Rechteck 1", Rect{1, 2, 3, 4}, "roundRect");
  EXPECT_EQ(s.id, 7u);
  EXPECT_EQ(s.name, "Rechteck 1");
  EXPECT_EQ(s.frame, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(s.kind, (Kind{Kind::Geom{"roundRect", {}}}));
  EXPECT_EQ(s.fill, Fill{Fill::None{}});
  EXPECT_EQ(s.line, (Line{std::nullopt, 1, Dash::Solid, Arrow::None, Arrow::None}));
  EXPECT_FALSE(s.shadow);
  EXPECT_EQ(s.rot, 0.0f);
  EXPECT_FALSE(s.flip_h || s.flip_v || s.locked || s.hidden);
  EXPECT_EQ(s.opacity, 1.0f);
  EXPECT_FALSE(s.text || s.placeholder || s.link);
  EXPECT_EQ(s.alt, "");
  EXPECT_TRUE(s.adjust.neutral());
}

TEST(ShapeIsLine, Table) {
  const std::pair<std::string, bool> cases[] = {
      {"line", true},        {"arc", true},          {"bentConnector2", true}, {"bentConnector3", true},
      {"curvedConnector3", true}, {"straightConnector1", true}, {"Line", false},   {"rect", false},
      {"bentConnector4", false},  {"", false},
  };
  for (const auto& [preset, want] : cases)
    EXPECT_EQ(Shape::geom(1, "", {}, preset).is_line(), want) << preset;
  Shape picture = box(1, {});
  picture.kind.v = Kind::Picture{"line", {}};
  EXPECT_FALSE(picture.is_line());  // only preset shapes
}

TEST(ShapeSetFrame, ScalesAndKeepsFlatExtents) {
  struct Case {
    Rect old, now, want;
  };
  const Case cases[] = {
      {{0, 0, 100, 0}, {10, 20, 200, 50}, {10, 20, 200, 0}},  // a flat extent stays flat
      {{0, 0, 0, 0}, {5, 5, 9, 9}, {5, 5, 0, 0}},
      {{1, 1, 10, 20}, {2, 3, 30, 10}, {2, 3, 30, 10}},
      {{1, 1, -10, 20}, {0, 0, 30, 40}, {0, 0, -10, 40}},  // a negative extent counts as none
  };
  for (const Case& c : cases) {
    Shape s = box(1, c.old);
    s.set_frame(c.now);
    EXPECT_EQ(s.frame, c.want);
  }
}

TEST(ShapeSetFrame, MapsGroupMembersAtEveryDepth) {
  Shape inner = group_of(3, {20, 20, 10, 10}, {box(4, {20, 20, 10, 10})});
  inner.rot = 30;
  Shape g = group_of(1, {10, 10, 100, 50}, {box(2, {60, 35, 50, 25}), inner});
  g.set_frame(Rect{0, 0, 200, 100});
  const auto& m = g.group()->members;
  EXPECT_EQ(m[0].frame, (Rect{100, 50, 100, 50}));
  EXPECT_EQ(m[1].frame, (Rect{20, 20, 20, 20}));
  EXPECT_EQ(m[1].group()->members[0].frame, (Rect{20, 20, 20, 20}));
  EXPECT_EQ(m[1].rot, 30.0f);  // rotations stay
}

TEST(ShapeSetFrame, ScalesTableColumnsAndRows) {
  Shape t = box(1, {0, 0, 100, 40});
  Table table;
  table.cols = {60, 40};
  table.rows = {Row{20, {}}, Row{20, {}}};
  t.kind.v = table;
  t.set_frame(Rect{0, 0, 50, 80});
  const auto& got = std::get<Kind::Table>(t.kind.v);
  EXPECT_EQ(got.cols, (std::vector<float>{30, 20}));
  EXPECT_EQ(got.rows[0].height, 40.0f);
  EXPECT_EQ(got.rows[1].height, 40.0f);
}

TEST(PlacedMembers, RotationAndFlips) {
  struct Case {
    float rot;
    bool flip_h, flip_v;
    float member_rot;
    float cx, cy;  // the member's centre once placed
    float want_rot;
    bool want_flip_h, want_flip_v;
  };
  // The group's centre is (100, 100); the member is 20 × 10 centred at (150, 100).
  const Case cases[] = {
      {90, false, false, 0, 100, 150, 90, false, false},
      {0, true, false, 10, 50, 100, 350, true, false},   // mirrored; -10 brought into [0, 360)
      {0, false, true, 10, 150, 100, 350, false, true},  // on the axis: stays
      {0, true, true, 10, 50, 100, 10, true, true},      // negated twice
      {180, false, false, 200, 50, 100, 20, false, false},
      {-90, false, false, 0, 100, 50, 270, false, false},
  };
  for (const Case& c : cases) {
    Shape m = box(2, {140, 95, 20, 10});
    m.rot = c.member_rot;
    Shape g = group_of(1, {50, 50, 100, 100}, {m});
    g.rot = c.rot;
    g.flip_h = c.flip_h;
    g.flip_v = c.flip_v;
    const std::vector<Shape> placed = g.placed_members();
    ASSERT_EQ(placed.size(), 1u);
    const Rect& f = placed[0].frame;
    EXPECT_NEAR(f.x + f.w / 2, c.cx, 1e-3) << c.rot;
    EXPECT_NEAR(f.y + f.h / 2, c.cy, 1e-3) << c.rot;
    EXPECT_EQ(f.w, 20.0f);
    EXPECT_NEAR(placed[0].rot, c.want_rot, 1e-3) << c.rot;
    EXPECT_EQ(placed[0].flip_h, c.want_flip_h);
    EXPECT_EQ(placed[0].flip_v, c.want_flip_v);
    EXPECT_EQ(g.group()->members[0], m);  // the stored member is unchanged
  }
}

TEST(PlacedMembers, NestedGroupsMoveWhole) {
  Shape inner = group_of(3, {140, 95, 20, 10}, {box(4, {140, 95, 10, 10})});
  inner.rot = 5;
  Shape g = group_of(1, {50, 50, 100, 100}, {inner});
  g.rot = 90;
  const std::vector<Shape> placed = g.placed_members();
  ASSERT_EQ(placed.size(), 1u);
  // The inner group moved by (-50, +50); its member moved the same way and kept its rotation.
  EXPECT_NEAR(placed[0].frame.x, 90, 1e-3);
  EXPECT_NEAR(placed[0].frame.y, 145, 1e-3);
  EXPECT_NEAR(placed[0].rot, 95, 1e-3);
  const Shape& deep = placed[0].group()->members[0];
  EXPECT_NEAR(deep.frame.x, 90, 1e-3);
  EXPECT_NEAR(deep.frame.y, 145, 1e-3);
  EXPECT_EQ(deep.rot, 0.0f);
}

TEST(PlacedMembers, PlainGroupsAndOtherShapes) {
  const Shape m = box(2, {1, 2, 3, 4});
  const Shape g = group_of(1, {0, 0, 10, 10}, {m});
  EXPECT_EQ(g.placed_members(), std::vector<Shape>{m});
  EXPECT_TRUE(box(5, {}).placed_members().empty());
}

TEST(FindShape, DepthFirstFirstMatch) {
  // Ids repeat on purpose: the first in depth-first order wins.
  Shape a = group_of(1, {}, {box(2, {1, 0, 0, 0}), group_of(3, {}, {box(4, {2, 0, 0, 0})})});
  Shape b = box(4, {3, 0, 0, 0});
  std::vector<Shape> shapes{a, b};
  const Shape* found = nullptr;
  for (const Shape& s : shapes) find_shape(s, 4, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->frame.x, 2.0f);

  found = nullptr;
  for (const Shape& s : shapes) find_shape(s, 99, found);
  EXPECT_EQ(found, nullptr);

  Shape* hit = find_shape_mut(shapes, 4);
  ASSERT_TRUE(hit);
  hit->name = "changed";
  EXPECT_EQ(shapes[0].group()->members[1].group()->members[0].name, "changed");
  EXPECT_EQ(find_shape_mut(shapes, 3), &shapes[0].group()->members[1]);  // a group before its members
  EXPECT_EQ(find_shape_mut(shapes, 99), nullptr);
}

TEST(OffsetShape, MovesEveryDepth) {
  Shape g = group_of(1, {1, 1, 5, 5}, {box(2, {2, 2, 1, 1}), group_of(3, {3, 3, 1, 1}, {box(4, {4, 4, 1, 1})})});
  offset_shape(g, 10, -1);
  EXPECT_EQ(g.frame, (Rect{11, 0, 5, 5}));
  EXPECT_EQ(g.group()->members[0].frame, (Rect{12, 1, 1, 1}));
  EXPECT_EQ(g.group()->members[1].group()->members[0].frame, (Rect{14, 3, 1, 1}));
}

TEST(AdjustApply, GrayscaleGivesTheLuminance) {
  Adjust a;
  a.grayscale = true;
  std::vector<std::uint8_t> px{255, 0, 0, 9, 0, 255, 0, 8, 0, 0, 255, 7, 10, 20, 30, 6, 200, 100};
  a.apply(px);
  const std::vector<std::uint8_t> want{76, 76, 76, 9, 150, 150, 150, 8, 29, 29, 29, 7, 18, 18, 18, 6,
                                       200, 100};  // a trailing partial pixel stays
  EXPECT_EQ(px, want);
}

TEST(AdjustApply, Table) {
  struct Case {
    Adjust adjust;
    std::vector<std::uint8_t> in, want;
  };
  const Case cases[] = {
      {Adjust{}, {1, 2, 3, 4}, {1, 2, 3, 4}},                           // neutral
      {Adjust{1, 0, 0, false}, {1, 2, 3, 4}, {255, 255, 255, 4}},       // brightness adds 255
      {Adjust{-0.5f, 0, 0, false}, {200, 100, 0, 4}, {73, 0, 0, 4}},    // 200 - 127.5 = 72.5 → 73
      {Adjust{0, -1, 0, false}, {1, 200, 3, 4}, {128, 128, 128, 4}},    // no contrast left
      {Adjust{0, 1, 0, false}, {100, 150, 128, 4}, {72, 172, 128, 4}},  // doubled around 128
      {Adjust{0, 0, -1, false}, {255, 0, 0, 1}, {76, 76, 76, 1}},       // no saturation: grey
      {Adjust{0, 0, 5, false}, {100, 50, 50, 1}, {135, 35, 35, 1}},     // held to 1: twice the distance from L
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> px = c.in;
    c.adjust.apply(px);
    EXPECT_EQ(px, c.want) << c.adjust.brightness << " " << c.adjust.contrast << " " << c.adjust.saturation;
  }
}

}  // namespace
}  // namespace slidora::model

namespace slidora::model {
namespace {

// A gradient's stops lie apart: a fill, which every shape and table cell holds and which is
// mostly none or one colour, is a colour wide. On 64-bit systems.
TEST(ShapeSize, AFillIsAColourWideAndShapesAndCellsStaySmall) {
  static_assert(sizeof(void*) == 8);
  EXPECT_LE(sizeof(Fill), sizeof(Color) + 8);
  EXPECT_LE(sizeof(Cell), 104u);
  EXPECT_LE(sizeof(Shape), 272u);
}

// The stops read, edit, copy and compare as the vector they replace; an empty list holds no
// allocation and a copy is its own.
TEST(BoxedList, ReadsAndEditsAsAVector) {
  using Stop = std::pair<float, Color>;
  const std::vector<std::vector<Stop>> cases = {
      {},
      {{0.0f, Color::rgb(1, 2, 3)}},
      {{0.5f, Color::rgb(9, 9, 9)}, {0.0f, Color::rgb(4, 5, 6)}, {1.0f, Color::rgb(7, 8, 9)}},
  };
  auto earlier = [](const Stop& a, const Stop& b) { return a.first < b.first; };
  for (const std::vector<Stop>& want : cases) {
    BoxedList<Stop> list(want);
    EXPECT_EQ(list.size(), want.size());
    EXPECT_EQ(list.empty(), want.empty());
    EXPECT_EQ(std::vector<Stop>(list.begin(), list.end()), want);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(list[i], want[i]);

    BoxedList<Stop> copy = list;
    EXPECT_EQ(copy, list);
    if (!want.empty()) {
      BoxedList<Stop> other = list;
      other[0].first += 1;
      EXPECT_FALSE(other == list);  // equal sizes, another stop
    }
    copy.emplace_back(0.25f, Color::rgb(0, 0, 0));
    EXPECT_FALSE(copy == list);
    EXPECT_EQ(std::vector<Stop>(list.begin(), list.end()), want);  // the copy is its own
    EXPECT_EQ(copy.back(), (Stop{0.25f, Color::rgb(0, 0, 0)}));
    std::stable_sort(copy.begin(), copy.end(), earlier);
    EXPECT_TRUE(std::is_sorted(copy.begin(), copy.end(), earlier));
    copy[0].second = Color::rgb(5, 5, 5);
    EXPECT_EQ(copy[0].second, Color::rgb(5, 5, 5));

    BoxedList<Stop> moved = std::move(copy);
    EXPECT_EQ(moved.size(), want.size() + 1);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.begin(), moved.end());
    EXPECT_EQ(moved, BoxedList<Stop>());
  }
  BoxedList<Stop> assigned;
  assigned = {{0.0f, Color::rgb(1, 1, 1)}, {1.0f, Color::rgb(2, 2, 2)}};
  EXPECT_EQ(assigned.size(), 2u);
  assigned.push_back({0.5f, Color::rgb(3, 3, 3)});
  EXPECT_EQ(assigned.size(), 3u);
  EXPECT_EQ(assigned.front().first, 0.0f);
  // An empty list and one emptied by reading an empty vector are equal and hold nothing.
  EXPECT_EQ(BoxedList<Stop>(std::vector<Stop>{}), BoxedList<Stop>());
  EXPECT_TRUE(BoxedList<Stop>(std::vector<Stop>{}).begin() == nullptr);
}

}  // namespace
}  // namespace slidora::model
