// The modal frame's closing rules through scripted input: only its own buttons, a click on the
// backdrop or Escape on the topmost dialog close it; a list open inside it keeps Escape; two
// stacked dialogs close in order, the upper first.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <memory>
#include <string>

#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/look.h"
#include "look/widgets.h"
#include "plattform/gui/inspect.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace modal_test {
namespace {

namespace gui = plattform::gui;

constexpr float WIDTH = 800, HEIGHT = 500;

class ModalApp : public gui::App {
 public:
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), look::Style::of(false));
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::Begin("beneath", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    if (look::button(look_, look::ButtonKind::secondary, "Beneath").clicked) ++beneath;
    ImGui::End();
    if (!outer) return;
    look::DialogFrame frame{.width = 360, .colours = &look_};
    const look::ItemScope scope("outer");
    const auto answer = look::modal(look_, "outer", "Rename folder", frame, outer, [&] {
      look::text_field("##name", name, {.width = 360, .look = &look_});
      if (look::begin_drop_down("##kind", "Kind", 200)) {
        look::list_row("Mail", true);
        look::list_row("Notes", false);
        look::end_drop_down();
      }
      bool cancelled = look::button(look_, look::ButtonKind::secondary, "Cancel").clicked;
      if (inner) {
        const look::ItemScope over("inner");
        const auto sure = look::modal(look_, "inner", "Sure?", {.width = 240, .colours = &look_}, inner, [&] {
          return look::button(look_, look::ButtonKind::primary, "Yes").clicked;
        });
        if (sure.value) inner = false;
        inner_asked += sure.close_asked ? 1 : 0;
      }
      return cancelled;
    });
    if (answer.value) outer = false;
    outer_asked += answer.close_asked ? 1 : 0;
  }
  gui::Color clear_color() const override { return gui::Color::rgb(240, 240, 240); }

  const look::Palette& look_ = look::Palette::of(false, false);
  bool outer = true, inner = false;
  int outer_asked = 0, inner_asked = 0, beneath = 0;
  std::string name;
};

class ModalFrame : public testsupport::GuiTest {
 protected:
  void SetUp() override {
    gui::WindowOptions o;
    o.inner_size = {WIDTH, HEIGHT};
    open(o, [&](gui::Context&) {
      auto made = std::make_unique<ModalApp>();
      app_ = made.get();
      return made;
    });
    repaint_frames_ = true;
    run(6);
  }
  void prepare(gui::Loop& loop) override {
    auto baked = plattform::text::bake_interface_fonts(loop.fonts(), fonts_, {{"DejaVu Sans", 400, false, 15}}, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "look_shots"); }
  void reopen(bool inner) {
    app_->outer = true;
    app_->inner = inner;
    run(6);
  }

  plattform::text::FontLibrary fonts_;
  ModalApp* app_ = nullptr;
};

TEST_F(ModalFrame, ClicksInsideTheBoxAndTypingKeepItOpen) {
  click_item("outer/name");
  type("Projekte");
  key(gui::Key::enter);
  click_item("outer/title");
  EXPECT_TRUE(app_->outer);
  EXPECT_EQ(app_->outer_asked, 0);
  EXPECT_EQ(app_->name, "Projekte");
  click({10, 10});  // on the backdrop over the button beneath
  EXPECT_FALSE(app_->outer);
  EXPECT_EQ(app_->outer_asked, 1);
  EXPECT_EQ(app_->beneath, 0) << "the window beneath takes no click while the dialog is up";
}

TEST_F(ModalFrame, ItsOwnButtonEscapeOrTheBackdropCloseIt) {
  click_item("outer/Cancel");
  EXPECT_FALSE(app_->outer);
  EXPECT_EQ(app_->outer_asked, 0) << "a button of the dialog is its own answer, not a close request";
  reopen(false);
  key(gui::Key::escape);
  EXPECT_FALSE(app_->outer);
  EXPECT_EQ(app_->outer_asked, 1);
  reopen(false);
  click({WIDTH - 10, HEIGHT - 10});
  EXPECT_FALSE(app_->outer);
  // Once closed, the window beneath takes clicks again.
  run(4);
  click_item("Beneath");
  EXPECT_EQ(app_->beneath, 1);
}

TEST_F(ModalFrame, AListOpenInsideKeepsEscapeForItself) {
  click_item("outer/kind");
  ASSERT_GE(gui::open_popups(), 2) << "the list is open over the dialog";
  key(gui::Key::escape);
  EXPECT_TRUE(app_->outer);
  EXPECT_EQ(app_->outer_asked, 0);
}

TEST_F(ModalFrame, StackedDialogsCloseInOrder) {
  reopen(true);
  shot("look-modal-stacked");
  key(gui::Key::escape);
  EXPECT_FALSE(app_->inner) << "Escape closes the upper dialog";
  EXPECT_TRUE(app_->outer) << "and only that one";
  EXPECT_EQ(app_->outer_asked, 0);
  key(gui::Key::escape);
  EXPECT_FALSE(app_->outer);

  reopen(true);
  click({10, 10});
  EXPECT_FALSE(app_->inner);
  EXPECT_TRUE(app_->outer) << "a click on the backdrop closes the upper dialog only";
  click({10, 10});
  EXPECT_FALSE(app_->outer);

  reopen(true);
  click_item("outer/inner/Yes");
  EXPECT_FALSE(app_->inner);
  EXPECT_TRUE(app_->outer);
}

}  // namespace
}  // namespace modal_test
