// The toast stack in a real window over a floating window of the program that lies under it
// (an event editor, a reminder card): the stack is drawn on top, and its links take the clicks
// at every moment of a toast's life, also after the window under it was clicked last.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <algorithm>
#include <memory>
#include <string>

#include "look/items.h"
#include "look/look.h"
#include "mail_window.h"
#include "testsupport/items.h"
#include "testsupport/window.h"
#include "postiva/ui/commands/commands.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/toasts.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::toasts_window_test {
namespace {

namespace gui = plattform::gui;

using harness::epoch;

// The mail window's background, a floating panel over its bottom centre, then the toasts, in
// the shell's order of layers.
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
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::End();
    ImGui::SetNextWindowPos({vp->Pos.x + vp->Size.x / 2 - 300, vp->Pos.y + vp->Size.y - 260});
    ImGui::SetNextWindowSize({600, 250});
    ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    {
      const look::ItemScope scope("panel");
      if (ImGui::Button("Inside", {200, 40})) ++panel_clicks;
      look::note_item("inside", {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                                 {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}});
    }
    ImGui::End();
    const gui::Rect content{{vp->Pos.x, vp->Pos.y}, {vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y}};
    shell::toasts(app_, ctx, content);
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }
  int panel_clicks = 0;

 private:
  MailApp& app_;
  bool styled_ = false;
};

class ToastsWindow : public mail_window::MailWindow {};

TEST_F(ToastsWindow, TheUndoLinkTakesTheClickAtEveryMomentOverAWindowClickedBefore) {
  app_ = mail_window::on_sample({}, {}, epoch);
  Page* page = nullptr;
  open_window({1000, 700}, [this, &page](gui::Context&) {
    auto p = std::make_unique<Page>(*app_);
    page = p.get();
    return p;
  });
  ASSERT_TRUE(frames_until([&] { return app_->start.has_value() && !app_->threads.empty(); }));
  // Frames after the toast came; it lives 7 s, 420 frames of the fixed clock, and a click
  // takes 9 frames.
  for (const int delay : {0, 1, 2, 4, 8, 15, 60, 200, 404}) {
    click(testsupport::centre(testsupport::item("panel/inside")));
    const int clicked = page->panel_clicks;
    EXPECT_GE(clicked, 1) << delay;
    app_->toasts.clear();
    const model::Thread& t = app_->threads.front();
    const model::Action undo{app_->mailbox, app_->folder, {t.id}, {}, model::verb::MarkRead{}};
    app_->toasts.push_back(Toast{undo, "Unterhaltung archiviert", -1.0, false});
    ASSERT_TRUE(frames_until([&] { return look::current_item("toasts/undo/0").has_value(); })) << delay;
    run(1 + delay);  // the stack's first frame measures it, unseen
    if (delay == 8) shot("toast-over-a-floating-window");
    ASSERT_EQ(app_->toasts.size(), 1u) << delay;
    click(testsupport::centre(testsupport::item("toasts/undo/0")));
    EXPECT_TRUE(std::none_of(app_->toasts.begin(), app_->toasts.end(),
                             [](const Toast& x) { return x.text == "Unterhaltung archiviert"; }))
        << "the click on Undo, " << delay << " frames in, was the toast's";
    EXPECT_EQ(page->panel_clicks, clicked) << "and not the window's under it";
    app_->toasts.clear();
    run(3);
  }
}

// A failure keeps its error until it is drawn: raised in German, the toast speaks English in
// the frame after the switch.
TEST_F(ToastsWindow, AFailureRaisedInGermanIsShownInTheLanguageOfTheMoment) {
  app_ = mail_window::on_sample({}, {}, epoch);
  open_window({1000, 700}, [this](gui::Context&) { return std::make_unique<Page>(*app_); });
  ASSERT_TRUE(frames_until([&] { return app_->start.has_value() && !app_->threads.empty(); }));
  ASSERT_EQ(app_->prefs.lang, plattform::Lang::De);
  app_->toasts.clear();
  app_->take(answer::Done{backend::fail(backend::unavailable("Orbela ist gerade nicht erreichbar.")), std::nullopt,
                          std::nullopt, Refresh{}, app_->account});
  ASSERT_EQ(app_->toasts.size(), 1u);
  const auto toast_shows = [](std::string words) {
    std::erase(words, ' ');
    return testsupport::drawn_text({{0, 0}, {1000, 700}}).find(words) != std::string::npos;
  };
  ASSERT_TRUE(frames_until([&] { return toast_shows("Orbela ist gerade nicht erreichbar."); }));
  app_->prefs.lang = plattform::Lang::En;
  run(1);
  EXPECT_TRUE(toast_shows("Orbela cannot be reached right now.")) << testsupport::drawn_text({{0, 0}, {1000, 700}});
  EXPECT_FALSE(toast_shows("Orbela ist gerade nicht erreichbar."));
  run(20);
  shot("toast-failure-after-a-switch-to-english");
}

// A command id that no record runs: its refusal is the alert of the toast layer, in the
// kit's words and the window's language.
TEST_F(ToastsWindow, AnUnknownIdShowsTheKitsRefusalInTheWindowsLanguage) {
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
}  // namespace postiva::ui::toasts_window_test
