// The context menu in a toolkit context without a window: tags in collect() order, a choice in
// a submenu, and the whole menu closing on a choice.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <functional>

#include "menue/popup.h"
#include "testsupport/imgui.h"

namespace menue {
namespace {

class ContextMenuTest : public testing::Test {
 protected:
  testsupport::HeadlessImGui imgui_{{.display = {800, 600}}};

  // One frame with the pointer at `at`; returns what the menu answered.
  std::optional<std::size_t> frame(ImVec2 at, bool down, const std::function<void()>& before = {}) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60;
    io.MousePos = at;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    ImGui::Begin("host");
    if (before) before();
    auto chosen = menu.show("ctx", entries, 220);
    ImGui::End();
    ImGui::Render();
    return chosen;
  }
  // Pointer there for a few frames, then a click; what the click chose.
  std::optional<std::size_t> click(const std::string& label) {
    auto r = menu.rect(label);
    EXPECT_TRUE(r) << label;
    if (!r) return std::nullopt;
    const ImVec2 at{(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2};
    for (int i = 0; i < 3; ++i) frame(at, false);
    std::optional<std::size_t> chosen = frame(at, true);
    if (auto c = frame(at, false)) chosen = c;
    return chosen;
  }

  ContextMenu menu;
  std::vector<Entry> entries{item("", "Cut"), separator(),
                             submenu("Insert", {item("", "Rows Above"), item("", "Rows Below")}), item("", "Paste")};
};

TEST_F(ContextMenuTest, ClosedUntilOpened) {
  frame({10, 10}, false);
  EXPECT_FALSE(menu.is_open());
  EXPECT_FALSE(menu.rect("Cut"));
}

TEST_F(ContextMenuTest, ItemsComeBackByTag) {
  frame({300, 200}, false, [&] { menu.open("ctx"); });
  frame({300, 200}, false);
  ASSERT_TRUE(menu.is_open());
  EXPECT_GE(menu.rect("Cut")->width(), 200);  // the menu's minimum width
  EXPECT_EQ(click("Paste"), std::optional<std::size_t>(3));
  frame({300, 200}, false);
  EXPECT_FALSE(menu.is_open());
}

TEST_F(ContextMenuTest, AChoiceInASubmenuClosesTheWholeMenu) {
  frame({300, 200}, false, [&] { menu.open("ctx"); });
  frame({300, 200}, false);
  auto insert = menu.rect("Insert");
  ASSERT_TRUE(insert);
  for (int i = 0; i < 4; ++i) frame({insert->min.x + 20, (insert->min.y + insert->max.y) / 2}, false);
  EXPECT_EQ(click("Rows Below"), std::optional<std::size_t>(2));
  frame({10, 10}, false);
  frame({10, 10}, false);
  EXPECT_FALSE(menu.is_open());
}

}  // namespace
}  // namespace menue
