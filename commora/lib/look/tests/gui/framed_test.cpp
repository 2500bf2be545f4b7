// The kit's widgets in the style's own colours, driven through toolkit frames without a window:
// each answers a click once, names itself in the registry by the part of its label after "##",
// and a row of them ends at its right edge.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "look/framed.h"
#include "look/items.h"
#include "testsupport/imgui.h"

namespace framed_test {
namespace {

// One frame with the widget drawn at (10, 10) and the pointer's `button` `down` at `at`.
look::Response frame(ImVec2 at, bool down, const std::function<look::Response()>& widget, int button = 0) {
  ImGui::GetIO().MousePos = at;
  ImGui::GetIO().MouseDown[button] = down;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
  ImGui::SetCursorScreenPos({10, 10});
  look::Response r;
  {
    look::ItemScope scope("panel");
    r = widget();
  }
  ImGui::End();
  ImGui::Render();
  return r;
}

struct Case {
  const char* name;
  std::function<look::Response()> widget;
  const char* path;  // where the registry has it
  bool answers = true;  // to a click of `button`
  int button = 0;
  bool enabled = true;  // a disabled one is not even hovered
};

TEST(Framed, EachWidgetAnswersAReleaseOnceAndIsNotedUnderItsKey) {
  const std::vector<Case> cases = {
      {"button", [] { return look::framed_button("Schließen##close", {90, 24}); }, "panel/close"},
      {"button fitted", [] { return look::framed_button("Sortieren"); }, "panel/Sortieren"},
      {"filled button", [] { return look::framed_button("OK##confirm", {}, look::filled_button(IM_COL32(20, 90, 200, 255))); },
       "panel/confirm"},
      {"disabled button", [] { return look::framed_button("Löschen##delete", {90, 24}, std::nullopt, false); }, "panel/delete",
       false, 0, false},
      {"small button", [] { return look::small_button("Löschen##delete:Summe"); }, "panel/delete:Summe"},
      {"area", [] { return look::hit_area("##card:dark", {60, 40}); }, "panel/card:dark"},
      {"area, secondary button", [] { return look::hit_area("##grid", {60, 40}, ImGuiButtonFlags_MouseButtonRight); },
       "panel/grid", true, 1},
      {"area, other button only", [] { return look::hit_area("##grid", {60, 40}, ImGuiButtonFlags_MouseButtonRight); },
       "panel/grid", false, 0},
      {"row", [] { return look::choice_row("Tastenkürzel##shortcuts", false, {120, 22}); }, "panel/shortcuts"},
      {"menu item", [] { return look::menu_item("Umbenennen"); }, "panel/Umbenennen"},
      {"disabled menu item", [] { return look::menu_item("Löschen", false); }, "panel/Löschen", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::HeadlessImGui imgui({.default_font = true});
    look::forget_items();
    frame({500, 500}, false, c.widget, c.button);
    const ImVec2 inside{16, 16};
    const look::Response hover = frame(inside, false, c.widget, c.button);
    EXPECT_EQ(hover.hovered, c.enabled);
    EXPECT_FALSE(hover.clicked);
    EXPECT_FALSE(frame(inside, true, c.widget, c.button).clicked) << "a press alone chooses nothing";
    const look::Response release = frame(inside, false, c.widget, c.button);
    EXPECT_EQ(release.clicked, c.answers);
    EXPECT_FALSE(frame(inside, false, c.widget, c.button).clicked) << "once";
    const auto noted = look::item(c.path);
    ASSERT_TRUE(noted);
    EXPECT_EQ(*noted, release.rect);
    // Rows reach half the item spacing beyond where they were put.
    EXPECT_TRUE(noted->contains({10, 10}) && noted->contains({12, 12})) << noted->min.x << "," << noted->min.y;
    EXPECT_GE(noted->min.x, 10 - ImGui::GetStyle().ItemSpacing.x);
    EXPECT_GE(noted->min.y, 10 - ImGui::GetStyle().ItemSpacing.y);
  }
}

TEST(Framed, AButtonTakesTheSizeItIsGivenAndFitsItsVisibleLabelOtherwise) {
  testsupport::HeadlessImGui imgui({.default_font = true});
  const look::Response sized = frame({500, 500}, false, [] { return look::framed_button("Schließen##close", {90, 24}); });
  EXPECT_EQ(sized.rect.size().x, 90);
  EXPECT_EQ(sized.rect.size().y, 24);
  const look::Response fitted = frame({500, 500}, false, [] { return look::framed_button("OK##a rather long key"); });
  EXPECT_FLOAT_EQ(fitted.rect.size().x, look::framed_button_width("OK##a rather long key"));
  EXPECT_FLOAT_EQ(look::framed_button_width("OK##a rather long key"), look::framed_button_width("OK"));
}

TEST(Framed, ARowEndsAtItsRightEdgeUnlessThatWouldPutItLeftOfTheLeastStart) {
  testsupport::HeadlessImGui imgui({.default_font = true});
  ImGui::NewFrame();
  const std::vector<std::string_view> labels = {"Abbrechen##second", "Einfügen##confirm"};
  const float wide = look::framed_button_width("Abbrechen") + 8 + look::framed_button_width("Einfügen");
  EXPECT_FLOAT_EQ(look::framed_row_start(labels, 400, 8, 20), 400 - wide);
  EXPECT_FLOAT_EQ(look::framed_row_start(labels, wide + 10, 8, 20), 20);
  EXPECT_FLOAT_EQ(look::framed_row_start({}, 400, 8, 20), 400);
  ImGui::EndFrame();
}

TEST(Framed, AFilledButtonDarkensItsFillHoveredAndHeldAndKeepsItsOpacity) {
  const look::ButtonColours c = look::filled_button(IM_COL32(200, 100, 50, 255));
  EXPECT_EQ(c.fill, IM_COL32(200, 100, 50, 255));
  EXPECT_EQ(c.hovered, IM_COL32(176, 88, 44, 255));
  EXPECT_EQ(c.held, IM_COL32(152, 76, 38, 255));
  EXPECT_EQ(c.text, IM_COL32_WHITE);
}

// A drop-down list stays where it was noted while its list is open, so that a test can click
// it again to close it.
TEST(Framed, AnOpenDropDownKeepsItsPlaceInTheRegistry) {
  testsupport::HeadlessImGui imgui({.default_font = true});
  look::forget_items();
  const auto drop_down = [] {
    if (look::begin_drop_down("##format", "Zahl", 150)) {
      look::list_row("Prozent", false);
      look::end_drop_down();
    }
    return look::Response{};
  };
  frame({500, 500}, false, drop_down);
  const auto closed = look::item("panel/format");
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->min.x, 10);
  EXPECT_EQ(closed->min.y, 10);
  EXPECT_EQ(closed->width(), 150);
  EXPECT_GT(closed->height(), 10);
  const ImVec2 inside{20, 15};
  frame(inside, false, drop_down);
  frame(inside, true, drop_down);
  frame(inside, false, drop_down);
  frame(inside, false, drop_down);
  ASSERT_TRUE(look::item("panel/Prozent")) << "the list is open";
  EXPECT_EQ(look::item("panel/format"), closed);
}

// The floating dialog sits centred below the top at its least width or wider, in its own
// colour, and leaves the window beneath answering clicks beside it.
TEST(Framed, AFloatingDialogIsPlacedBelowTheTopAndHoldsNothingBeneath) {
  struct Case {
    float content;  // the width of what it holds
    float want_width;
  };
  for (const Case c : {Case{100, 380}, Case{500, 500 + 2 * 14}}) {
    SCOPED_TRACE(c.content);
    testsupport::HeadlessImGui imgui({.display = {1000, 700}, .default_font = true});
    look::forget_items();
    ImVec2 pos, size;
    ImU32 background = 0;
    bool beneath_clicked = false;
    const auto one = [&](ImVec2 at, bool down) {
      ImGui::GetIO().MousePos = at;
      ImGui::GetIO().MouseDown[0] = down;
      ImGui::NewFrame();
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
      ImGui::Begin("beneath", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
      ImGui::SetCursorScreenPos({20, 600});
      beneath_clicked = look::framed_button("Beneath##beneath", {80, 30}).clicked;
      ImGui::End();
      if (look::begin_floating_dialog("##floating", {.top = 110, .min_width = 380, .background = IM_COL32(1, 2, 3, 255)})) {
        ImGui::Dummy({c.content, 40});
        pos = ImGui::GetWindowPos();
        size = ImGui::GetWindowSize();
        background = ImGui::GetColorU32(ImGuiCol_WindowBg);
      }
      look::end_floating_dialog();
      ImGui::Render();
    };
    for (int i = 0; i < 3; ++i) one({900, 10}, false);
    EXPECT_FLOAT_EQ(size.x, c.want_width);
    EXPECT_FLOAT_EQ(pos.x, (1000 - size.x) / 2);
    EXPECT_FLOAT_EQ(pos.y, 110);
    EXPECT_EQ(background, IM_COL32(1, 2, 3, 255));
    one({60, 615}, false);
    one({60, 615}, true);
    one({60, 615}, false);
    EXPECT_TRUE(beneath_clicked) << "the window beneath still answers";
  }
}

// A titled window sits with its pivot at the place given, fits its content's height when given
// none, and Escape closes it only when asked to.
TEST(Framed, ATitledWindowIsPlacedByItsPivotAndEscapeClosesItWhenAsked) {
  for (const bool escape_closes : {false, true}) {
    SCOPED_TRACE(escape_closes);
    testsupport::HeadlessImGui imgui({.display = {1000, 700}, .default_font = true});
    ImGuiIO& io = ImGui::GetIO();
    constexpr int ESCAPE = 27;
    io.KeyMap[ImGuiKey_Escape] = ESCAPE;
    bool open = true;
    ImVec2 pos, size;
    const auto one = [&](bool escape) {
      io.KeysDown[ESCAPE] = escape;
      ImGui::NewFrame();
      if (look::begin_titled_window("tools", "Werkzeuge", open,
                                    {.at = {980, 140}, .pivot = {1, 0}, .size = {320, 0}, .escape_closes = escape_closes})) {
        ImGui::Dummy({100, 50});
        pos = ImGui::GetWindowPos();
        size = ImGui::GetWindowSize();
      }
      look::end_titled_window();
      ImGui::Render();
    };
    for (int i = 0; i < 3; ++i) one(false);
    EXPECT_FLOAT_EQ(pos.x + size.x, 980);
    EXPECT_FLOAT_EQ(pos.y, 140);
    EXPECT_LT(size.y, 200) << "as tall as its content";
    EXPECT_GT(size.y, 50 + ImGui::GetFrameHeight());
    EXPECT_TRUE(open);
    one(true);
    one(false);
    EXPECT_EQ(open, !escape_closes);
  }
}

}  // namespace
}  // namespace framed_test
