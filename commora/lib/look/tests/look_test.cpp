// The kit without a window: the three colour sets, the style they install, the fills of the
// buttons, the paths drawn items are noted under and when the band of long work shows.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "look/dialog.h"
#include "look/items.h"
#include "look/look.h"
#include "look/paint.h"
#include "look/palette.h"
#include "look/progress.h"
#include "look/widgets.h"

namespace {

TEST(Look, ThreeSetsAndTheStyle) {
  // The ten roles every program's chrome reads, as 0xRRGGBB, and the roles only the panels read.
  struct Case {
    bool dark, white;
    std::uint32_t band, panel, canvas, line, text, muted, accent, accent_tint, hover, surface;
  } const cases[] = {
      {false, false, 0xF3F4F6, 0xFBFBFC, 0xE6E8EC, 0xDCDFE4, 0x1F2328, 0x6B7280, 0x2A5F9E, 0xDFE9F6, 0xE8EAEE, 0xFFFFFF},
      {false, true, 0xFFFFFF, 0xFFFFFF, 0xF2F3F5, 0xE6E8EB, 0x1F2328, 0x6B7280, 0x2A5F9E, 0xE4EDF8, 0xF1F3F6, 0xFFFFFF},
      {true, false, 0x26272B, 0x2E2F34, 0x1C1D20, 0x3A3C42, 0xE8E9EC, 0x9A9DA6, 0x6EA3E8, 0x2D405C, 0x3A3C43, 0x1F2024},
      {true, true, 0x26272B, 0x2E2F34, 0x1C1D20, 0x3A3C42, 0xE8E9EC, 0x9A9DA6, 0x6EA3E8, 0x2D405C, 0x3A3C43, 0x1F2024},
  };
  auto hex = [](std::uint32_t v) {
    return look::Color::rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
  };
  for (const Case& c : cases) {
    const look::Palette& p = look::Palette::of(c.dark, c.white);
    const std::string set = c.dark ? "dark" : c.white ? "white" : "light";
    EXPECT_EQ(p.band, hex(c.band)) << set;
    EXPECT_EQ(p.panel, hex(c.panel)) << set;
    EXPECT_EQ(p.canvas, hex(c.canvas)) << set;
    EXPECT_EQ(p.line, hex(c.line)) << set;
    EXPECT_EQ(p.text, hex(c.text)) << set;
    EXPECT_EQ(p.muted, hex(c.muted)) << set;
    EXPECT_EQ(p.accent, hex(c.accent)) << set;
    EXPECT_EQ(p.accent_tint, hex(c.accent_tint)) << set;
    EXPECT_EQ(p.hover, hex(c.hover)) << set;
    EXPECT_EQ(p.surface, hex(c.surface)) << set;
    EXPECT_EQ(p.dark, c.dark) << set;
    EXPECT_EQ(p.on_accent, hex(0xFFFFFF)) << set;
    EXPECT_EQ(p.link, p.accent) << set;
    EXPECT_EQ(p.danger, hex(0xC03A2B)) << set;
  }
  // An opaque colour of a set at another opacity keeps its own channels.
  EXPECT_EQ(look::to_im(look::Palette::of(false, false).panel, 140), IM_COL32(0xFB, 0xFB, 0xFC, 140));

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
  const look::Palette l = look::Palette::of(false, false);
  struct Case {
    bool active, held, hovered;
    std::optional<look::Color> want;
  } cases[] = {
      {true, true, true, l.accent_tint}, {true, false, false, l.accent_tint}, {false, true, true, l.line},
      {false, false, true, l.hover},     {false, false, false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(look::tool_fill(l, c.active, c.held, c.hovered), c.want);
}

TEST(WidgetFill, HoveredPrimaryButtonIsATenthDarker) {
  const look::Palette l = look::Palette::of(false, false);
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

TEST(Progress, TheBandWaitsItsDelayAndEscapeIsTakenOnce) {
  struct Case {
    double seconds, delay;
    std::optional<double> wait;
  } const cases[] = {
      {0.0, 0.5, 0.5}, {0.2, 0.5, 0.3}, {-1.0, 0.5, 0.5}, {0.5, 0.5, std::nullopt}, {3.0, 0.5, std::nullopt},
      {0.0, 0.0, std::nullopt},  // no delay: it shows at once
  };
  for (const Case& c : cases) {
    const std::optional<double> wait = look::progress_until_shown(c.seconds, c.delay);
    ASSERT_EQ(wait.has_value(), c.wait.has_value()) << c.seconds << " of " << c.delay;
    if (wait) {
      EXPECT_NEAR(*wait, *c.wait, 1e-9) << c.seconds << " of " << c.delay;
    }
  }

  namespace gui = plattform::gui;
  std::vector<gui::Event> events{gui::Event::text_event("a"), gui::Event::key_event(gui::Key::escape, true),
                                 gui::Event::key_event(gui::Key::escape, false), gui::Event::key_event(gui::Key::b, true)};
  EXPECT_TRUE(look::take_escape(events));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, gui::Event::Kind::text);
  EXPECT_EQ(events[1].key, gui::Key::b);
  EXPECT_FALSE(look::take_escape(events));
  // A lone release is taken too, but cancels nothing.
  std::vector<gui::Event> release{gui::Event::key_event(gui::Key::escape, false)};
  EXPECT_FALSE(look::take_escape(release));
  EXPECT_TRUE(release.empty());
}

// A tooltip lies inside the window wherever the pointer is: below it, above it near the
// bottom, moved in from the right edge, and a box larger than the window keeps its corner in.
TEST(Tooltip, TheBoxStaysInsideTheWindow) {
  const ImVec2 lo{0, 0}, hi{1240, 780};
  struct Case {
    const char* where;
    ImVec2 pointer, size, at;
  } const cases[] = {
      {"in the middle", {600, 300}, {120, 24}, {600, 322}},
      {"at the right edge", {1230, 35}, {180, 24}, {1240 - 4 - 180, 57}},
      {"at the bottom edge", {600, 770}, {120, 24}, {600, 770 - 6 - 24}},
      {"in the bottom-right corner", {1238, 778}, {200, 40}, {1240 - 4 - 200, 778 - 6 - 40}},
      {"at the left edge", {-3, 100}, {120, 24}, {4, 122}},
      {"wider than the window", {900, 100}, {1400, 24}, {4, 122}},
  };
  for (const Case& c : cases) {
    const ImVec2 at = look::tooltip_place(c.pointer, c.size, lo, hi);
    EXPECT_FLOAT_EQ(at.x, c.at.x) << c.where;
    EXPECT_FLOAT_EQ(at.y, c.at.y) << c.where;
    if (c.size.x <= hi.x - 8) {
      EXPECT_GE(at.x, lo.x + look::TOOLTIP_MARGIN) << c.where;
      EXPECT_LE(at.x + c.size.x, hi.x - look::TOOLTIP_MARGIN) << c.where;
      EXPECT_LE(at.y + c.size.y, hi.y - look::TOOLTIP_MARGIN) << c.where;
    }
  }
}

}  // namespace
