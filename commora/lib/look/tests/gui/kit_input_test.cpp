// Scripted input through the registry on the kit's drawn widgets: a check box turns over in
// the frame of its click, a field takes fast typing, selection, Ctrl+A, the clipboard and text
// from an input method, its ring follows the window's focus, a password field keeps its text
// off the clipboard, and the switch and buttons answer.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "kit_window.h"
#include "look/controls.h"
#include "look/icons.h"
#include "look/items.h"
#include "look/look.h"
#include "look/widgets.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace kit_input_test {
namespace {

namespace gui = plattform::gui;

constexpr float WIDTH = 640, HEIGHT = 360;

class InputApp : public gui::App {
 public:
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), look::Style::of(false));
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::Begin("kit", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    // One column at a margin, with room between the field and the search box for the field's ring.
    ImGui::SetCursorScreenPos({30, 30});
    ImGui::BeginGroup();
    const bool before = on;
    const look::Response c = look::check(look_, "Remember", on);
    if (c.changed) {
      ++toggles;
      turned_in_frame = on != before;
    }
    look::text_field("##name", text, {.width = 300, .look = &look_});
    look::text_field("##secret", secret, {.width = 300, .password = true, .look = &look_});
    ImGui::Dummy({0, 4});
    look::search_field(look_, "##search", query, "Search", 300, look::icons::search);
    const std::array<std::string_view, 3> views{"Day", "Week", "Month"};
    if (look::segmented(look_, "views", views, view).changed) ++switches;
    if (look::button(look_, look::ButtonKind::secondary, "Send anyway", nullptr, 26).clicked) ++sent;
    ImGui::BeginDisabled();
    if (look::button(look_, look::ButtonKind::danger, "Delete", nullptr, 26).clicked) ++deleted;
    ImGui::EndDisabled();
    ImGui::EndGroup();
    ImGui::End();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }

  const look::Palette& look_ = look::Palette::of(false, false);
  bool on = false, turned_in_frame = false;
  int toggles = 0, switches = 0, sent = 0, deleted = 0;
  std::string text, query, secret;
  std::size_t view = 1;
};

class KitInput : public look_tests::KitWindow<InputApp> {
 protected:
  void SetUp() override {
    open_kit(WIDTH, HEIGHT, 4);
  }

  // A chord, then Ctrl let go: the toolkit takes no typed text while it is held.
  void ctrl(gui::Key k) {
    key(k, {.ctrl = true, .command = true});
    send(gui::Event::key_event(gui::Key::unknown, false, {}), 1);
  }

};

TEST_F(KitInput, ACheckBoxTurnsOverInTheFrameOfItsClick) {
  const gui::Vec2 at = testsupport::centre(testsupport::item("Remember"));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::primary, true, at), 1);
  send(gui::Event::button_event(gui::PointerButton::primary, false, at), 1);
  EXPECT_TRUE(app_->on);
  EXPECT_EQ(app_->toggles, 1);
  EXPECT_TRUE(app_->turned_in_frame) << "the flag was already turned when the box reported the change";
  click(at);
  EXPECT_FALSE(app_->on);
  EXPECT_EQ(app_->toggles, 2);
}

TEST_F(KitInput, AFieldTakesTypingAtSpeedSelectionCtrlAAndTheClipboard) {
  click_item("name");
  // Thirty characters arriving within one frame, Turkish and German letters among them.
  const std::string typed = "Grüße aus İzmir, şimdi ğüçö!..";
  for (std::size_t i = 0; i < typed.size();) {
    const std::size_t n = (static_cast<unsigned char>(typed[i]) >= 0xC0) ? 2 : 1;
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(typed.substr(i, n)));
    i += n;
  }
  run(3);
  EXPECT_EQ(app_->text, typed);
  // Shift+Left five times selects the last five characters; typing replaces them.
  for (int i = 0; i < 5; ++i) key(gui::Key::left, {.shift = true});
  type("X");
  EXPECT_EQ(app_->text, "Grüße aus İzmir, şimdi ğüX");
  ctrl(gui::Key::a);
  ctrl(gui::Key::c);
  key(gui::Key::end);
  ctrl(gui::Key::v);
  EXPECT_EQ(app_->text, "Grüße aus İzmir, şimdi ğüXGrüße aus İzmir, şimdi ğüX");
  ctrl(gui::Key::a);
  type("neu");
  EXPECT_EQ(app_->text, "neu");
}

TEST_F(KitInput, APasswordFieldTakesTypingButNeverGivesItToTheClipboard) {
  click_item("name");
  type("frei");
  ctrl(gui::Key::a);
  ctrl(gui::Key::c);
  click_item("secret");
  type("geheim");
  EXPECT_EQ(app_->secret, "geheim");
  ctrl(gui::Key::a);
  ctrl(gui::Key::c);
  ctrl(gui::Key::x);
  EXPECT_EQ(app_->secret, "geheim") << "cutting a password does nothing";
  click_item("name");
  ctrl(gui::Key::a);
  ctrl(gui::Key::v);
  EXPECT_EQ(app_->text, "frei") << "the clipboard still holds what was copied before";
  shot("look-kit-password");
}

TEST_F(KitInput, AFieldTakesTheInputMethodsCommittedTextOnly) {
  click_item("name");
  gui::Event pre;
  pre.kind = gui::Event::Kind::ime_preedit;
  pre.text = "s";
  send(pre);
  EXPECT_EQ(app_->text, "") << "a composition still under way is the input method's";
  gui::Event commit;
  commit.kind = gui::Event::Kind::ime_commit;
  commit.text = "ş";
  send(commit);
  pre.text = "";
  send(pre);
  EXPECT_EQ(app_->text, "ş");
}

// The ring around a focused field: ink just outside its edge while the window has the focus,
// gone once the window lost it although the field still takes the keys.
TEST_F(KitInput, TheFocusRingFollowsTheWindowsFocus) {
  const gui::Rect field = testsupport::item("name");
  const gui::Rect beside{{field.min.x - 4, field.min.y + 8}, {field.min.x - 1, field.max.y - 8}};
  const gui::Color white = gui::Color::rgb(255, 255, 255);
  shot("look-kit-field-rest");
  EXPECT_EQ(testsupport::ink(last_shot_, beside, white), 0);
  click_item("name");
  run(20);
  shot("look-kit-field-focused");
  const double lit = testsupport::ink(last_shot_, beside, gui::Color::rgb(255, 255, 255));
  EXPECT_GT(lit, 0.2);
  gui::Event lost;
  lost.kind = gui::Event::Kind::focus;
  lost.pressed = false;
  send(lost);
  run(20);
  shot("look-kit-field-window-unfocused");
  EXPECT_EQ(testsupport::ink(last_shot_, beside, white), 0);
}

TEST_F(KitInput, TheSwitchReportsOnlyANewChoiceAndButtonsAnswerWhileEnabled) {
  click_item("Day");
  EXPECT_EQ(app_->view, 0u);
  EXPECT_EQ(app_->switches, 1);
  click_item("Day");
  EXPECT_EQ(app_->switches, 1) << "the current option again is no change";
  click_item("Month");
  EXPECT_EQ(app_->view, 2u);
  click_item("Send anyway");
  EXPECT_EQ(app_->sent, 1);
  click_item("Delete");
  EXPECT_EQ(app_->deleted, 0) << "disabled";
  // A secondary button is its text and 14 points on each side wide.
  const float text = ImGui::GetFont()->CalcTextSizeA(13.5f, 1e9f, 0, "Send anyway").x + 13.5f * 0.05f;
  EXPECT_NEAR(testsupport::item("Send anyway").width(), text + 28, 0.5);
  EXPECT_NEAR(testsupport::item("Send anyway").height(), 26, 0.01);
}

}  // namespace
}  // namespace kit_input_test
