// The kit without a window: the three colour sets, the style they install, the fills of the
// buttons and the paths drawn items are noted under.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "look/dialog.h"
#include "look/items.h"
#include "look/look.h"
#include "look/paint.h"
#include "look/widgets.h"

namespace {

TEST(Look, ThreeSetsAndTheStyle) {
  EXPECT_EQ(look::Look::of(false, false).ribbon, (look::Rgb{251, 251, 252}));
  EXPECT_EQ(look::Look::of(false, true).ribbon, (look::Rgb{255, 255, 255}));
  EXPECT_EQ(look::Look::of(true, true).ribbon, (look::Rgb{46, 47, 52}));
  EXPECT_TRUE(look::Look::of(true, false).dark);
  EXPECT_EQ(look::Look::of(true, false).accent, (look::Rgb{110, 163, 232}));

  ImGuiContext* c = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // tests leave no settings file behind
  ImGuiStyle light, dark;
  look::apply_style(light, look::Style::of(false));
  look::apply_style(dark, look::Style::of(true));
  ImGui::DestroyContext(c);
  auto rgba = [](const ImVec4& v) { return ImGui::ColorConvertFloat4ToU32(v); };
  EXPECT_EQ(rgba(light.Colors[ImGuiCol_TextSelectedBg]), IM_COL32(15, 33, 55, 89));
  EXPECT_EQ(rgba(dark.Colors[ImGuiCol_TextSelectedBg]), IM_COL32(39, 57, 81, 89));
  EXPECT_EQ(rgba(dark.Colors[ImGuiCol_Button]), IM_COL32(32, 32, 32, 255));
  EXPECT_EQ(rgba(light.Colors[ImGuiCol_Border]), IM_COL32(205, 205, 205, 255));
  EXPECT_EQ(light.FrameRounding, 5);
  EXPECT_EQ(light.WindowRounding, 10);
  EXPECT_EQ(light.PopupRounding, 8);
  // Nothing shows through a popup in either look.
  EXPECT_EQ(light.Colors[ImGuiCol_PopupBg].w, 1);
  EXPECT_EQ(dark.Colors[ImGuiCol_PopupBg].w, 1);
}

TEST(WidgetFill, ActiveWinsOverPressedAndHovered) {
  const look::Look l = look::Look::of(false, false);
  struct Case {
    bool active, held, hovered;
    std::optional<look::Rgb> want;
  } cases[] = {
      {true, true, true, l.accent_tint}, {true, false, false, l.accent_tint}, {false, true, true, l.line},
      {false, false, true, l.hover},     {false, false, false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(look::tool_fill(l, c.active, c.held, c.hovered), c.want);
}

TEST(WidgetFill, HoveredPrimaryButtonIsATenthDarker) {
  const look::Look l = look::Look::of(false, false);
  EXPECT_EQ(look::primary_fill(l, true), IM_COL32(38, 86, 142, 230));
  EXPECT_EQ(look::primary_fill(l, false), IM_COL32(0x2A, 0x5F, 0x9E, 255));
}

TEST(ButtonRow, ClicksEnterAndEscapeChooseAButton) {
  // OK (default), Cancel (Escape), Remove: the first given is the rightmost.
  const std::vector<look::DialogButton> row{{"OK", true}, {"Cancel", false, true, true}, {"Remove", false}};
  std::vector<look::DialogButton> disabled_ok = row;
  disabled_ok[0].enabled = false;
  struct Case {
    const std::vector<look::DialogButton>* buttons;
    std::vector<bool> clicked;
    look::DialogKeys keys;
    std::optional<std::size_t> want;
  } const cases[] = {
      {&row, {false, false, false}, {}, std::nullopt},
      {&row, {true, false, false}, {}, 0},
      {&row, {false, false, false}, {.enter = true}, 0},
      {&row, {false, true, false}, {}, 1},
      {&row, {false, false, false}, {.escape = true}, 1},
      {&row, {false, false, true}, {}, 2},
      // Cancel decides when both come in one frame.
      {&row, {true, false, false}, {.escape = true}, 1},
      {&row, {false, false, false}, {.enter = true, .escape = true}, 1},
      // A disabled default button answers neither its click nor Enter.
      {&disabled_ok, {true, false, false}, {.enter = true}, std::nullopt},
      {&disabled_ok, {false, false, false}, {.escape = true}, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(look::chosen_button(*cases[i].buttons, cases[i].clicked, cases[i].keys), cases[i].want) << "case " << i;
}

TEST(Paint, OpacityScalesOnlyTheAlpha) {
  EXPECT_EQ(look::at(IM_COL32(10, 20, 30, 255), 0.5f), IM_COL32(10, 20, 30, 128));
  EXPECT_EQ(look::at(IM_COL32(10, 20, 30, 200), 0.35f), IM_COL32(10, 20, 30, 70));
}

TEST(Items, PathsFollowTheScopesOpenWhileDrawn) {
  using plattform::gui::Rect;
  look::forget_items();
  look::note_item("Paste", {{0, 0}, {10, 10}});
  {
    const look::ItemScope ribbon("ribbon");
    {
      const look::ItemScope home("Home");
      look::note_item("Bold", {{1, 2}, {3, 4}});
      EXPECT_EQ(look::item_path("Italic"), "ribbon/Home/Italic");
    }
    look::note_item("Home", {{5, 5}, {6, 6}});
  }
  EXPECT_EQ(look::item_path("Italic"), "Italic");
  EXPECT_EQ(look::item("ribbon/Home/Bold"), (Rect{{1, 2}, {3, 4}}));
  EXPECT_EQ(look::item("Paste"), (Rect{{0, 0}, {10, 10}}));
  EXPECT_FALSE(look::item("Bold"));
  EXPECT_EQ(look::items_under("ribbon/"), (std::vector<std::string>{"ribbon/Home", "ribbon/Home/Bold"}));
  // Drawn again, an item moves; forgotten, nothing is found.
  look::note_item("Paste", {{20, 0}, {30, 10}});
  EXPECT_EQ(look::item("Paste"), (Rect{{20, 0}, {30, 10}}));
  look::forget_items();
  EXPECT_FALSE(look::item("Paste"));
}

}  // namespace
