// Entrances: the eased factor over time, restarts after a frame without the element, the
// shortest duration, independent identities, and frames asked for only while one runs.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <optional>

#include "testsupport/imgui.h"
#include "postiva/ui/motion.h"

namespace motion_test {
namespace {

namespace motion = postiva::ui::motion;

TEST(Motion, EasesOutCubically) {
  EXPECT_FLOAT_EQ(motion::ease_out(0), 0);
  EXPECT_FLOAT_EQ(motion::ease_out(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(motion::ease_out(1), 1);
  EXPECT_FLOAT_EQ(motion::ease_out(2), 1);
  EXPECT_FLOAT_EQ(motion::ease_out(-1), 0);
}

TEST(Motion, StepsOfOneEntrance) {
  const motion::Step first = motion::step(std::nullopt, 10.0, 5, 0.22f);
  EXPECT_FLOAT_EQ(first.factor, 0);
  EXPECT_TRUE(first.running);
  EXPECT_EQ(first.kept.start, 10.0);
  const motion::Step next = motion::step(first.kept, 10.11, 6, 0.22f);
  EXPECT_FLOAT_EQ(next.factor, 0.875f);
  EXPECT_TRUE(next.running);
  const motion::Step done = motion::step(next.kept, 10.22, 7, 0.22f);
  EXPECT_EQ(done.factor, 1.0f);
  EXPECT_FALSE(done.running);
  // Absent for a frame: the entrance starts over.
  const motion::Step again = motion::step(done.kept, 11.0, 9, 0.22f);
  EXPECT_EQ(again.factor, 0.0f);
  EXPECT_EQ(again.kept.start, 11.0);
  // Durations of 0 or below last a hundredth of a second.
  const motion::Step zero = motion::step(std::nullopt, 1.0, 1, 0);
  EXPECT_TRUE(zero.running);
  EXPECT_FALSE(motion::step(zero.kept, 1.01, 2, -3).running);
  EXPECT_EQ(motion::step(zero.kept, 1.01, 2, -3).factor, 1.0f);
}

// What an entrance shows may have been asked for before its first frame (a row pressed before
// the click that opens it): counted from then, its first frame already shows it.
TEST(Motion, AnEntranceAskedForEarlierCountsFromThen) {
  struct Case {
    std::optional<double> since;
    double start;
    float factor;
  };
  const Case cases[] = {
      {std::nullopt, 10.0, 0.0f},  // from its first frame
      {9.89, 9.89, 0.875f},        // half its time before
      {9.0, 9.0, 1.0f},            // long before: already done
      {10.5, 10.0, 0.0f},          // a time still to come counts as now
  };
  for (const Case& c : cases) {
    const motion::Step s = motion::step(std::nullopt, 10.0, 5, 0.22f, c.since);
    EXPECT_DOUBLE_EQ(s.kept.start, c.start);
    EXPECT_FLOAT_EQ(s.factor, c.factor);
  }
  // An entrance under way keeps its start.
  const motion::Step first = motion::step(std::nullopt, 10.0, 5, 0.22f);
  EXPECT_EQ(motion::step(first.kept, 10.11, 6, 0.22f, 9.0).factor, 0.875f);
}

// Frames of a headless toolkit, `now` advancing by a sixtieth of a second each.
class Frames : public ::testing::Test {
 protected:
  template <class Draw>
  void frame(Draw draw) {
    ImGui::GetIO().DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    ImGui::Begin("w", nullptr, ImGuiWindowFlags_NoDecoration);
    draw();
    ImGui::End();
    ImGui::Render();
    now += 1.0 / 60;
  }
  float appear(ImGuiID id, float duration, bool& repaint) {
    return motion::appear_at(id, duration, now, static_cast<std::uint64_t>(ImGui::GetFrameCount()), repaint);
  }
  testsupport::HeadlessImGui imgui;
  double now = 100;
};

TEST_F(Frames, KeepsProgressWhileDrawnAndRestartsAfterAGap) {
  std::vector<float> seen;
  std::vector<bool> repaints;
  for (int i = 0; i < 20; ++i)
    frame([&] {
      bool repaint = false;
      seen.push_back(appear(42, 0.1f, repaint));
      repaints.push_back(repaint);
    });
  EXPECT_EQ(seen.front(), 0.0f);
  EXPECT_TRUE(repaints.front());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_FALSE(repaints.back()) << "a finished entrance asks for no frame";
  // Exactly at the duration (six frames of a sixtieth): done.
  EXPECT_EQ(seen[6], 1.0f);
  EXPECT_LT(seen[5], 1.0f);

  frame([] {});  // not drawn for a frame
  bool repaint = false;
  float after = 1;
  frame([&] { after = appear(42, 0.1f, repaint); });
  EXPECT_EQ(after, 0.0f);
  EXPECT_TRUE(repaint);
}

TEST_F(Frames, IdentitiesAnimateApartAndShareWithinAFrame) {
  bool r = false;
  float a = 0, b = 0, a_again = 0;
  for (int i = 0; i < 3; ++i) frame([&] { a = appear(1, 0.5f, r); });
  frame([&] {
    a = appear(1, 0.5f, r);
    b = appear(2, 0.5f, r);
    a_again = appear(1, 0.5f, r);
  });
  EXPECT_GT(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(a_again, a);
}

}  // namespace
}  // namespace motion_test
