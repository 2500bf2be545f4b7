#include "testsupport/items.h"

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <functional>

#include "look/items.h"
#include "testsupport/imgui.h"

namespace testsupport {
namespace {

using plattform::gui::Rect;

void frame(const HeadlessImGui& window, const std::function<void()>& draw) {
  ImGui::SetCurrentContext(window.context());
  ImGui::NewFrame();
  draw();
  ImGui::EndFrame();
}

TEST(Items, TellWhatTheLatestFrameOfEachWindowDrew) {
  look::forget_items();
  HeadlessImGui one, two;
  frame(one, [] {
    look::note_item("tab", {{0, 0}, {10, 10}});
    look::note_item("menu/row", {{0, 10}, {10, 20}});
  });
  EXPECT_TRUE(drawn_now("menu/row"));
  frame(two, [] { look::note_item("other", {{1, 1}, {2, 2}}); });
  // Another window's frame leaves the first window's latest frame as it was.
  EXPECT_TRUE(drawn_now("menu/row"));
  EXPECT_TRUE(drawn_now("other"));
  frame(one, [] { look::note_item("tab", {{5, 0}, {15, 10}}); });  // the menu closed
  EXPECT_FALSE(drawn_now("menu/row"));
  EXPECT_EQ(look::item("menu/row"), (Rect{{0, 10}, {10, 20}}));  // where it was drawn last
  EXPECT_EQ(look::current_item("tab"), (Rect{{5, 0}, {15, 10}}));
  EXPECT_TRUE(drawn_now("other"));
  // Frames without input draw nothing and change nothing.
  ImGui::SetCurrentContext(one.context());
  EXPECT_FALSE(drawn_now("menu/row"));
  EXPECT_TRUE(drawn_now("tab"));
  EXPECT_FALSE(drawn_now("never"));
  look::forget_items();
}

}  // namespace
}  // namespace testsupport
