// What Postiva's window tests share: a window in Postiva's fonts with its shots in
// postiva_ui_shots, a mail state on the demonstration office and frames until it answered, and
// the calendar page with its side column as the shell lays them out.
#pragma once

#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "../harness.h"
#include "postiva/engine/demo.h"
#include "plattform/gui/context.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::mail_window {

// A mail state on `office` whose news wait ends within a second, so that a test ends soon.
inline std::unique_ptr<MailApp> on(std::unique_ptr<backend::Backend> office, Services services = {}, Prefs prefs = {},
                                   model::Time now = harness::now()) {
  return MailApp::make(std::move(office), std::move(services), std::move(prefs), [] {}, now, harness::quick());
}
inline std::unique_ptr<MailApp> on_sample(Services services = {}, Prefs prefs = {}, model::Time now = harness::now()) {
  return on(demo::Demo::sample(harness::now), std::move(services), std::move(prefs), now);
}

// A window in Postiva's fonts, its shots in postiva_ui_shots.
class Window : public testsupport::GuiTest {
 protected:
  void prepare(plattform::gui::Loop& loop) override {
    auto baked = theme::install_fonts(loop.fonts(), library_, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    fonts_ = std::move(*baked);
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "postiva_ui_shots"); }

  // A window of `size` with what `make` makes in it, repainted every frame.
  void open_window(plattform::gui::Vec2 size, plattform::gui::AppFactory make) {
    plattform::gui::WindowOptions w;
    w.inner_size = size;
    open(w, std::move(make));
    repaint_frames_ = true;
  }
  // Frames, one at a time, until `done` holds; false when it never does.
  bool frames_until(const std::function<bool()>& done) {
    return testsupport::eventually([&] {
      run(1);
      return done();
    });
  }

  plattform::text::FontLibrary library_;
  theme::Fonts fonts_;
};

// A window over a mail state.
class MailWindow : public Window {
 protected:
  // The window goes before the state its application draws.
  void TearDown() override {
    loop_.reset();
    app_.reset();
  }

  std::unique_ptr<MailApp> app_;
};

// The calendar page and the side column as the shell lays them out, the event editor and the
// reminders over them.
class CalendarShell final : public plattform::gui::App {
 public:
  static constexpr float SIDE = 232;

  explicit CalendarShell(MailApp& app) : app_(app) {}
  void logic(plattform::gui::Context& ctx) override { app_.logic(Frame{harness::now(), ctx.time()}); }
  void draw(plattform::gui::Context& ctx) override {
    if (!styled_) {
      theme::apply(ImGui::GetStyle());
      ImGui::GetIO().IniFilename = nullptr;
      styled_ = true;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("shell", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 end{vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y};
    dl->AddRectFilled(vp->Pos, {vp->Pos.x + SIDE, end.y}, theme::INK.to_im());
    dl->AddRectFilled({vp->Pos.x + SIDE, vp->Pos.y}, end, theme::BACKGROUND.to_im());
    calendar::column(app_, {{vp->Pos.x, vp->Pos.y + 20}, {vp->Pos.x + SIDE, end.y}});
    ImGui::SetCursorScreenPos({vp->Pos.x + SIDE, vp->Pos.y});
    ImGui::BeginChild("central", {vp->Size.x - SIDE, vp->Size.y}, false, ImGuiWindowFlags_NoBackground);
    calendar::page(app_, {{vp->Pos.x + SIDE, vp->Pos.y}, {end.x, end.y}});
    ImGui::EndChild();
    ImGui::End();
    calendar::editor(app_, ctx);
    dialogs::show(app_, ctx);
    calendar::reminders(app_, ctx);
  }
  plattform::gui::Color clear_color() const override { return theme::BACKGROUND; }

 private:
  MailApp& app_;
  bool styled_ = false;
};

// A window of `size` on the calendar in `prefs`, open once the calendar's first load answered.
class CalendarWindow : public MailWindow {
 protected:
  void open_calendar(Prefs prefs, Services services, plattform::gui::Vec2 size) {
    prefs.page = Page::Calendar;
    app_ = on_sample(std::move(services), std::move(prefs));
    open_window(size, [this](plattform::gui::Context&) { return std::make_unique<CalendarShell>(*app_); });
    ASSERT_TRUE(frames_until([&] { return app_->start && !app_->calendar.loading && app_->calendar.generation > 0; }));
    run(4);
  }
};

}  // namespace postiva::ui::mail_window
