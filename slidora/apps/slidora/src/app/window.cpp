// Start-up, and each window's share of a frame.
#include "app/window.h"

#include <imgui/imgui.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/cloud.h"
#include "app/commands.h"
#include "canvas/text.h"
#include "fenster/einzeln.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "plattform/job.h"
#include "look/look.h"
#include "look/progress.h"
#include "menu/menu_bar.h"
#include "menue/leiste.h"
#include "show/screen.h"
#include "plattform/gui/items.h"
#include "plattform/gui/loop.h"
#include "plattform/gui/viewport.h"

namespace app {

namespace gui = plattform::gui;

void Window::input(gui::Context& ctx, gui::ViewportId id, gui::RawInput& raw) {
  // A running show takes every key and button of its window: nothing behind it sees them.
  // The presenter window passes its keys on to the show (see show.cpp).
  if (app.show) {
    if (id == app.show_viewport) slidora::show::take_input(raw, app.show_input, app.show_primary_down);
    return;
  }
  // The text of a key press a command took is typed nowhere, also when it comes a frame
  // later (into the dialog the command opened); any key event ends the wait.
  const auto taken_text = [this](const gui::Event& e) {
    if (e.kind == gui::Event::Kind::text || e.kind == gui::Event::Kind::ime_commit) return std::exchange(drop_text, false);
    if (e.kind == gui::Event::Kind::key) drop_text = false;
    return false;
  };
  if (drop_text) std::erase_if(raw.events, taken_text);
  // An open dialog keeps every key and click for itself.
  if (app.dialog) return;
  // Escape stops a file's opening before anything else sees it.
  if (app.opening && look::take_escape(raw.events)) app.cancel_asked = true;
  // The system's own count of a press: a double click stays one however slowly frames come.
  for (const gui::Event& e : raw.events)
    if (e.kind == gui::Event::Kind::pointer_button && e.pressed && e.button == gui::PointerButton::primary)
      app.press_clicks = e.clicks;
  // The start screen lies over the menus: they take no keys while it is open.
  if (!app.start)
    for (std::string& chosen : app.menu_bar.input(ctx, id, raw))
      if (menu::maps(chosen)) app.commands.push_back(std::move(chosen));
  // A text field of the toolkit keeps the keys that are not global.
  const bool field = ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput;
  std::erase_if(raw.events, [&](const gui::Event& e) {
    // While a text is edited the canvas copies, cuts and pastes its text.
    if (!field && !app.edit) {
      const char* clip = e.kind == gui::Event::Kind::copy  ? command::EDIT_COPY
                         : e.kind == gui::Event::Kind::cut ? command::EDIT_CUT
                         : e.kind == gui::Event::Kind::paste ? command::EDIT_PASTE
                                                             : nullptr;
      if (clip != nullptr) {
        app.key_commands.emplace_back(clip);
        return true;
      }
      // The toolkit makes a paste event only when the pasteboard holds text; copied shapes
      // and pictures are pasted when Ctrl+V is let go.
      if (e.kind == gui::Event::Kind::key && !e.pressed && e.key == gui::Key::v && (e.mods.ctrl || e.mods.command) &&
          !e.mods.shift && !e.mods.alt) {
        const std::optional<std::string> text = menue::clipboard_text();
        if (!text || text->empty()) app.key_commands.emplace_back(command::EDIT_PASTE);
        return false;
      }
    }
    if (taken_text(e)) return true;
    const auto hit = command::kit().by_key(e, !field);
    if (hit.command == nullptr) return false;
    app.key_commands.emplace_back(hit.command->id);
    drop_text = e.kind == gui::Event::Kind::key && e.pressed;
    return true;
  });
  if (field || app.start) return;
  // The canvas takes typed text and the editing keys; text carries the modifiers held when it
  // came, and text that opens a shape's editing brings the rest of the frame with it.
  gui::Mods held = raw.mods;
  bool editing = app.edit.has_value();
  std::optional<gui::Vec2> pointer = raw.pointer;
  if (!pointer && ImGui::GetCurrentContext() != nullptr && ImGui::IsMousePosValid())
    pointer = gui::Vec2{ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y};
  std::erase_if(raw.events, [&](gui::Event& e) {
    if (e.kind == gui::Event::Kind::key) held = e.mods;
    if (e.kind == gui::Event::Kind::pointer_moved || e.kind == gui::Event::Kind::pointer_button) pointer = e.pos;
    if (e.kind == gui::Event::Kind::pointer_gone) pointer.reset();
    if (e.kind == gui::Event::Kind::text || e.kind == gui::Event::Kind::ime_commit) e.mods = held;
    // Zooming and scrolling belong to the canvas while the pointer is over it.
    if (e.kind == gui::Event::Kind::zoom || e.kind == gui::Event::Kind::wheel) {
      if (!pointer || !app.canvas_area.contains(*pointer)) return false;
      app.canvas_events.push_back(e);
      return true;
    }
    if (!canvas::takes(e, editing, app.selection.size())) return false;
    const bool opens = e.kind != gui::Event::Kind::key || e.key == gui::Key::enter;
    if (!editing && opens && app.selection.size() == 1) editing = true;
    app.canvas_events.push_back(e);
    return true;
  });
}

void Window::oeffnen(gui::Context& ctx, const std::string& path) {
  app.commands.push_back(command::with_arg(command::OPEN_FILE, path));
  ctx.request_repaint(ctx.current_viewport());
}

void Window::frame(gui::Context& ctx) {
  app.frame_logic(ctx);
  const bool dark = app.prefs.appearance == prefs::Appearance::Dark;
  if (ImGui::GetCurrentContext() != dressed || dark != dressed_dark) {
    look::apply_style(ImGui::GetStyle(), look::Style::of(dark));
    dressed = ImGui::GetCurrentContext();
    dressed_dark = dark;
  }
  // A running show has the window to itself: no strip over the slides. The start screen lies
  // over the whole window, the strip included.
  if (!app.show) {
    // The strip takes the first free row of the window: keep the title band's row taken.
    gui::reserve_top_band("##title-room", TITLE_HEIGHT);
    app.menu_bar.show(ctx, app.menu());
  }
  draw_window(app, ctx);
  // Dropped files are taken by the host's raw input and reach oeffnen before this frame.
}

gui::Image icon_image() {
  constexpr int N = 512;
  gui::Image img = gui::Image::filled(N, N, 0, 0, 0, 0);
  img.fill(32, 32, 480, 480, 217, 130, 43);    // the orange tile
  img.fill(88, 128, 424, 344, 255, 255, 255);  // the slide
  img.fill(120, 168, 392, 200, 36, 54, 75);    // its title
  img.fill(120, 232, 300, 248, 107, 124, 143);
  img.fill(120, 272, 340, 288, 107, 124, 143);
  img.fill(248, 344, 264, 440, 255, 255, 255);  // the stand
  return img;
}

gui::WindowOptions window_options() {
  gui::WindowOptions o;
  o.title = "Slidora";
  o.app_id = gui::program_app_id("Slidora");
  o.inner_size = {1360, 860};
  o.min_size = gui::Vec2{900, 560};
  o.icon = gui::window_icon(icon_image());
  o.decorations = true;
  return o;
}

std::unique_ptr<Window> make_window(gui::Context& ctx, const std::vector<std::string>& args) {
  const Args parsed = parse_os_args(args);
  auto w = std::make_unique<Window>(Window{App::with_args(parsed, data_dir())});
  w->app.for_file = !parsed.paths.empty() && !parsed.design;
  connect_orbela(w->app, ctx);
  return w;
}

namespace {

using Host = fenster::host::App<Window>;

// Long work that ends asks the running host for a frame, which every window takes; the
// host's wake-up stays safe to call after the host is gone.
void wake_windows() {
  if (std::shared_ptr<fenster::Wecker> w = fenster::stand([](fenster::Stand& st) { return st.context; })) w->wecken();
}

// The files a start names that a running Slidora can open instead: those that exist.
std::vector<std::string> handed_files(const Args& args) {
  std::vector<std::string> out;
  for (const std::string& p : args.paths) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) out.push_back(p);
  }
  return out;
}

}  // namespace

int run(int argc, char** argv) {
  // Before any thread of the program runs (the single instance's listener, workers, fonts).
  gui::prepare_environment(gui::program_app_id("Slidora"));
  std::vector<std::string> raw;
  for (int i = 1; i < argc; ++i) raw.emplace_back(argv[i]);
  // A file read within this time appears in the frame that asked for it; a longer read goes
  // on while every window draws, and its window shows the progress band.
  work::WAIT = std::chrono::milliseconds(100);
  work::WAKE = &wake_windows;
  const Args first = parse_os_args(raw);

  // Files for a running Slidora go there and this start ends; any other start becomes the
  // running instance when there is none yet.
  std::shared_ptr<gui::Context> woken;
  auto wake = [&woken] {
    if (auto c = std::atomic_load(&woken)) c->request_repaint();
  };
  std::unique_ptr<fenster::einzeln::Instanz> instance;
  const std::vector<std::string> files = handed_files(first);
  const bool only_files = !files.empty() && files.size() == first.paths.size() && !first.design;
  if (auto started = fenster::einzeln::starte("slidora", only_files ? files : std::vector<std::string>{}, wake);
      !started) {
    std::fprintf(stderr, "Slidora: %s\n", started.error().message.c_str());
  } else if (started->uebergeben && only_files) {
    return 0;
  } else {
    instance = std::move(started->instanz);
  }

  const gui::WindowOptions options = window_options();
  auto made = gui::Loop::create(options, [&](gui::Context& ctx) {
    auto main = std::make_unique<Window>(Window{App::with_args(first, data_dir())});
    connect_orbela(main->app, ctx);
    auto host = std::make_unique<Host>(ctx, options, std::move(main),
                                       [](gui::Context& c, std::vector<std::string> a) { return make_window(c, a); });
    if (instance) host->host().set_quelle([&instance] { return instance->ereignisse(); });
    return host;
  });
  if (!made) {
    std::fprintf(stderr, "Slidora: %s\n", made.error().message.c_str());
    return 1;
  }
  std::unique_ptr<gui::Loop> loop = std::move(*made);
  std::atomic_store(&woken, loop->shared_context());
  loop->run();
  std::atomic_store(&woken, std::shared_ptr<gui::Context>());
  instance.reset();
  return 0;
}

}  // namespace app
