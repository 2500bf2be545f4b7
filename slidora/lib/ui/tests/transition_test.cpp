// Progress, the layers of every transition kind and the clip pieces of the patterned ones.
#include "slidora/ui/transition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slidora::show {
namespace {

namespace gui = plattform::gui;
using slidora::model::Dir;
using slidora::model::TransitionKind;

const gui::Rect R{{100, 50}, {1060, 590}};  // 960 by 540

TEST(Transition, ProgressClampsAndShortDurations) {
  EXPECT_FLOAT_EQ(progress(2, 10, 11), 0.5f);
  EXPECT_FLOAT_EQ(progress(2, 10, 9), 0);
  EXPECT_FLOAT_EQ(progress(2, 10, 20), 1);
  EXPECT_FLOAT_EQ(progress(0, 10, 10.025), 0.5f);  // 0 plays as 0.05 s
  EXPECT_FLOAT_EQ(progress(std::nanf(""), 10, 10.025), 0.5f);
  EXPECT_FLOAT_EQ(eased(0.5f), 0.875f);
}

TEST(Transition, PiecesOfThePatternedKinds) {
  struct Case {
    const char* name;
    TransitionKind kind;
    Dir dir;
    float e;
    std::size_t count;
  };
  const Case cases[] = {
      {"no bar at the start", TransitionKind::RandomBars, Dir::Left, 0, 0},
      {"all bars", TransitionKind::RandomBars, Dir::Up, 1, 40},
      {"blinds", TransitionKind::Blinds, Dir::Right, 0.5f, 8},
      {"checker", TransitionKind::Checker, Dir::Left, 0.3f, 60},
      {"comb", TransitionKind::Comb, Dir::Left, 0.3f, 10},
      {"circle at 0", TransitionKind::Circle, Dir::Left, 0, 0},
      {"circle full", TransitionKind::Circle, Dir::Left, 1, 60},
      {"fade has none", TransitionKind::Fade, Dir::Left, 0.5f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(transition_pieces(c.kind, c.dir, R, c.e).size(), c.count) << c.name;

  // Bars come in a fixed order: bar 0 once e passes 13/97.
  auto has_bar0 = [](float e) {
    for (const Piece& p : transition_pieces(TransitionKind::RandomBars, Dir::Left, R, e))
      if (p.rect.min.y == R.min.y) return true;
    return false;
  };
  EXPECT_FALSE(has_bar0(13.0f / 97));
  EXPECT_TRUE(has_bar0(13.5f / 97));
  // Blinds read only whether the direction is Up: vertical strips then.
  const auto up = transition_pieces(TransitionKind::Blinds, Dir::Up, R, 0.5f);
  EXPECT_EQ(up[1].rect, (gui::Rect{{220, 50}, {280, 590}}));
  EXPECT_EQ(transition_pieces(TransitionKind::Blinds, Dir::Down, R, 0.5f),
            transition_pieces(TransitionKind::Blinds, Dir::Left, R, 0.5f));
  // Checker: odd rows lag, columns to the right later.
  const auto checker = transition_pieces(TransitionKind::Checker, Dir::Left, R, 0.5f);
  EXPECT_NEAR(checker[0].rect.width(), 96 * 0.8f, 1e-3);
  EXPECT_NEAR(checker[10 + 2].rect.width(), 96 * (0.8f - 0.12f - 0.05f), 1e-3);
  // Comb: alternate teeth from opposite sides.
  const auto comb = transition_pieces(TransitionKind::Comb, Dir::Left, R, 0.75f);
  EXPECT_FLOAT_EQ(comb[0].dx, 240);
  EXPECT_FLOAT_EQ(comb[1].dx, -240);
  EXPECT_FLOAT_EQ(comb[1].rect.min.x, 100 - 240);
  // Circle: the middle strip spans the radius; diamonds reach the corners of wide slides only.
  const auto circle = transition_pieces(TransitionKind::Circle, Dir::Left, R, 0.5f);
  const float rho = 0.5f * std::sqrt(960.0f * 960 + 540.0f * 540) / 2;
  EXPECT_NEAR(circle.empty() ? 0 : circle[circle.size() / 2].rect.width(), 2 * std::sqrt(rho * rho - 4.5f * 4.5f), 0.05);
  EXPECT_EQ(transition_pieces(TransitionKind::Diamond, Dir::Left, R, 1).size(), 60u);
  const gui::Rect square{{0, 0}, {720, 540}};
  const auto diamond = transition_pieces(TransitionKind::Diamond, Dir::Left, square, 1);
  EXPECT_LT(diamond.front().rect.width(), 720);  // 4:3 does not reach the corners
}

TEST(Transition, LayersByKind) {
  slidora::model::Transition tr;
  tr.dir = Dir::Right;
  struct Case {
    TransitionKind kind;
    float e;
    std::vector<bool> olds;  // which slide each layer paints
  };
  const Case cases[] = {
      {TransitionKind::Fade, 0.5f, {true, false}},    {TransitionKind::Push, 0.5f, {true, false}},
      {TransitionKind::Reveal, 0.5f, {false, true}},  {TransitionKind::Cut, 0.1f, {false}},
      {TransitionKind::Flip, 0.4f, {true}},           {TransitionKind::Flip, 0.6f, {false}},
      {TransitionKind::Doors, 0.5f, {false, true, true}}, {TransitionKind::Gallery, 0.5f, {false, true}},
      {TransitionKind::Flash, 0.4f, {true}},          {TransitionKind::Flash, 0.6f, {false}},
  };
  for (const Case& c : cases) {
    tr.kind = c.kind;
    const Picture p = picture(tr, R, 1, c.e);
    std::vector<bool> olds;
    for (const Layer& l : p.layers) olds.push_back(l.old);
    EXPECT_EQ(olds, c.olds) << static_cast<int>(c.kind) << " at " << c.e;
  }
  tr.kind = TransitionKind::Push;
  const Picture push = picture(tr, R, 1, 0.25f);
  EXPECT_FLOAT_EQ(push.layers[0].origin.x, 100 + 240);
  EXPECT_FLOAT_EQ(push.layers[1].origin.x, 100 - 720);
  tr.kind = TransitionKind::Zoom;
  const Picture zoom = picture(tr, R, 2, 0.5f);
  EXPECT_FLOAT_EQ(zoom.layers[1].scale, 2 * 0.7f);
  EXPECT_FLOAT_EQ(zoom.layers[1].origin.x, 580 - 0.7f * 480);
  tr.kind = TransitionKind::Flash;
  EXPECT_EQ(picture(tr, R, 1, 0.5f).flash, 255);
  EXPECT_EQ(picture(tr, R, 1, 0.25f).flash, 128);
  tr.kind = TransitionKind::Doors, tr.dir = Dir::Up;
  const Picture doors = picture(tr, R, 1, 0.5f);
  EXPECT_EQ(doors.layers[1].clip, (gui::Rect{{100, 50 - 135}, {1060, 320 - 135}}));
  EXPECT_FLOAT_EQ(doors.layers[2].origin.y, 50 + 135);
  tr.kind = TransitionKind::Checker;
  EXPECT_EQ(picture(tr, R, 1, 0.5f).layers.size(), 61u);
}

}  // namespace
}  // namespace slidora::show
