// The kit's button for programs with their own colours, driven through toolkit frames without
// a window: it answers the press or the release as asked and reports its state to its painter.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "look/items.h"
#include "look/widgets.h"
#include "testsupport/imgui.h"

namespace tool_button_test {
namespace {

struct Frame {
  look::Response r;
  bool painted_clicked = false;
};

// One frame with the button at (10, 10) and the primary button `down` at `at`.
Frame frame(ImVec2 at, bool down, bool on_press) {
  ImGui::GetIO().MousePos = at;
  ImGui::GetIO().MouseDown[0] = down;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
  ImGui::SetCursorScreenPos({10, 10});
  Frame f;
  f.r = look::tool_button("tool", {30, 24}, 6, {.selected = IM_COL32(1, 2, 3, 255), .hovered = IM_COL32(4, 5, 6, 255)}, false, on_press,
                          [&](const look::Response& r) { f.painted_clicked = r.clicked; });
  ImGui::End();
  ImGui::Render();
  return f;
}

TEST(ToolButton, AnswersThePressOrTheRelease) {
  for (const bool on_press : {true, false}) {
    testsupport::HeadlessImGui imgui({.default_font = true});
    look::forget_items();
    frame({200, 200}, false, on_press);
    const Frame hover = frame({20, 20}, false, on_press);
    EXPECT_TRUE(hover.r.hovered);
    EXPECT_FALSE(hover.r.clicked);
    const Frame press = frame({20, 20}, true, on_press);
    EXPECT_EQ(press.r.clicked, on_press);
    EXPECT_TRUE(press.r.held);
    const Frame release = frame({20, 20}, false, on_press);
    EXPECT_EQ(release.r.clicked, !on_press);
    EXPECT_EQ(release.painted_clicked, !on_press) << "the painter sees the click of its frame";
    EXPECT_EQ(look::item("tool"), (plattform::gui::Rect{{10, 10}, {40, 34}}));
  }
}

}  // namespace
}  // namespace tool_button_test
