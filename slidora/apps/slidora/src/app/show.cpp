// The slide show in a window: starting and ending it, and its frame in place of the editor,
// with the presenter window beside it.
#include <imgui/imgui.h>

#include <algorithm>
#include <utility>

#include "app/app.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/panel.h"
#include "plattform/gui/painter.h"
#include "plattform/gui/services.h"
#include "plattform/gui/viewport.h"
#include "show/screen.h"

namespace app {

namespace gui = plattform::gui;

namespace {

gui::ViewportId presenter_id(gui::ViewportId show_window) { return gui::ViewportId::derive("presenter", show_window.value); }

void presenter(App& a, gui::Context& ctx) {
  const gui::ViewportId id = presenter_id(ctx.current_viewport());
  if (const auto info = ctx.viewport_info(id); info && info->close_requested) {
    a.prefs.presenter_view = false;  // for this window; the file keeps the choice
    return;
  }
  gui::WindowOptions o;
  o.title = std::string(slidora::i18n::t("Presenter View#show"));
  o.inner_size = {1000, 640};
  App* app = &a;
  ctx.show_viewport_deferred(id, std::move(o), [app](gui::Context& c) {
    // Its own frame sees the close request: the view goes off for this window until asked again.
    if (c.info().close_requested) app->prefs.presenter_view = false;
    if (!app->show) return;
    // The speaker's keyboard focus is here: its keys move the show as in the show window.
    bool keys = false;
    for (const gui::Event& e : c.input().events)
      if (e.kind == gui::Event::Kind::key && e.pressed) {
        app->show_input.keys.push_back({e.key, e.mods});
        keys = true;
      }
    if (keys) c.request_repaint(app->show_viewport);
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    look::panel("presenter", {0, 0}, size, look::Color::rgb(24, 24, 24), [&] {
      gui::Painter painter(ImGui::GetWindowDrawList());
      const slidora::show::Screen screen{app->doc.deck, *app->show, app->slides, {{0, 0}, {size.x, size.y}}, c.time(), std::nullopt};
      slidora::show::presenter_body(painter, screen, {{0, 0}, {size.x, size.y}});
    });
  });
}

}  // namespace

void App::start_show(gui::Context& ctx, std::size_t from, bool windowed) {
  auto s = slidora::show::start(doc.deck, from, windowed, clock);
  if (!s) return;
  show = std::move(*s);
  show_viewport = ctx.current_viewport();
  show_input = {};
  show_primary_down = false;
  if (!windowed) ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::fullscreen));
  ctx.request_repaint(ctx.current_viewport());
}

void App::end_show(gui::Context& ctx) {
  if (!show) return;
  const slidora::show::Show s = std::move(*show);
  show.reset();
  const slidora::show::Ended ended = slidora::show::end(s, doc.deck, clock);
  current = ended.slide;
  if (ended.rehearsal) {
    rehearsal = ended.rehearsal;
    // The result replaces any dialog that was waiting.
    dialogs::RehearsalFinished result;
    for (const slidora::show::Timed& t : *ended.rehearsal) result.times.emplace_back(t.slide, t.seconds);
    dialog = std::move(result);
  }
  if (!s.windowed) ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::leave_fullscreen));
  ctx.request_repaint(ctx.current_viewport());
}

void App::show_frame(gui::Context& ctx) {
  if (!show) return;
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  const gui::Rect content{{0, 0}, {size.x, size.y}};
  const slidora::show::Input in = std::exchange(show_input, {});
  const slidora::show::Asked asked = slidora::show::frame(*show, doc.deck, in, content, clock);
  if (asked.open) {
    if (!launcher) launcher = gui::make_xdg_launcher();
    if (launcher) (void)launcher->open_url(*asked.open);
  }
  if (asked.end) {
    end_show(ctx);
    return;
  }
  const bool drawing = show->tool == slidora::show::Tool::Pen || show->tool == slidora::show::Tool::Highlighter;
  const bool still = clock - show->last_move > slidora::show::CURSOR_SECONDS;
  if (drawing) ctx.show_crosshair();
  ImGui::SetMouseCursor(show->tool == slidora::show::Tool::Laser || (still && !drawing) ? ImGuiMouseCursor_None
                                                                              : ImGuiMouseCursor_Arrow);
  std::optional<double> again;
  look::panel("show", {0, 0}, size, look::Color::rgb(0, 0, 0), [&] {
    gui::Painter painter(ImGui::GetWindowDrawList());
    const slidora::show::Screen screen{doc.deck, *show, slides, content, clock, in.pointer ? in.pointer : ctx.input().pointer};
    again = slidora::show::draw(painter, screen);
    look::note_item("show", content);
  });
  if (again) {
    if (*again <= 0) ctx.request_repaint(ctx.current_viewport());
    else ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*again));
  }
  if (prefs.presenter_view && !show->windowed) presenter(*this, ctx);
}

}  // namespace app
