// A command id that no record runs, in a real window: its refusal is the alert of the toast
// layer, in the kit's words and the window's language.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <memory>
#include <string>

#include "look/look.h"
#include "mail_window.h"
#include "testsupport/window.h"
#include "postiva/ui/commands/commands.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/toasts.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::commands_window_test {
namespace {

namespace gui = plattform::gui;

using harness::epoch;

// The mail window's background and the toast layer over it.
class Page final : public gui::App {
 public:
  explicit Page(MailApp& app) : app_(app) {}
  void logic(gui::Context& ctx) override { app_.logic(Frame{epoch, ctx.time()}); }
  void draw(gui::Context& ctx) override {
    if (!styled_) {
      look::apply_style(ImGui::GetStyle(), theme::style());
      styled_ = true;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const gui::Rect content{{vp->Pos.x, vp->Pos.y}, {vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y}};
    shell::toasts(app_, ctx, content);
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }

 private:
  MailApp& app_;
  bool styled_ = false;
};

class CommandsWindow : public mail_window::MailWindow {};

TEST_F(CommandsWindow, AnUnknownIdShowsTheKitsRefusalInTheWindowsLanguage) {
  Prefs prefs;
  prefs.lang = plattform::Lang::En;
  app_ = mail_window::on_sample({}, prefs, epoch);
  open_window({900, 300}, [this](gui::Context&) { return std::make_unique<Page>(*app_); });
  ASSERT_TRUE(frames_until([&] { return app_->start.has_value(); }));
  gui::Context ctx{[] {}};
  commands::Call call{*app_, {{}, commands::Surface::keys}};
  ASSERT_EQ(commands::run(call, ctx, "thread.fold"), appkit::Ran::unknown);
  // Blanks draw no glyph.
  EXPECT_TRUE(frames_until(
      [] { return testsupport::drawn_text({{0, 0}, {900, 300}}).find("Unknowncommand:thread.fold") != std::string::npos; }))
      << testsupport::drawn_text({{0, 0}, {900, 300}});
  run(20);
  shot("postiva-unknown-command");
}

}  // namespace
}  // namespace postiva::ui::commands_window_test
