// What the kit keeps of drawn items and animated values follows what the latest frames drew:
// a long list scrolled from top to bottom leaves no more behind than a few screens of it, and
// what is still drawn keeps its place and its motion.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "look/anim.h"
#include "look/items.h"
#include "look/paint.h"
#include "testsupport/imgui.h"

namespace kept_test {
namespace {

constexpr int ROWS = 100'000;

void frame(const std::function<void()>& draw) {
  ImGui::NewFrame();
  ImGui::Begin("list");
  draw();
  ImGui::End();
  ImGui::EndFrame();
}

// Everything an animated value may be kept in for the window being drawn.
std::size_t animations_kept() {
  ImGui::Begin("list");
  const std::size_t n = look::kept_animations() + static_cast<std::size_t>(ImGui::GetStateStorage()->Data.Size);
  ImGui::End();
  return n;
}

ImGuiID row_id(int row) { return ImGui::GetID(("row-" + std::to_string(row)).c_str()); }

TEST(Kept, ItemsOfAListScrolledToItsEndStayFewAndTheLastFrameIsFound) {
  look::forget_items();
  testsupport::HeadlessImGui window;
  // Each frame shows `shown` rows, each a row and its star, `step` rows further than the frame
  // before: wheel steps over a fifth of the list, or a whole page a frame to its end.
  for (const auto& [step, rows] : {std::pair{3, ROWS / 5}, std::pair{40, ROWS}}) {
    look::forget_items();
    const int shown = 40, per_frame = 2 * shown;
    std::size_t most = 0;
    int first = 0;
    for (; first + shown <= rows; first += step) {
      frame([&] {
        look::ItemScope list("list");
        for (int r = first; r < first + shown; ++r) {
          const float y = static_cast<float>(r - first) * 20;
          look::note_item("row-" + std::to_string(r), {{0, y}, {300, y + 20}});
          look::ItemScope row("row-" + std::to_string(r));
          look::note_item("star", {{280, y}, {300, y + 20}});
        }
      });
      most = std::max(most, look::items_under("").size());
    }
    EXPECT_LE(most, static_cast<std::size_t>(5 * per_frame)) << "step " << step;
    const int last = first - step;
    // What the last frame drew is found; what it left out is not current, and long gone rows
    // are not kept.
    EXPECT_EQ(look::items_under("list/row-" + std::to_string(last + shown - 1) + "/"),
              (std::vector<std::string>{"list/row-" + std::to_string(last + shown - 1) + "/star"}));
    for (int r = last; r < last + shown; ++r) {
      const float y = static_cast<float>(r - last) * 20;
      EXPECT_EQ(look::current_item("list/row-" + std::to_string(r)), (plattform::gui::Rect{{0, y}, {300, y + 20}}));
      EXPECT_TRUE(look::current_item("list/row-" + std::to_string(r) + "/star"));
    }
    EXPECT_FALSE(look::current_item("list/row-" + std::to_string(last - 1)));
    EXPECT_FALSE(look::item("list/row-0"));
    EXPECT_FALSE(look::item("list/row-0/star"));
  }
  look::forget_items();
}

TEST(Kept, AnimatedValuesOfAListScrolledToItsEndStayFew) {
  testsupport::HeadlessImGui window;
  // Rows with a selection and a hover flag, the row under a resting pointer hovered while the
  // list moves under it; row 50 is selected.
  for (const auto& [step, rows] : {std::pair{3, ROWS / 5}, std::pair{40, ROWS}}) {
    const int shown = 40, per_frame = 2 * shown;
    std::size_t most = 0;
    for (int first = 0; first + shown <= rows; first += step) {
      frame([&] {
        for (int r = first; r < first + shown; ++r) {
          const ImGuiID id = row_id(r);
          look::eased_flag(id, "lit", r == 50);
          look::eased_flag(id, "warm", r == first + 5 && r != 50);
        }
      });
      ImGui::NewFrame();
      most = std::max(most, animations_kept());
      ImGui::EndFrame();
    }
    EXPECT_LE(most, static_cast<std::size_t>(5 * per_frame)) << "step " << step;
  }
}

TEST(Kept, ValuesStillDrawnKeepMovingWhileOthersComeAndGo) {
  testsupport::HeadlessImGui window;
  const float dt = ImGui::GetIO().DeltaTime;
  // A flag turning on over a second and a number gliding from 0 to 100 over a second, beside
  // 200 rows new in every frame whose values are dropped soon after.
  float flag = -1, number = -1;
  for (int f = 0; f <= 70; ++f) {
    frame([&] {
      const ImGuiID id = ImGui::GetID("steady");
      flag = look::eased_flag(id, "on", f > 0, 1.0f);
      number = look::glide(id, "x", f > 0 ? 100.0f : 0.0f, 1.0f);
      for (int r = 0; r < 200; ++r) look::eased_flag(row_id(f * 200 + r), "warm", false);
    });
    const float t = std::min(1.0f, static_cast<float>(f) * dt);
    EXPECT_NEAR(flag, look::ease_out(t), 1e-4) << "frame " << f;
    EXPECT_NEAR(number, 100 * t, 1e-3) << "frame " << f;
  }
  ImGui::NewFrame();
  EXPECT_LE(animations_kept(), 4u * 200);
  ImGui::EndFrame();
}

}  // namespace
}  // namespace kept_test
