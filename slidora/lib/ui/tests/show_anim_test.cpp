// Click steps and start times from the animation list, and the effect state of shapes at a
// step and a time.
#include "slidora/ui/show_anim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slidora::show {
namespace {

using slidora::model::AnimClass;
using slidora::model::Effect;
using slidora::model::Start;

slidora::model::Anim anim(std::uint64_t shape, Start start, float duration, float delay = 0, AnimClass c = AnimClass::Entrance,
                 Effect e = Effect::Fade) {
  slidora::model::Anim a;
  a.shape = shape, a.start = start, a.duration = duration, a.delay = delay, a.class_ = c, a.effect = e;
  return a;
}

slidora::model::Slide slide_with(std::vector<slidora::model::Anim> anims) {
  slidora::model::Slide s;
  s.shapes.push_back(slidora::model::Shape::geom(1, "a", {100, 100, 200, 100}, "rect"));
  s.shapes.push_back(slidora::model::Shape::geom(2, "b", {400, 300, 100, 50}, "rect"));
  slidora::model::Shape group = slidora::model::Shape::geom(9, "g", {0, 0, 50, 50}, "rect");
  group.kind.v = slidora::model::Kind::Group{{slidora::model::Shape::geom(3, "m", {10, 20, 30, 40}, "rect")}};
  s.shapes.push_back(group);
  s.anims = std::move(anims);
  return s;
}

TEST(Timeline, StepsAndStartsByStartKind) {
  struct Case {
    const char* name;
    std::vector<slidora::model::Anim> anims;
    std::vector<Entry> want;
    std::size_t steps;
  };
  const float nan = std::nanf("");
  const std::vector<Case> cases = {
      {"none", {}, {}, 1},
      {"before the first click", {anim(1, Start::WithPrevious, 1, 0.5f), anim(2, Start::AfterPrevious, 2)}, {{0, 0.5f}, {0, 1.5f}}, 1},
      {"first after-previous waits its delay", {anim(1, Start::AfterPrevious, 1, 0.25f)}, {{0, 0.25f}}, 1},
      {"clicks", {anim(1, Start::OnClick, 1, 0.5f), anim(2, Start::OnClick, 2)}, {{1, 0.5f}, {2, 0}}, 3},
      {"after waits for the latest end",
       {anim(1, Start::OnClick, 3), anim(2, Start::WithPrevious, 1, 0.5f), anim(1, Start::AfterPrevious, 1)},
       {{1, 0}, {1, 0.5f}, {1, 3}},
       2},
      {"a broken duration leaves the end", {anim(1, Start::OnClick, 2), anim(2, Start::WithPrevious, nan), anim(1, Start::AfterPrevious, 1)},
       {{1, 0}, {1, 0}, {1, 2}},
       2},
  };
  for (const Case& c : cases) {
    const Timeline tl = timeline(slide_with(c.anims));
    EXPECT_EQ(tl.entries, c.want) << c.name;
    EXPECT_EQ(tl.steps, c.steps) << c.name;
  }
}

TEST(ShapeFx, HiddenVisibleAndFinishedByStepAndTime) {
  const slidora::model::Deck deck;
  // Shape 1 enters on the first click, leaves on the second; shape 2 leaves first.
  const slidora::model::Slide s = slide_with({anim(1, Start::OnClick, 1), anim(2, Start::OnClick, 1, 0, AnimClass::Exit),
                                     anim(1, Start::WithPrevious, 1, 0, AnimClass::Exit)});
  struct Case {
    std::uint64_t id, step;
    float t;
    bool hidden;
    float opacity;
  };
  const Case cases[] = {
      {1, 0, BEFORE, true, 1},   // an entrance of a later step hides it from the start
      {2, 0, BEFORE, false, 1},  // an exit first: visible
      {1, 1, BEFORE, true, 1},   // not started yet
      {1, 1, 0.5f, false, 1 - 0.125f},
      {1, 1, BUILT, false, 1},
      {1, 2, BUILT, true, 0},  // the exit finished
      {2, 2, 0.5f, false, 0.125f},
      {7, 1, BUILT, false, 1},  // no animation
  };
  for (const Case& c : cases) {
    const slidora::paint::Fx fx = shape_fx(deck, s, c.id, c.step, c.t);
    EXPECT_EQ(fx.hidden, c.hidden) << c.id << " step " << c.step << " t " << c.t;
    EXPECT_NEAR(fx.opacity, c.opacity, 1e-5) << c.id << " step " << c.step << " t " << c.t;
  }
}

TEST(ShapeFx, AnUnstartedEntryStopsTheLaterOnesOfItsStep) {
  const slidora::model::Deck deck;
  const slidora::model::Slide s = slide_with({anim(1, Start::OnClick, 1, 2, AnimClass::Emphasis, Effect::Spin),
                                     anim(1, Start::WithPrevious, 1, -2, AnimClass::Emphasis, Effect::Grow)});
  ASSERT_EQ(timeline(s).entries[1].start, 0);
  // The spin waits 2 s; the grow would have started at 0 yet is ignored behind it.
  const slidora::paint::Fx fx = shape_fx(deck, s, 1, 1, 1.0f);
  EXPECT_FLOAT_EQ(fx.scale, 1);
  EXPECT_FLOAT_EQ(fx.rot, 0);
  // Earlier steps show finished: the grow leaves 1.5 times the size.
  const slidora::model::Slide later = slide_with({anim(1, Start::OnClick, 1, 0, AnimClass::Emphasis, Effect::Grow), anim(2, Start::OnClick, 1)});
  EXPECT_FLOAT_EQ(shape_fx(deck, later, 1, 2, BEFORE).scale, 1.5f);
}

TEST(ShapeFx, EffectsByKind) {
  slidora::model::Deck deck;
  deck.width = 960, deck.height = 540;
  struct Case {
    const char* name;
    Effect effect;
    slidora::model::Dir dir;
    AnimClass cls;
    float t;  // of a 1 s animation
    slidora::paint::Fx want;
  };
  auto fx = [](float opacity, float dx, float dy, float scale, float rot, float reveal, std::uint8_t dir, bool hidden) {
    return slidora::paint::Fx{opacity, dx, dy, scale, rot, reveal, dir, hidden};
  };
  const Case cases[] = {
      {"fly in from the left", Effect::Fly, slidora::model::Dir::Left, AnimClass::Entrance, 0, fx(1, -300, 0, 1, 0, 1, 0, true)},
      {"fly in from the right, halfway", Effect::Fly, slidora::model::Dir::Right, AnimClass::Entrance, 0.5f, fx(1, 0.125f * 860, 0, 1, 0, 1, 0, false)},
      {"fly out downwards", Effect::Fly, slidora::model::Dir::Down, AnimClass::Exit, 1, fx(1, 0, 440, 1, 0, 1, 0, true)},
      {"fly in from above", Effect::Fly, slidora::model::Dir::Up, AnimClass::Entrance, 0, fx(1, 0, -200, 1, 0, 1, 0, true)},
      {"wipe from the top", Effect::Wipe, slidora::model::Dir::Up, AnimClass::Entrance, 0.5f, fx(1, 0, 0, 1, 0, 0.875f, 2, false)},
      {"zoom", Effect::Zoom, slidora::model::Dir::Left, AnimClass::Entrance, 0.5f, fx(0.875f, 0, 0, 0.3f + 0.7f * 0.875f, 0, 1, 0, false)},
      {"float up", Effect::Float, slidora::model::Dir::Up, AnimClass::Entrance, 0.5f, fx(0.875f, 0, -5, 1, 0, 1, 0, false)},
      {"float down", Effect::Float, slidora::model::Dir::Down, AnimClass::Entrance, 0.5f, fx(0.875f, 0, 5, 1, 0, 1, 0, false)},
      {"bounce at the start", Effect::Bounce, slidora::model::Dir::Left, AnimClass::Entrance, 0, fx(0, 0, -120, 1, 0, 1, 0, true)},
      {"bounce touches down", Effect::Bounce, slidora::model::Dir::Left, AnimClass::Entrance, 0.5f, fx(0.875f, 0, 0, 1, 0, 1, 0, false)},
      {"spin", Effect::Spin, slidora::model::Dir::Left, AnimClass::Emphasis, 0.5f, fx(1, 0, 0, 1, 315, 1, 0, false)},
      {"pulse", Effect::Pulse, slidora::model::Dir::Left, AnimClass::Emphasis, 0.5f, fx(1, 0, 0, 1.12f, 0, 1, 0, false)},
      {"appear, finished", Effect::Appear, slidora::model::Dir::Left, AnimClass::Entrance, 1, fx(1, 0, 0, 1, 0, 1, 0, false)},
  };
  for (const Case& c : cases) {
    slidora::model::Anim a = anim(1, Start::OnClick, 1, 0, c.cls, c.effect);
    a.dir = c.dir;
    const slidora::paint::Fx got = shape_fx(deck, slide_with({a}), 1, 1, c.t);
    EXPECT_NEAR(got.opacity, c.want.opacity, 1e-4) << c.name;
    EXPECT_NEAR(got.dx, c.want.dx, 1e-3) << c.name;
    EXPECT_NEAR(got.dy, c.want.dy, 1e-3) << c.name;
    EXPECT_NEAR(got.scale, c.want.scale, 1e-4) << c.name;
    EXPECT_NEAR(got.rot, c.want.rot, 1e-3) << c.name;
    EXPECT_NEAR(got.reveal, c.want.reveal, 1e-4) << c.name;
    EXPECT_EQ(got.dir, c.want.dir) << c.name;
    EXPECT_EQ(got.hidden, c.want.hidden) << c.name;
  }
}

TEST(ShapeFx, GroupMembersFoundAndZeroDurations) {
  const slidora::model::Deck deck;
  // A member of a group is found; a zero duration plays as a hundredth of a second.
  const slidora::model::Slide s = slide_with({anim(3, Start::OnClick, 0)});
  EXPECT_TRUE(shape_fx(deck, s, 3, 0, BUILT).hidden);
  EXPECT_FLOAT_EQ(shape_fx(deck, s, 3, 1, 0.005f).opacity, 0.875f);
  EXPECT_FALSE(shape_fx(deck, s, 3, 1, 0.02f).hidden);
  // An animation of a shape not on the slide: hidden for an entrance, default otherwise.
  EXPECT_TRUE(shape_fx(deck, slide_with({anim(42, Start::OnClick, 1)}), 42, 1, BUILT).hidden);
}

}  // namespace
}  // namespace slidora::show
