// A field that takes the keyboard when its dialog opens, in a real window: typing lands in it
// at once, a click on a button of the dialog reaches the button whether or not the field is
// empty, and a dialog opened again takes the keyboard again.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <memory>
#include <optional>
#include <string>

#include "kit_window.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/look.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace field_keyboard_test {
namespace {

namespace gui = plattform::gui;

constexpr float WIDTH = 800, HEIGHT = 400, COLUMN = 300;

class FieldApp : public gui::App {
 public:
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), look::Style::of(false));
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::Begin("under", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::End();
    if (!open) return;
    look::DialogFrame frame;
    frame.width = COLUMN;
    frame.colours = &look_;
    const bool shown = look::begin_dialog("ask", frame);
    bool close = false;
    if (shown) {
      const look::ItemScope scope("ask");
      look::text_field("##name", name, {.width = COLUMN, .hint = "Name", .take_keyboard_on_open = true});
      const look::ButtonRow row =
          look::button_row(look_, COLUMN, {{.label = "OK", .primary = true}, {.label = "Cancel", .cancel = true}});
      if (row.chosen) {
        chosen = row.chosen;
        close = true;
      }
    }
    look::end_dialog(shown, close);
    if (close) open = false;
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }

  const look::Palette& look_ = look::Palette::of(false, false);
  bool open = true;
  std::string name;
  std::optional<std::size_t> chosen;
};

class FieldKeyboard : public look_tests::KitWindow<FieldApp> {
 protected:
  void SetUp() override {
    look::forget_items();
    open_kit(WIDTH, HEIGHT, 6);
  }

};

// Each button clicked with the pointer, with the field empty and with text in it.
TEST_F(FieldKeyboard, AButtonClickReachesTheButtonWithTheFieldEmptyOrFilled) {
  struct Case {
    const char* typed;
    const char* button;
    std::size_t chosen;
  };
  for (const Case& c : {Case{"", "ask/Cancel", 1}, Case{"", "ask/OK", 0}, Case{"Anna", "ask/OK", 0},
                        Case{"Anna", "ask/Cancel", 1}}) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.button);
    app_->open = true;
    app_->name.clear();
    app_->chosen.reset();
    repaint(6);
    if (*c.typed != 0) type(c.typed);
    EXPECT_EQ(app_->name, c.typed) << "typing did not land in the field";
    click_item(c.button);
    EXPECT_EQ(app_->chosen, std::optional<std::size_t>(c.chosen)) << "the click did not reach the button";
    EXPECT_FALSE(app_->open);
    repaint(4);
  }
}

// Clicked away from, the field stays without the keyboard; opened again, it takes it.
TEST_F(FieldKeyboard, AFieldLeftStaysLeftUntilItsDialogOpensAgain) {
  type("ab");
  EXPECT_EQ(app_->name, "ab");
  const gui::Rect ok = testsupport::item("ask/OK");
  // Down on OK and up beside it: no button chosen, and the field lets the keyboard go.
  move(testsupport::centre(ok));
  send(gui::Event::button_event(gui::PointerButton::primary, true, testsupport::centre(ok), 1), 2);
  send(gui::Event::button_event(gui::PointerButton::primary, false, {ok.max.x + 200, ok.max.y + 100}, 1), 4);
  ASSERT_TRUE(app_->open);
  type("c");
  EXPECT_EQ(app_->name, "ab") << "the field took the keyboard back";
  shot("field-keyboard-left");
  click_item("ask/Cancel");
  ASSERT_FALSE(app_->open);
  repaint(4);
  app_->open = true;
  repaint(6);
  type("d");
  EXPECT_EQ(app_->name, "abd");
  shot("field-keyboard-again");
}

}  // namespace
}  // namespace field_keyboard_test
