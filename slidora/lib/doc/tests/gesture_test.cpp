// The pointer's transform gestures: marquee, move (threshold, axis lock, grid, guides,
// duplicating), resize (proportions, mirroring), turning with its snaps, one undo step each.
#include <gtest/gtest.h>

#include <cmath>

#include "slidora/doc/gesture.h"

namespace {

using slidora::model::Point;
using slidora::model::Rect;
using slidora::model::Shape;

Shape box(std::uint64_t id, Rect frame) { return Shape::geom(id, "Rechteck " + std::to_string(id), frame, "rect"); }

slidora::doc::Doc deck_with(std::vector<Shape> shapes) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  deck.slides[0].shapes = std::move(shapes);
  deck.next_id = 10;
  return slidora::doc::Doc(std::move(deck));
}

const Shape& at(const slidora::doc::Doc& d, std::uint64_t id) { return *d.deck.slides[0].shape(id); }

TEST(Gesture, MarqueeTakesOnlyShapesWhollyInsideAfterTheBase) {
  slidora::model::Slide slide;
  slide.shapes = {box(1, {10, 10, 20, 20}), box(2, {50, 10, 20, 20}), box(3, {100, 100, 20, 20}), box(4, {15, 15, 5, 5})};
  slide.shapes[3].hidden = true;
  const struct {
    slidora::doc::Selection base;
    Point from, to;
    slidora::doc::Selection want;
  } cases[] = {
      {{}, {0, 0}, {80, 40}, {1, 2}},
      {{}, {80, 40}, {0, 0}, {1, 2}},     // dragged up and left
      {{}, {0, 0}, {60, 40}, {1}},        // 2 only crossed
      {{3}, {0, 0}, {80, 40}, {3, 1, 2}}, // shift keeps the base first
      {{2}, {0, 0}, {80, 40}, {2, 1}},    // no id twice
      {{}, {10, 10}, {30, 30}, {1}},      // touching edges count as inside
  };
  for (const auto& c : cases)
    EXPECT_EQ(slidora::doc::marquee_selection(slide, {c.base, c.from}, c.to), c.want) << c.from.x << "," << c.to.x;
}

TEST(Gesture, MoveStartsAfterThreePixelsAndIsOneUndoStep) {
  slidora::doc::Doc d = deck_with({box(1, {100, 100, 50, 50}), box(2, {300, 100, 50, 50}), box(3, {500, 100, 50, 50})});
  d.deck.slides[0].shapes[2].locked = true;
  const slidora::model::Deck before = d.deck;
  auto g = slidora::doc::begin_move(d.deck.slides[0], {1, 2, 3}, {110, 110}, false);
  ASSERT_EQ(g.items.size(), 2u);  // the locked one stays behind
  slidora::doc::move_step(d, 0, g, {111, 111}, 1, {}, {});  // 1 px at zoom 1: not yet
  slidora::doc::move_step(d, 0, g, {112, 112}, 2, {}, {});  // 2 pt at zoom 2 is 4 px: started
  EXPECT_TRUE(g.started);
  slidora::doc::move_step(d, 0, g, {140, 130}, 2, {}, {});
  slidora::doc::move_step(d, 0, g, {150, 135}, 2, {}, {});
  EXPECT_EQ(at(d, 1).frame, (Rect{140, 125, 50, 50}));
  EXPECT_EQ(at(d, 2).frame, (Rect{340, 125, 50, 50}));
  EXPECT_EQ(at(d, 3).frame, (Rect{500, 100, 50, 50}));
  ASSERT_EQ(d.undo.size(), 1u);
  EXPECT_TRUE(d.undo_step());
  EXPECT_EQ(d.deck, before);
}

TEST(Gesture, ShortMoveLeavesDeckAndHistoryAlone) {
  slidora::doc::Doc d = deck_with({box(1, {100, 100, 50, 50})});
  auto g = slidora::doc::begin_move(d.deck.slides[0], {1}, {110, 110}, true);
  slidora::doc::move_step(d, 0, g, {112, 108}, 1, {}, {});
  EXPECT_EQ(d.undo.size(), 0u);
  EXPECT_EQ(d.deck.slides[0].shapes.size(), 1u);
  EXPECT_FALSE(d.dirty);
}

TEST(Gesture, ShiftLocksTheLargerAxisAndGridSnapsTheCorner) {
  const struct {
    Point to;
    slidora::doc::Modifiers mods;
    slidora::doc::Snapping snap;
    Point want;
  } cases[] = {
      {{130, 115}, {true, false}, {}, {130, 100}},
      {{115, 130}, {true, false}, {}, {100, 130}},
      {{120, 120}, {true, false}, {}, {100, 120}},  // a tie goes to the vertical
      {{127, 149}, {}, {false, true}, {120, 140}},
      {{131, 151}, {}, {false, true}, {140, 160}},
      {{127, 149}, {false, true}, {false, true}, {127, 149}},  // command frees it
  };
  for (const auto& c : cases) {
    slidora::doc::Doc d = deck_with({box(1, {100, 100, 50, 50})});
    auto g = slidora::doc::begin_move(d.deck.slides[0], {1}, {100, 100}, false);
    slidora::doc::move_step(d, 0, g, c.to, 1, c.mods, c.snap);
    EXPECT_EQ(at(d, 1).frame.x, c.want.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(at(d, 1).frame.y, c.want.y) << c.to.x << "," << c.to.y;
  }
}

TEST(Gesture, GuidesSnapALeftEdgeOntoAnotherShapesCentre) {
  slidora::doc::Doc d = deck_with({box(1, {100, 300, 50, 50}), box(2, {400, 60, 100, 40})});
  auto g = slidora::doc::begin_move(d.deck.slides[0], {1}, {100, 300}, false);
  // Left edge lands 5 px off the other shape's centre line at 450 (zoom 1).
  const auto lines = slidora::doc::move_step(d, 0, g, {445, 311}, 1, {}, {true, false});
  EXPECT_EQ(at(d, 1).frame.x, 450);
  EXPECT_EQ(at(d, 1).frame.y, 311);
  EXPECT_EQ(lines, (std::vector<slidora::doc::GuideLine>{{true, 450}}));
  const auto none = slidora::doc::move_step(d, 0, g, {445, 311}, 1, {false, true}, {true, false});
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(at(d, 1).frame.x, 445);
}

TEST(Gesture, AltMoveLeavesCopiesBeneathAndKeepsMovingTheSources) {
  slidora::doc::Doc d = deck_with({box(1, {100, 100, 50, 50}), box(2, {300, 100, 50, 50})});
  auto g = slidora::doc::begin_move(d.deck.slides[0], {2}, {300, 100}, true);
  slidora::doc::move_step(d, 0, g, {320, 140}, 1, {}, {});
  slidora::doc::move_step(d, 0, g, {340, 150}, 1, {}, {});
  const auto& shapes = d.deck.slides[0].shapes;
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[1].id, 11u);  // fresh id, directly beneath the source
  EXPECT_EQ(shapes[1].frame, (Rect{300, 100, 50, 50}));
  EXPECT_EQ(shapes[2].id, 2u);
  EXPECT_EQ(shapes[2].frame, (Rect{340, 150, 50, 50}));
  EXPECT_EQ(d.undo.size(), 1u);
  d.undo_step();
  EXPECT_EQ(d.deck.slides[0].shapes.size(), 2u);
}

TEST(Gesture, CornerResizeKeepsProportionsForPicturesOrWithShift) {
  Shape pic = box(2, {0, 0, 100, 50});
  pic.kind.v = slidora::model::Kind::Picture{"bild.png", {}};
  const struct {
    Shape shape;
    float hx, hy;
    Point to;
    bool shift;
    Rect want;
  } cases[] = {
      {box(1, {0, 0, 100, 50}), 1, 1, {200, 60}, false, {0, 0, 200, 60}},
      {box(1, {0, 0, 100, 50}), 1, 1, {200, 60}, true, {0, 0, 200, 100}},
      {pic, 1, 1, {200, 60}, false, {0, 0, 200, 100}},
      {pic, 1, 1, {200, 60}, true, {0, 0, 200, 60}},
      {pic, 1, 0.5f, {200, 60}, false, {0, 0, 200, 50}},   // a side handle never keeps them
      {box(1, {0, 0, 100, 50}), 0, 0, {-100, -10}, true, {-100, -50, 200, 100}},
      {box(1, {0, 0, 100, 50}), 1, 0.5f, {-30, 20}, false, {-30, 0, 30, 50}},  // mirrored, no flip
      {box(1, {0, 0, 100, 50}), 1, 0.5f, {1, 20}, false, {-0.5f, 0, 2, 50}},  // never under 2
  };
  for (const auto& c : cases) {
    slidora::doc::Doc d = deck_with({c.shape});
    slidora::doc::ResizeGesture g{c.shape, c.hx, c.hy, false};
    slidora::doc::resize_step(d, 0, g, {c.hx * 100 + 1, c.hy * 50}, 1, c.shift);  // under the threshold
    EXPECT_EQ(d.undo.size(), 0u);
    slidora::doc::resize_step(d, 0, g, {c.to.x / 2, c.to.y / 2}, 1, c.shift);
    slidora::doc::resize_step(d, 0, g, c.to, 1, c.shift);
    const Rect got = at(d, c.shape.id).frame;
    for (const auto& [have, want] : {std::pair{got.x, c.want.x}, {got.y, c.want.y}, {got.w, c.want.w}, {got.h, c.want.h}}) {
      EXPECT_NEAR(have, want, 1e-3) << c.hx << "," << c.hy << " shift " << c.shift;
    }
    EXPECT_FALSE(at(d, c.shape.id).flip_h);
    EXPECT_EQ(d.undo.size(), 1u);
  }
}

TEST(Gesture, RotationSnapsToRightAnglesAndShiftSteps) {
  const struct {
    float in;
    bool shift;
    float want;
  } cases[] = {
      {88, false, 90}, {358, false, 360}, {-1, false, 360}, {2.9f, false, 0}, {3, false, 3}, {184, false, 184},
      {22, true, 15},  {23, true, 30},    {7.5f, true, 15}, {-7.5f, true, -15},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(slidora::doc::snap_rotation(c.in, c.shift), c.want) << c.in;
}

TEST(Gesture, TurningHandleTurnsTheShapeInOneUndoStep) {
  slidora::doc::Doc d = deck_with({box(1, {100, 100, 100, 100})});
  const Point handle = slidora::doc::rotate_handle_point(at(d, 1), 1);
  EXPECT_FLOAT_EQ(handle.x, 150);
  EXPECT_FLOAT_EQ(handle.y, 100 - 22);
  auto g = slidora::doc::handle_press(d.deck.slides[0], {1}, handle, 1);
  ASSERT_TRUE(g && std::holds_alternative<slidora::doc::RotateGesture>(*g));
  auto& turn = std::get<slidora::doc::RotateGesture>(*g);
  // From straight up to just short of the right: 88 degrees, drawn to 90.
  const float rad = (88 - 90) / 57.29578f;
  slidora::doc::rotate_step(d, 0, turn, {150 + 80 * std::cos(rad), 150 + 80 * std::sin(rad)}, false);
  EXPECT_NEAR(at(d, 1).rot, 90, 0.01);
  slidora::doc::rotate_step(d, 0, turn, {150, 250}, true);  // straight down
  EXPECT_NEAR(at(d, 1).rot, 180, 0.01);
  const float near_up = (358 - 90) / 57.29578f;  // 358 degrees, drawn to 0
  slidora::doc::rotate_step(d, 0, turn, {150 + 80 * std::cos(near_up), 150 + 80 * std::sin(near_up)}, false);
  EXPECT_NEAR(at(d, 1).rot, 0, 0.01);
  EXPECT_EQ(d.undo.size(), 1u);
}

TEST(Gesture, HandlePressFindsResizeHandlesAndSkipsLockedTablesAndSeveral) {
  slidora::model::Table table;
  Shape tab = box(2, {300, 100, 100, 100});
  tab.kind.v = table;
  Shape locked = box(3, {100, 300, 100, 100});
  locked.locked = true;
  slidora::doc::Doc d = deck_with({box(1, {100, 100, 100, 100}), tab, locked});
  const auto& slide = d.deck.slides[0];
  const auto resize = slidora::doc::handle_press(slide, {1}, {203, 148}, 1);
  ASSERT_TRUE(resize && std::holds_alternative<slidora::doc::ResizeGesture>(*resize));
  EXPECT_EQ(std::get<slidora::doc::ResizeGesture>(*resize).hx, 1);
  EXPECT_EQ(std::get<slidora::doc::ResizeGesture>(*resize).hy, 0.5f);
  EXPECT_FALSE(slidora::doc::handle_press(slide, {1}, {210, 148}, 1));   // 10 px away
  EXPECT_EQ(slidora::doc::resize_handle_at(slide, {1}, {203, 148}, 1), 3u);
  EXPECT_EQ(slidora::doc::resize_handle_at(slide, {1}, {98, 198}, 1), 6u);
  EXPECT_EQ(slidora::doc::resize_handle_at(slide, {3}, {200, 300}, 1), 2u);  // locked shapes still show it
  EXPECT_FALSE(slidora::doc::resize_handle_at(slide, {1}, {150, 150}, 1));
  EXPECT_TRUE(slidora::doc::handle_press(slide, {1}, {203, 150}, 1));
  EXPECT_FALSE(slidora::doc::handle_press(slide, {1}, {203, 150}, 3));   // 3 pt is 9 px at zoom 3
  EXPECT_FALSE(slidora::doc::handle_press(slide, {1, 2}, {203, 148}, 1));
  EXPECT_FALSE(slidora::doc::handle_press(slide, {3}, {200, 300}, 1));
  EXPECT_FALSE(slidora::doc::handle_press(slide, {2}, {350, 100 - 22}, 1));  // tables have no turning handle
}

}  // namespace

namespace {

TEST(Gesture, LineEndsMoveAloneSetFlipsAndSnapTo45DegreesWithShift) {
  Shape line = Shape::geom(1, "Linie 1", {100, 100, 100, 50}, "line");
  line.rot = 30;
  slidora::doc::Doc d = deck_with({line});
  const auto& slide = d.deck.slides[0];
  EXPECT_FALSE(slidora::doc::handle_press(slide, {1}, {150, 125}, 1));  // no resize handles on a line
  auto g = slidora::doc::handle_press(slide, {1}, {103, 102}, 1);
  ASSERT_TRUE(g && std::holds_alternative<slidora::doc::LineEndGesture>(*g));
  auto& end = std::get<slidora::doc::LineEndGesture>(*g);
  EXPECT_EQ(end.fixed, (Point{200, 150}));
  slidora::doc::line_end_step(d, 0, end, {250, 50}, false);
  EXPECT_EQ(at(d, 1).frame, (Rect{200, 50, 50, 100}));
  EXPECT_TRUE(at(d, 1).flip_h);
  EXPECT_FALSE(at(d, 1).flip_v);
  EXPECT_EQ(at(d, 1).rot, 0);
  EXPECT_EQ(d.undo.size(), 1u);

  // The other end (now at the bottom left), held to the horizontal with shift.
  auto g2 = slidora::doc::handle_press(d.deck.slides[0], {1}, {200, 148}, 1);
  ASSERT_TRUE(g2 && std::holds_alternative<slidora::doc::LineEndGesture>(*g2));
  auto& end2 = std::get<slidora::doc::LineEndGesture>(*g2);
  EXPECT_EQ(end2.fixed, (Point{250, 50}));
  slidora::doc::line_end_step(d, 0, end2, {50, 70}, true);
  const Rect f = at(d, 1).frame;
  EXPECT_NEAR(f.x, 250 - std::hypot(200.f, 20.f), 1e-3);
  EXPECT_NEAR(f.y, 50, 1e-3);
  EXPECT_NEAR(f.h, 0, 1e-3);
  EXPECT_EQ(d.undo.size(), 2u);
}

}  // namespace
