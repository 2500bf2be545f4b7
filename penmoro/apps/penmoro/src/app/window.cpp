// Start-up, and each window's share of a frame: the logic step, the menu strip, the pages and
// the status line. The frame's drawing grows in draw.cpp; this file keeps the order.
#include "app/window.h"
#include "faces/faces.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/draw.h"
#include "app/host.h"
#include "app/start.h"
#include "command/commands.h"
#include "fenster/einzeln.h"
#include "fenster/host.h"
#include "i18n/i18n.h"
#include "menue/leiste.h"
#include "plattform/gui/loop.h"
#include "plattform/gui/services.h"
#include "plattform/gui/viewport.h"
#include "plattform/signals.h"
#include "popups/popups.h"

namespace app {

namespace gui = plattform::gui;

TextKit& text_kit() {
  // Destroyed at exit, after every window: fontconfig frees its parsed configuration only then.
  static TextKit kit;
  return kit;
}

void Window::input(gui::Context& ctx, gui::ViewportId id, gui::RawInput& raw) {
  for (std::string& c : app.menu_bar.input(ctx, id, raw)) app.pending_commands.push_back(std::move(c));
  // Another text field with the keyboard focus keeps the keys that are not global.
  const bool other_field = ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput && !app.view_state.focused;
  // The arrows move the search list's highlight before the search field sees them.
  if (app.search.focused && app.search.list_rect) popups::move_highlight(raw.events, app.search.row, app.search.rows);
  penmoro::command::take_shortcuts(raw.events, !other_field, app.key_commands, app.chord_text_waiting);
}

void Window::oeffnen(gui::Context& ctx, const std::string& path) {
  app.hand_over(path);
  ctx.request_repaint(ctx.current_viewport());  // the frames look for the end of the read
}

void Window::frame(gui::Context& ctx) {
  app.take_handed();
  app.take_printing();
  if (!app.handed.empty() || app.printing || penmoro::spell::loading()) ctx.request_repaint_after(ctx.current_viewport(), std::chrono::milliseconds(50));
  app.frame_logic(ctx);
  if (ImGui::GetCurrentContext() != dressed || app.theme != dressed_theme) {
    dress(app.theme);
    dressed = ImGui::GetCurrentContext();
    dressed_theme = app.theme;
  }
  app.menu_bar.show(ctx, app.menu_model());
  if (!text) text = std::make_unique<plattform::text::TextPainter>(text_kit().library);
  faces::use_faces(text.get(), &text_kit().set);
  draw_window(app, ctx, text->atlas());
  faces::use_faces(nullptr, nullptr);
  text->cache().end_frame();
}

gui::Image icon_image() {
  constexpr int N = 512;
  gui::Image img = gui::Image::filled(N, N, 0, 0, 0, 0);
  img.fill(32, 32, 480, 480, 42, 95, 158);     // the blue tile
  img.fill(136, 88, 376, 424, 255, 255, 255);  // the page
  for (int line = 0; line < 7; ++line) {
    const int y = 140 + line * 38;
    img.fill(168, y, line == 6 ? 280 : 344, y + 14, 107, 114, 128);
  }
  return img;
}

gui::WindowOptions window_options() {
  gui::WindowOptions o;
  o.title = "Penmoro";
  o.app_id = gui::program_app_id("Penmoro");
  o.inner_size = {1320, 900};
  o.min_size = gui::Vec2{760, 480};
  o.icon = gui::window_icon(icon_image());
  o.decorations = true;
  return o;
}

std::unique_ptr<Window> make_window(gui::Context& ctx, const std::vector<std::string>& args) {
  return std::make_unique<Window>(Window{App::with_ctx(ctx, parse_os_args(args))});
}

namespace {

using Host = fenster::host::App<Window>;

// The file a start names when it is one that a running Penmoro can open instead.
std::vector<std::string> handed_files(const Launch& launch) {
  const auto* file = std::get_if<Launch::File>(&launch.v);
  if (file == nullptr) return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file->path, ec)) return {};
  return {file->path};
}

}  // namespace

int run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (std::find(args.begin(), args.end(), COMMANDS_SWITCH) != args.end()) {
    i18n::set_lang(plattform::Lang::De);
    const std::string text = penmoro::command::json() + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  // Before any thread of the program runs (the single instance's listener, workers, fonts).
  gui::prepare_environment(gui::program_app_id("Penmoro"));
  const Launch first = parse_os_args(args);
  // A print longer than this goes on while the window draws and shows that it waits.
  work::WAIT = std::chrono::milliseconds(100);

  // A file for a running Penmoro goes there and this start ends; a start without one becomes
  // the running instance when there is none yet.
  // Shared with the threads that wake the windows, which may outlive this function.
  auto woken = std::make_shared<std::shared_ptr<gui::Context>>();
  auto wake = [woken] {
    if (auto c = std::atomic_load(woken.get())) c->request_repaint();
  };
  // The system's end request keeps the unsaved documents for the next start; the windows
  // wake to do it.
  plattform::keep_work_on_termination(wake);
  std::unique_ptr<fenster::einzeln::Instanz> instance;
  const std::vector<std::string> files = handed_files(first);
  if (auto started = fenster::einzeln::starte("penmoro", files, wake); !started) {
    std::fprintf(stderr, "Penmoro: %s\n", i18n::words(started.error()).c_str());
  } else if (started->uebergeben && !files.empty()) {
    return 0;
  } else {
    instance = std::move(started->instanz);
  }

  const gui::WindowOptions options = window_options();
  auto made = gui::Loop::create(options, [&](gui::Context& ctx) {
    auto main = std::make_unique<Window>(Window{App::with_ctx(ctx, first)});
    auto host = std::make_unique<Host>(ctx, options, std::move(main),
                                       [](gui::Context& c, std::vector<std::string> a) { return make_window(c, a); });
    // The first round opens what the last session kept; the system's end request closes every
    // window once (each keeps its unsaved work as it closes).
    host->host().set_quelle([&instance, kept = kept_documents(), quit_sent = false]() mutable {
      std::vector<SystemRequest> requests;
      if (!kept.empty()) requests.push_back(SystemRequest{std::exchange(kept, {}), false});
      if (instance) requests.push_back(SystemRequest{instance->nimm(), false});
      if (plattform::termination_requested() && !quit_sent) {
        quit_sent = true;
        requests.push_back(SystemRequest{{}, true});
      }
      return host_events(requests);
    });
    return host;
  });
  if (!made) {
    std::fprintf(stderr, "Penmoro: %s\n", i18n::words(made.error()).c_str());
    return 1;
  }
  std::unique_ptr<gui::Loop> loop = std::move(*made);
  // The first Open or Save As would otherwise wait seconds for the toolkit to load. Started
  // once the window is up, so that the two connections to the display do not open at once.
  gui::prepare_dialogs();
  std::atomic_store(woken.get(), loop->shared_context());
  set_shared_context(loop->shared_context());
  loop->run();
  std::atomic_store(woken.get(), std::shared_ptr<gui::Context>());
  instance.reset();
  return 0;
}

}  // namespace app
