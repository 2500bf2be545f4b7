// The inspector's animation edits: effects added and changed for the selected shapes, settings
// changed field by field, removal by class, reordering; each one undo step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "slidora/doc/anim_edit.h"

namespace {

using slidora::model::AnimClass;
using slidora::model::Dir;
using slidora::model::Effect;
using slidora::model::Start;
using Ids = std::vector<std::uint64_t>;
using namespace std::chrono_literals;

slidora::model::Shape shape(std::uint64_t id, std::string name) {
  slidora::model::Shape s;
  s.id = id;
  s.name = std::move(name);
  return s;
}

// One slide with shapes 1, 2 and 3 and the given animations, on a clock the test moves.
struct Deck {
  std::shared_ptr<slidora::doc::Instant> now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
  slidora::doc::Doc d;
  explicit Deck(std::vector<slidora::model::Anim> anims = {}) {
    d.deck.slides.emplace_back();
    slidora::model::Slide& s = d.deck.slides[0];
    s.shapes = {shape(1, "Titel 1"), shape(2, "Rechteck 2"), shape(3, "Bild 3")};
    s.anims = std::move(anims);
    d.clock = [n = now] { return *n; };
  }
  std::vector<slidora::model::Anim>& anims() { return d.deck.slides[0].anims; }
  void wait(std::chrono::nanoseconds t) { *now += t; }
};

slidora::model::Anim anim(std::uint64_t shape, AnimClass c, Effect e, Dir dir = Dir::Left) {
  return {.shape = shape, .class_ = c, .effect = e, .dir = dir, .start = Start::WithPrevious, .duration = 1.5f, .delay = 0.5f};
}

TEST(AnimEdit, OfferedEffectsPerClass) {
  const std::vector<Effect> in_out{Effect::Appear, Effect::Fade, Effect::Fly,   Effect::Float,
                                   Effect::Wipe,   Effect::Zoom, Effect::Split, Effect::Bounce};
  const std::vector<Effect> emphasis{Effect::Pulse, Effect::Spin, Effect::Grow, Effect::Teeter};
  for (const auto& [kind, want] : {std::pair{AnimClass::Entrance, in_out}, {AnimClass::Exit, in_out}, {AnimClass::Emphasis, emphasis}}) {
    const auto got = slidora::doc::offered_effects(kind);
    EXPECT_EQ(std::vector<Effect>(got.begin(), got.end()), want);
  }
  EXPECT_EQ(slidora::doc::offered_dirs(Effect::Fly).size(), 4u);
  EXPECT_EQ(slidora::doc::offered_dirs(Effect::Wipe).size(), 4u);
  EXPECT_EQ(std::vector<Dir>(slidora::doc::offered_dirs(Effect::Float).begin(), slidora::doc::offered_dirs(Effect::Float).end()),
            (std::vector<Dir>{Dir::Up, Dir::Down}));
  for (const Effect e : {Effect::Pulse, Effect::Spin, Effect::Grow, Effect::Teeter, Effect::Fade})
    EXPECT_TRUE(slidora::doc::offered_dirs(e).empty());
}

TEST(AnimEdit, EffectOnTwoShapesWithoutAnimationsAppendsTwoInSelectionOrder) {
  Deck t;
  slidora::doc::apply_effect(t.d, 0, Ids{3, 1}, AnimClass::Entrance, Effect::Fade);
  const std::vector<slidora::model::Anim> want{
      {.shape = 3, .class_ = AnimClass::Entrance, .effect = Effect::Fade, .dir = Dir::Down, .start = Start::OnClick, .duration = 0.6f, .delay = 0},
      {.shape = 1, .class_ = AnimClass::Entrance, .effect = Effect::Fade, .dir = Dir::Down, .start = Start::OnClick, .duration = 0.6f, .delay = 0}};
  EXPECT_EQ(t.anims(), want);
  EXPECT_EQ(t.d.undo.size(), 1u);
  ASSERT_TRUE(t.d.undo_step());
  EXPECT_TRUE(t.anims().empty());
}

TEST(AnimEdit, EffectChangesTheFirstAnimationOfTheClass) {
  struct Case {
    const char* what;
    slidora::model::Anim before;
    Effect clicked;
    Effect effect;
    Dir dir;
  };
  const Case cases[] = {
      {"fly from the left turns into a float from below", anim(1, AnimClass::Entrance, Effect::Fly, Dir::Left), Effect::Float, Effect::Float, Dir::Down},
      {"fly from the right as well", anim(1, AnimClass::Entrance, Effect::Fly, Dir::Right), Effect::Float, Effect::Float, Dir::Down},
      {"fly from the top keeps its side as a float", anim(1, AnimClass::Entrance, Effect::Fly, Dir::Up), Effect::Float, Effect::Float, Dir::Up},
      {"fly from the top wipes from the top", anim(1, AnimClass::Entrance, Effect::Fly, Dir::Up), Effect::Wipe, Effect::Wipe, Dir::Up},
  };
  for (const Case& c : cases) {
    Deck t({c.before, anim(1, AnimClass::Entrance, Effect::Zoom)});
    slidora::doc::apply_effect(t.d, 0, Ids{1}, AnimClass::Entrance, c.clicked);
    ASSERT_EQ(t.anims().size(), 2u) << c.what;
    EXPECT_EQ(t.anims()[0].effect, c.effect) << c.what;
    EXPECT_EQ(t.anims()[0].dir, c.dir) << c.what;
    // Trigger and times stay; the second animation of the class is left alone.
    EXPECT_EQ(t.anims()[0].start, Start::WithPrevious) << c.what;
    EXPECT_EQ(t.anims()[0].duration, 1.5f) << c.what;
    EXPECT_EQ(t.anims()[1], anim(1, AnimClass::Entrance, Effect::Zoom)) << c.what;
  }
}

TEST(AnimEdit, EffectNeverTouchesAnotherClassAndAlwaysTakesAStep) {
  Deck t({anim(1, AnimClass::Exit, Effect::Fade)});
  slidora::doc::apply_effect(t.d, 0, Ids{1}, AnimClass::Emphasis, Effect::Pulse);
  ASSERT_EQ(t.anims().size(), 2u);
  EXPECT_EQ(t.anims()[0], anim(1, AnimClass::Exit, Effect::Fade));
  EXPECT_EQ(t.anims()[1].class_, AnimClass::Emphasis);
  // The same click again changes nothing but is still a step of its own.
  const auto before = t.anims();
  slidora::doc::apply_effect(t.d, 0, Ids{1}, AnimClass::Emphasis, Effect::Pulse);
  EXPECT_EQ(t.anims(), before);
  EXPECT_EQ(t.d.undo.size(), 2u);
}

TEST(AnimEdit, MatchingAnimationsAreOfTheClassAndTheSelection) {
  const Deck t({anim(2, AnimClass::Entrance, Effect::Fly), anim(1, AnimClass::Entrance, Effect::Fade),
                anim(1, AnimClass::Exit, Effect::Fade), anim(1, AnimClass::Entrance, Effect::Zoom)});
  const auto got = slidora::doc::matching_anims(t.d.deck.slides[0], Ids{1}, AnimClass::Entrance);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].index, 1u);
  EXPECT_EQ(got[1].index, 3u);
  EXPECT_TRUE(slidora::doc::matching_anims(t.d.deck.slides[0], Ids{3}, AnimClass::Entrance).empty());
}

TEST(AnimEdit, OnlyTheChangedSettingReachesEachSelectedShape) {
  slidora::model::Anim other = anim(2, AnimClass::Entrance, Effect::Wipe, Dir::Up);
  other.duration = 3;
  Deck t({anim(1, AnimClass::Entrance, Effect::Fly), other, anim(1, AnimClass::Entrance, Effect::Zoom)});
  // The value comes from the first shape's animation; only its duration was dragged.
  slidora::model::Anim value = t.anims()[0];
  value.duration = 2.0f;
  slidora::doc::set_anim_fields(t.d, 0, Ids{1, 2}, AnimClass::Entrance, value, {.duration = true});
  EXPECT_EQ(t.anims()[0].duration, 2.0f);
  EXPECT_EQ(t.anims()[1].duration, 2.0f);
  EXPECT_EQ(t.anims()[1].dir, Dir::Up);      // not the first shape's direction
  EXPECT_EQ(t.anims()[1].effect, Effect::Wipe);
  EXPECT_EQ(t.anims()[2].duration, 1.5f);    // a second animation of the shape stays
  EXPECT_EQ(t.d.undo.size(), 1u);
}

TEST(AnimEdit, ADragIsOneUndoStepAndAPauseStartsAnother) {
  Deck t({anim(1, AnimClass::Entrance, Effect::Fly)});
  slidora::model::Anim value = t.anims()[0];
  for (float v = 0.6f; v <= 2.0f; v += 0.05f) {
    value.duration = v;
    slidora::doc::set_anim_fields(t.d, 0, Ids{1}, AnimClass::Entrance, value, {.duration = true});
    t.wait(30ms);
  }
  EXPECT_EQ(t.d.undo.size(), 1u);
  t.wait(1600ms);
  value.delay = 1;
  slidora::doc::set_anim_fields(t.d, 0, Ids{1}, AnimClass::Entrance, value, {.delay = true});
  EXPECT_EQ(t.d.undo.size(), 2u);
  // A click between two drags ends the first.
  slidora::doc::apply_effect(t.d, 0, Ids{1}, AnimClass::Entrance, Effect::Wipe);
  value.delay = 2;
  slidora::doc::set_anim_fields(t.d, 0, Ids{1}, AnimClass::Entrance, value, {.delay = true});
  EXPECT_EQ(t.d.undo.size(), 4u);
  // Nothing changed: no step.
  slidora::doc::set_anim_fields(t.d, 0, Ids{1}, AnimClass::Entrance, value, {});
  EXPECT_EQ(t.d.undo.size(), 4u);
}

TEST(AnimEdit, RemoveTakesOnlyTheChosenClassOfTheSelection) {
  Deck t({anim(1, AnimClass::Entrance, Effect::Fade), anim(1, AnimClass::Exit, Effect::Fade), anim(2, AnimClass::Exit, Effect::Zoom),
          anim(1, AnimClass::Emphasis, Effect::Pulse), anim(1, AnimClass::Exit, Effect::Fly)});
  slidora::doc::remove_anims(t.d, 0, Ids{1}, AnimClass::Exit);
  EXPECT_EQ(t.anims(), (std::vector<slidora::model::Anim>{anim(1, AnimClass::Entrance, Effect::Fade), anim(2, AnimClass::Exit, Effect::Zoom),
                                                  anim(1, AnimClass::Emphasis, Effect::Pulse)}));
  EXPECT_EQ(t.d.undo.size(), 1u);
}

TEST(AnimEdit, MovingSwapsNeighboursAndDoesNothingAtTheEnds) {
  struct Case {
    const char* what;
    std::size_t index;
    bool earlier;
    std::vector<Effect> order;
    std::size_t steps;
  };
  const Case cases[] = {
      {"earlier on the first row", 0, true, {Effect::Fade, Effect::Fly, Effect::Zoom}, 0},
      {"later on the last row", 2, false, {Effect::Fade, Effect::Fly, Effect::Zoom}, 0},
      {"past the list", 7, false, {Effect::Fade, Effect::Fly, Effect::Zoom}, 0},
      {"earlier on the second row", 1, true, {Effect::Fly, Effect::Fade, Effect::Zoom}, 1},
      {"later on the second row", 1, false, {Effect::Fade, Effect::Zoom, Effect::Fly}, 1},
  };
  for (const Case& c : cases) {
    // The third animation's shape is gone; it still moves.
    Deck t({anim(1, AnimClass::Entrance, Effect::Fade), anim(2, AnimClass::Entrance, Effect::Fly), anim(9, AnimClass::Exit, Effect::Zoom)});
    EXPECT_EQ(slidora::doc::move_anim(t.d, 0, c.index, c.earlier), c.steps == 1) << c.what;
    std::vector<Effect> order;
    for (const auto& a : t.anims()) order.push_back(a.effect);
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(t.d.undo.size(), c.steps) << c.what;
  }
}

TEST(AnimEdit, ShapeNamesAreFoundInsideGroups) {
  Deck t;
  slidora::model::Shape group = shape(5, "Gruppe 5");
  group.kind.v = slidora::model::Kind::Group{.members = {shape(6, "Ellipse 6")}};
  t.d.deck.slides[0].shapes.push_back(group);
  const slidora::model::Slide& s = t.d.deck.slides[0];
  EXPECT_EQ(slidora::doc::anim_shape_name(s, 2), "Rechteck 2");
  EXPECT_EQ(slidora::doc::anim_shape_name(s, 6), "Ellipse 6");
  EXPECT_EQ(slidora::doc::anim_shape_name(s, 42), "");
}

TEST(AnimEdit, AMissingSlideChangesNothing) {
  Deck t({anim(1, AnimClass::Entrance, Effect::Fade)});
  slidora::doc::apply_effect(t.d, 3, Ids{1}, AnimClass::Entrance, Effect::Fly);
  slidora::doc::set_anim_fields(t.d, 3, Ids{1}, AnimClass::Entrance, anim(1, AnimClass::Entrance, Effect::Fly), {.duration = true});
  slidora::doc::remove_anims(t.d, 3, Ids{1}, AnimClass::Entrance);
  EXPECT_TRUE(t.d.undo.empty());
}

}  // namespace

namespace {

TEST(AnimEdit, PreviewPlaysTheSelectedClassOnOneClick) {
  slidora::model::Anim second = anim(1, AnimClass::Entrance, Effect::Zoom);
  second.start = Start::OnClick;
  Deck t({anim(2, AnimClass::Entrance, Effect::Fly), anim(1, AnimClass::Entrance, Effect::Fade), anim(1, AnimClass::Exit, Effect::Fade),
          second});
  const slidora::model::Slide played = slidora::doc::preview_slide(t.d.deck.slides[0], Ids{1}, AnimClass::Entrance);
  ASSERT_EQ(played.anims.size(), 2u);
  EXPECT_EQ(played.anims[0].effect, Effect::Fade);
  EXPECT_EQ(played.anims[0].start, Start::OnClick);
  EXPECT_EQ(played.anims[1].effect, Effect::Zoom);
  EXPECT_EQ(played.anims[1].start, Start::AfterPrevious);
  EXPECT_EQ(played.shapes, t.d.deck.slides[0].shapes);
  // The document keeps its list.
  EXPECT_EQ(t.anims().size(), 4u);
}

}  // namespace
