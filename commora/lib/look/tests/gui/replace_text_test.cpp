// A toolkit text field whose text the program replaces while it is being edited, in a real
// window: the field shows and edits the new text at once and keeps the keyboard, also when the
// keystroke that made the program replace it was Tab or Enter, and the next keystroke, in the
// very next frame, lands in it.
#include <gtest/gtest.h>

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <string>

#include "kit_window.h"
#include "plattform/gui/items.h"
#include "testsupport/window.h"

namespace replace_text_test {
namespace {

namespace gui = plattform::gui;

// Two fields; the first hands over what it holds when it ends with "," or on Tab or Enter.
class TwoFields : public gui::App {
 public:
  void draw(gui::Context&) override {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({400, 200});
    ImGui::Begin("fields", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    if (focus_first) {
      ImGui::SetKeyboardFocusHere();
      focus_first = false;
    }
    const bool was_active = gui::is_active(ImGui::GetID("##first"));
    ImGui::InputText("##first", &first);
    const ImGuiID id = gui::last_item_id();
    const bool ends = !first.empty() && first.back() == ',';
    const bool key = was_active && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab)) ||
                                    ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)));
    if ((ends || key) && !first.empty()) {
      taken += first + "|";
      first.clear();
      replaced = gui::replace_field_text(id, first);
    }
    ImGui::InputText("##second", &second);
    ImGui::End();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }

  bool focus_first = true;
  bool replaced = false;
  std::string first, second, taken;
};

class ReplaceText : public look_tests::KitWindow<TwoFields> {
 protected:
  void SetUp() override { open_kit(400, 200, 4); }
  // The key goes down in one frame; the next text comes with the frame after it.
  void key_then(gui::Key k, const std::string& next) {
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, true, {}));
    run(1);
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, false, {}));
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(next));
    run(3);
  }
};

TEST_F(ReplaceText, TheFieldEditsTheNewTextAndKeepsTheKeyboard) {
  type("anna,");
  EXPECT_TRUE(app_->replaced);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("b"));
  run(1);
  type("en");
  EXPECT_EQ(app_->first, "ben") << "nothing of the replaced text, no keystroke lost";
  key_then(gui::Key::tab, "c");
  EXPECT_EQ(app_->first, "c") << "Tab did not move on to the second field";
  EXPECT_EQ(app_->second, "");
  key_then(gui::Key::enter, "d");
  EXPECT_EQ(app_->first, "d");
  EXPECT_EQ(app_->taken, "anna,|ben|c|");
  // Escape goes back to the text the field was given, not to the replaced one.
  key(gui::Key::escape);
  EXPECT_EQ(app_->first.find("anna"), std::string::npos);
}

}  // namespace
}  // namespace replace_text_test
