// The format panel's edits: the aspect lock, the distribution rules, one undo step per edit and
// per gesture, and that a field reaches every selected shape without touching their other fields.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "slidora/doc/cmd_shapes_format.h"
#include "slidora/doc/edit.h"
#include "slidora/doc/inspect.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/model/layout.h"

namespace {

using namespace std::chrono_literals;

// A document of one slide with the given shapes and a clock the test moves.
struct Fixture {
  std::shared_ptr<slidora::doc::Instant> now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  slidora::doc::Doc d{slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00")};
  explicit Fixture(std::vector<slidora::model::Shape> shapes) {
    d.deck.slides.resize(1);
    d.deck.slides[0].shapes = std::move(shapes);
    d.clock = [n = now] { return *n; };
  }
  void wait(std::chrono::nanoseconds t) { *now += t; }
  const slidora::model::Shape& shape(std::uint64_t id) {
    const slidora::model::Shape* s = nullptr;
    for (const slidora::model::Shape& top : d.deck.slides[0].shapes) slidora::model::find_shape(top, id, s);
    EXPECT_NE(s, nullptr) << id;
    return *s;
  }
};

slidora::model::Shape rect_box(std::uint64_t id, slidora::model::Rect frame) { return slidora::model::Shape::geom(id, "Rechteck", frame, "rect"); }

TEST(InspectSize, TheLockKeepsTheRatio) {
  struct Case {
    const char* what;
    slidora::doc::Size typed;
    bool w_changed, h_changed, lock;
    std::optional<slidora::doc::Size> want;
  };
  // A 200 by 100 shape: ratio 2.
  const Case cases[] = {
      {"width typed with the lock", {300, 100}, true, false, true, slidora::doc::Size{300, 150}},
      {"height typed with the lock", {200, 50}, false, true, true, slidora::doc::Size{100, 50}},
      {"both changed: the height wins", {300, 50}, true, true, true, slidora::doc::Size{100, 50}},
      {"width typed without the lock", {300, 100}, true, false, false, slidora::doc::Size{300, 100}},
      {"nothing changed", {300, 100}, false, false, true, std::nullopt},
      {"a width above the range is held", {20000, 100}, true, false, false, slidora::doc::Size{10000, 100}},
      {"a negative width becomes 0", {-5, 100}, true, false, false, slidora::doc::Size{0, 100}},
      {"the locked height is held too", {20000, 100}, true, false, true, slidora::doc::Size{10000, 5000}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(slidora::doc::fields_size(c.typed, c.w_changed, c.h_changed, c.lock, 2), c.want) << c.what;
  EXPECT_EQ(slidora::doc::aspect_ratio({0, 0, 200, 100}), 2);
  EXPECT_EQ(slidora::doc::aspect_ratio({0, 0, 200, 0}), 1);
}

TEST(InspectSize, EveryShapeKeepsItsCorner) {
  Fixture f({rect_box(1, {10, 20, 200, 100}), rect_box(2, {300, 40, 50, 60})});
  const std::vector<std::uint64_t> both{1, 2};
  slidora::doc::edit_selected_live(f.d, 0, both, slidora::doc::live_key(slidora::doc::LiveField::Size), false, slidora::doc::set_size({300, 150}));
  EXPECT_EQ(f.shape(1).frame, (slidora::model::Rect{10, 20, 300, 150}));
  EXPECT_EQ(f.shape(2).frame, (slidora::model::Rect{300, 40, 300, 150}));
  EXPECT_EQ(f.d.undo.size(), 1u);
}

TEST(InspectSize, OnlyTheChangedFieldReachesEachShape) {
  // 200 by 100 and 50 by 50.
  Fixture f({rect_box(1, {10, 20, 200, 100}), rect_box(2, {300, 40, 50, 50})});
  const std::vector<std::uint64_t> both{1, 2};
  slidora::doc::edit_selected(f.d, 0, both, slidora::doc::set_size_fields(300, std::nullopt, false));
  EXPECT_EQ(f.shape(1).frame, (slidora::model::Rect{10, 20, 300, 100}));
  EXPECT_EQ(f.shape(2).frame, (slidora::model::Rect{300, 40, 300, 50}));
  // With the lock each keeps its own proportions.
  slidora::doc::edit_selected(f.d, 0, both, slidora::doc::set_size_fields(std::nullopt, 50, true));
  EXPECT_EQ(f.shape(1).frame, (slidora::model::Rect{10, 20, 150, 50}));
  EXPECT_EQ(f.shape(2).frame, (slidora::model::Rect{300, 40, 300, 50}));
  slidora::doc::edit_selected(f.d, 0, both, slidora::doc::set_size_fields(600, std::nullopt, true));
  EXPECT_EQ(f.shape(1).frame.h, 200);
  EXPECT_EQ(f.shape(2).frame.h, 100);
  slidora::doc::edit_selected(f.d, 0, both, slidora::doc::set_position_fields(std::nullopt, 7));
  EXPECT_EQ(f.shape(1).frame.x, 10);
  EXPECT_EQ(f.shape(2).frame.x, 300);
  EXPECT_EQ(f.shape(2).frame.y, 7);
}

TEST(InspectArrange, DistributionEvensTheGaps) {
  struct Case {
    const char* what;
    std::vector<std::uint64_t> order;
    bool horizontal;
    std::vector<float> want;  // left (top) edges of shapes 1, 2, 3
    std::size_t steps;
  };
  const Case cases[] = {
      {"left to right", {1, 2, 3}, true, {0, 50, 100}, 1},
      {"right to left gives the same", {3, 2, 1}, true, {0, 50, 100}, 1},
      {"middle first gives the same", {2, 3, 1}, true, {0, 50, 100}, 1},
      {"two shapes stay", {1, 2}, true, {0, 10, 100}, 0},
      {"vertically along the tops", {1, 2, 3}, false, {0, 5, 10}, 1},
  };
  for (const Case& c : cases) {
    // Left edges 0, 10, 100, each 20 wide; tops 0, 5, 10, each 5 high.
    Fixture f({rect_box(1, {0, 0, 20, 5}), rect_box(2, {10, 5, 20, 5}), rect_box(3, {100, 10, 20, 5})});
    slidora::doc::distribute(f.d, 0, c.order, c.horizontal);
    for (std::uint64_t id = 1; id <= 3; ++id) {
      const slidora::model::Rect& r = f.shape(id).frame;
      EXPECT_EQ(c.horizontal ? r.x : r.y, c.want[id - 1]) << c.what << " shape " << id;
    }
    EXPECT_EQ(f.d.undo.size(), c.steps) << c.what;
  }
}

TEST(InspectArrange, OverlappingShapesGetANegativeGapAndGroupsMoveWhole) {
  slidora::model::Shape g = rect_box(4, {40, 0, 30, 10});
  g.kind.v = slidora::model::Kind::Group{{rect_box(5, {40, 0, 10, 10}), rect_box(6, {60, 0, 10, 10})}};
  Fixture f({rect_box(1, {0, 0, 50, 10}), std::move(g), rect_box(3, {60, 0, 50, 10})});
  slidora::doc::distribute(f.d, 0, std::vector<std::uint64_t>{1, 4, 3}, true);
  // Sum 130 over a span of 110: two gaps of -10.
  EXPECT_EQ(f.shape(4).frame.x, 40);
  EXPECT_EQ(f.shape(3).frame.x, 60);
  Fixture g2({rect_box(1, {0, 0, 10, 10}), rect_box(4, {0, 0, 10, 10}), rect_box(3, {100, 0, 10, 10})});
  slidora::model::Shape grp = rect_box(7, {30, 0, 20, 10});
  grp.kind.v = slidora::model::Kind::Group{{rect_box(8, {30, 0, 5, 10}), rect_box(9, {45, 0, 5, 10})}};
  g2.d.deck.slides[0].shapes[1] = std::move(grp);
  slidora::doc::distribute(g2.d, 0, std::vector<std::uint64_t>{1, 7, 3}, true);
  // Span 110, sum 40: gaps of 35; the group's left edge goes to 45 and its members with it.
  EXPECT_EQ(g2.shape(7).frame.x, 45);
  EXPECT_EQ(g2.shape(8).frame.x, 45);
  EXPECT_EQ(g2.shape(9).frame.x, 60);
}

TEST(InspectArrange, AlignmentToTheSelectionsBounds) {
  Fixture f({rect_box(1, {10, 0, 20, 10}), rect_box(2, {50, 30, 20, 10}), rect_box(3, {200, 5, 40, 10})});
  const std::vector<std::uint64_t> all{1, 2, 3};
  const auto bounds = slidora::doc::selection_bounds(f.d.deck.slides[0], all);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(*bounds, (slidora::model::Rect{10, 0, 230, 40}));
  slidora::doc::align_shapes(f.d, 0, all, *bounds, slidora::doc::AlignTo::Right);
  for (std::uint64_t id : all) EXPECT_EQ(f.shape(id).frame.x + f.shape(id).frame.w, 240) << id;
  EXPECT_FALSE(slidora::doc::selection_bounds(f.d.deck.slides[0], std::vector<std::uint64_t>{99}));
}

TEST(InspectArrange, RotationNeverReaches360AndFlipsTurnEachShapeOver) {
  EXPECT_EQ(slidora::doc::rotation_field(360), slidora::doc::MAX_ROTATION);
  EXPECT_EQ(slidora::doc::rotation_field(-3), 0);
  EXPECT_EQ(slidora::doc::rotation_field(NAN), 0);
  Fixture f({rect_box(1, {0, 0, 10, 10}), rect_box(2, {0, 0, 10, 10})});
  f.d.deck.slides[0].shapes[0].flip_h = true;
  const std::vector<std::uint64_t> both{1, 2};
  slidora::doc::edit_selected(f.d, 0, both, slidora::doc::flip_horizontal());
  EXPECT_FALSE(f.shape(1).flip_h);
  EXPECT_TRUE(f.shape(2).flip_h);
  slidora::doc::edit_selected_live(f.d, 0, both, slidora::doc::live_key(slidora::doc::LiveField::Rot), false, slidora::doc::set_rotation(360));
  EXPECT_LT(f.shape(1).rot, 360);
}

// Each field's change is one undo step: a plain edit per click, a live edit per gesture however
// long it lasts, and a new step for a new gesture after the merge window or another field.
TEST(InspectHistory, OneStepPerEditAndPerGesture) {
  const std::uint64_t size = slidora::doc::live_key(slidora::doc::LiveField::Size);
  const std::uint64_t pos = slidora::doc::live_key(slidora::doc::LiveField::Pos);
  struct Edit {
    std::uint64_t key;  // 0: a plain edit
    bool goes_on;
    std::chrono::milliseconds pause;
  };
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    std::size_t steps;
  };
  const Case cases[] = {
      {"a drag of many frames", {{size, false, 0ms}, {size, true, 16ms}, {size, true, 16ms}, {size, true, 16ms}}, 1},
      {"a drag held still for two seconds", {{size, false, 0ms}, {size, true, 2000ms}, {size, true, 16ms}}, 1},
      {"two drags close together merge", {{size, false, 0ms}, {size, false, 500ms}}, 1},
      {"a second drag after the window", {{size, false, 0ms}, {size, false, 1600ms}}, 2},
      {"another field starts a step", {{size, false, 0ms}, {pos, true, 16ms}, {size, true, 16ms}}, 3},
      {"plain edits one step each", {{0, false, 0ms}, {0, false, 10ms}}, 2},
      {"a plain edit ends the drag's run", {{size, false, 0ms}, {0, false, 10ms}, {size, false, 10ms}}, 3},
  };
  for (const Case& c : cases) {
    Fixture f({rect_box(1, {0, 0, 10, 10})});
    const std::vector<std::uint64_t> sel{1};
    float v = 10;
    for (const Edit& e : c.edits) {
      f.wait(e.pause);
      v += 1;
      if (e.key == 0) slidora::doc::edit_selected(f.d, 0, sel, slidora::doc::set_name("n" + std::to_string(v)));
      else slidora::doc::edit_selected_live(f.d, 0, sel, e.key, e.goes_on, slidora::doc::set_size({v, v}));
    }
    EXPECT_EQ(f.d.undo.size(), c.steps) << c.what;
  }
}

TEST(InspectHistory, NothingSelectedTakesNoStepAndMissingShapesStillOne) {
  Fixture f({rect_box(1, {0, 0, 10, 10})});
  slidora::doc::edit_selected(f.d, 0, {}, slidora::doc::set_name("x"));
  slidora::doc::edit_selected_live(f.d, 0, {}, slidora::doc::live_key(slidora::doc::LiveField::Name), false, slidora::doc::set_name("x"));
  EXPECT_TRUE(f.d.undo.empty());
  const slidora::model::Deck before = f.d.deck;
  slidora::doc::edit_selected(f.d, 0, std::vector<std::uint64_t>{42}, slidora::doc::set_name("x"));
  EXPECT_EQ(f.d.undo.size(), 1u);
  EXPECT_EQ(f.d.deck, before);
  // A size drag undone in one step brings the first size back.
  const std::vector<std::uint64_t> sel{1};
  for (float w : {20.0f, 30.0f, 40.0f})
    slidora::doc::edit_selected_live(f.d, 0, sel, slidora::doc::live_key(slidora::doc::LiveField::Size), w != 20, slidora::doc::set_size({w, 10}));
  ASSERT_TRUE(f.d.undo_step());
  EXPECT_EQ(f.shape(1).frame.w, 10);
}

TEST(InspectHistory, ATextSettingDraggedIsOneStep) {
  slidora::model::Shape a = rect_box(1, {0, 0, 10, 10});
  a.text = slidora::model::TextBody::plain_text("Hallo", {});
  Fixture f({a});
  const std::vector<std::uint64_t> sel{1};
  const std::uint64_t key = slidora::doc::live_key(slidora::doc::LiveField::TextSize);
  std::optional<slidora::doc::TextEdit> none;
  for (float size : {20.0f, 22.0f, 24.0f}) {
    f.wait(2000ms);  // however slow the drag
    slidora::doc::live_step(f.d, key, size != 20, [&] { slidora::doc::edit_runs(f.d, f.d.deck.slides[0], none, sel, slidora::doc::set_size(size)); });
  }
  EXPECT_EQ(f.d.undo.size(), 1u);
  EXPECT_EQ(f.shape(1).text->paras[0].runs[0].style->size, 24);
  // A new gesture is a new step.
  slidora::doc::live_step(f.d, key, false, [&] { slidora::doc::edit_runs(f.d, f.d.deck.slides[0], none, sel, slidora::doc::set_size(30)); });
  EXPECT_EQ(f.d.undo.size(), 2u);
  ASSERT_TRUE(f.d.undo_step());
  ASSERT_TRUE(f.d.undo_step());
  EXPECT_FALSE(f.shape(1).text->paras[0].runs[0].style->size);
}

// Only the changed field reaches the selected shapes; each keeps its other values.
TEST(InspectFields, AChangeKeepsEachShapesOtherFields) {
  slidora::model::Shape a = rect_box(1, {0, 0, 10, 10});
  a.line = {slidora::model::Color::rgb(255, 0, 0), 3, slidora::model::Dash::Dot};
  a.rot = 30;
  slidora::model::Shape b = rect_box(2, {50, 60, 20, 30});
  b.line = {slidora::model::Color::rgb(0, 0, 255), 1, slidora::model::Dash::Solid};
  b.rot = 90;
  Fixture f({a, b});
  const std::vector<std::uint64_t> both{1, 2};
  slidora::doc::edit_selected_live(f.d, 0, both, slidora::doc::live_key(slidora::doc::LiveField::LineWidth), false, slidora::doc::set_line_width(5));
  EXPECT_EQ(f.shape(1).line.color, slidora::model::Color::rgb(255, 0, 0));
  EXPECT_EQ(f.shape(2).line.color, slidora::model::Color::rgb(0, 0, 255));
  EXPECT_EQ(f.shape(1).line.dash, slidora::model::Dash::Dot);
  EXPECT_EQ(f.shape(2).line.width, 5);
  slidora::doc::edit_selected_live(f.d, 0, both, slidora::doc::live_key(slidora::doc::LiveField::Pos), false, slidora::doc::set_position_fields(5, 6));
  EXPECT_EQ(f.shape(1).frame, (slidora::model::Rect{5, 6, 10, 10}));
  EXPECT_EQ(f.shape(2).frame, (slidora::model::Rect{5, 6, 20, 30}));
  EXPECT_EQ(f.shape(1).rot, 30);
  EXPECT_EQ(f.shape(2).rot, 90);
  slidora::doc::edit_selected_live(f.d, 0, both, slidora::doc::live_key(slidora::doc::LiveField::Rot), false, slidora::doc::set_rotation(45));
  EXPECT_EQ(f.shape(2).frame, (slidora::model::Rect{5, 6, 20, 30}));
  EXPECT_EQ(f.shape(1).rot, 45);
}

TEST(InspectFields, PercentSignByLanguage) {
  EXPECT_EQ(slidora::doc::percent_text(plattform::Lang::De, 40), "40 %");
  EXPECT_EQ(slidora::doc::percent_text(plattform::Lang::En, 40), "40%");
  EXPECT_EQ(slidora::doc::percent_text(plattform::Lang::Pl, -5), "-5%");
  EXPECT_EQ(slidora::doc::percent_text(plattform::Lang::Tr, 40), "%40");
}

}  // namespace
