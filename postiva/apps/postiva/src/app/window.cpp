// Start-up, the window's frame and the exit.
#include "app/window.h"

#include <imgui/imgui.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/draw.h"
#include "app/icon.h"
#include "postiva/engine/demo.h"
#include "postiva/engine/orbela/client.h"
#include "fenster/einzeln.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "plattform/dirs.h"
#include "postiva/ui/files/files.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/loop.h"
#include "plattform/lang.h"
#include "plattform/text/font.h"
#include "postiva/ui/prefs.h"
#include "postiva/ui/theme.h"

namespace app {

namespace gui = plattform::gui;
namespace ui = postiva::ui;

namespace {

std::int64_t wall_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void wake_window() {
  if (std::shared_ptr<fenster::Wecker> w = fenster::stand([](fenster::Stand& st) { return st.context; })) w->wecken();
}

Args read_args(const std::vector<std::string>& args) {
  Args a;
  for (const std::string& s : args) {
    if (s == "-V" || s == "--version") a.version = true;
    if (s == "--demo") a.demo = true;
  }
  return a;
}

Started start(bool demo, const Machine& machine, postiva::worker::Waker wake, postiva::worker::Options options,
              std::function<std::int64_t()> clock) {
  Started s;
  s.clock = std::move(clock);
  std::unique_ptr<postiva::backend::Backend> backend;
  ui::Prefs prefs;
  std::optional<std::string> notice;
  if (demo) {
    backend = s.clock ? postiva::demo::Demo::sample(s.clock) : postiva::demo::Demo::sample();
    prefs.lang = plattform::Lang::De;
  } else {
    const std::filesystem::path folder = plattform::config_dir("Postiva");
    ui::PrefsRead read = ui::read_prefs(folder);
    notice = ui::prefs_notice(read);
    prefs = std::move(read.prefs);
    s.host = std::make_shared<Host>(konto::Konto::start({"postiva", "Postiva", TARVOLO_VERSION}), prefs.lang, wake);
    backend = std::make_unique<postiva::orbela::OrbelaBackend>(s.host->konto());
    // The news stream's connection waits until the first page is on screen.
    options.news_held = true;
    // A file that could not be set aside stays as it is: the exit does not write over it.
    if (read.write) s.folder = folder;
  }
  ui::Services services = app::services(machine, s.host, !demo);
  s.app = ui::MailApp::make(std::move(backend), std::move(services), std::move(prefs), std::move(wake),
                               s.clock ? s.clock() : wall_ms(), std::move(options));
  if (notice) s.app->alert(std::move(*notice));
  return s;
}

void Window::frame(gui::Context& ctx) {
  if (!s_.app) {
    // Asked for a second window: there is one mail window, which comes forward instead.
    ctx.send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::focus));
    ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    return;
  }
  if (!styled_) {
    ui::theme::apply(ImGui::GetStyle());
    ImGui::GetIO().IniFilename = nullptr;
    styled_ = true;
  }
  const ui::Asked asked = step(ui::Frame{s_.clock ? s_.clock() : wall_ms(), ctx.time()});
  if (asked.repaint_after)
    ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*asked.repaint_after));
  if (!painter_) {
    plattform::text::FontLibrary* library = s_.fonts;
    if (library == nullptr) {
      fonts_ = std::make_unique<plattform::text::FontLibrary>();
      ui::theme::register_fonts(*fonts_);
      library = fonts_.get();
    }
    painter_ = std::make_unique<plattform::text::TextPainter>(*library);
  }
  draw(*s_.app, ctx, *painter_);
  // Characters this frame showed for the first time are baked before the next one, which
  // shows them.
  if (gui::glyphs_wanted()) ctx.request_repaint(ctx.current_viewport());
  // A switch made in this frame's settings reaches the kit before the next frame draws.
  follow_lang();
}

ui::Asked Window::step(const ui::Frame& frame) {
  ui::MailApp& a = *s_.app;
  const ui::Asked asked = a.logic(frame);
  follow_lang();
  return asked;
}

// The kit (its widgets, panels and errors) and the account client speak the language the
// settings chose, once per change.
void Window::follow_lang() {
  const plattform::Lang lang = s_.app->prefs.lang;
  if (lang_set_ && lang == lang_) return;
  plattform::set_interface_lang(lang);
  if (lang_set_ && s_.host) s_.host->konto().set_lang(lang);
  lang_ = lang;
  lang_set_ = true;
}

// The shortcuts' own keys never reach a text field as typing.
void Window::input(gui::Context& ctx, gui::ViewportId, gui::RawInput& raw) {
  filter_input(raw.events, shortcut_text_waiting_);
  // Characters shown for the first time (a CJK subject) are baked before this frame draws: the
  // font atlas may change only between frames.
  for (const gui::Event& e : raw.events)
    if (e.kind == gui::Event::Kind::text || e.kind == gui::Event::Kind::ime_commit || e.kind == gui::Event::Kind::paste)
      gui::want_glyphs(e.text);
  if (ImGui::GetCurrentContext() != nullptr && ui::theme::take_new_glyphs(*ImGui::GetIO().Fonts))
    for (gui::ViewportId v : ctx.viewports()) ctx.request_repaint(v);
}

void Window::oeffnen(gui::Context& ctx, const std::string&) {
  ctx.send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::focus));
}

void Window::finish() {
  if (!s_.app) return;
  s_.app->flush();
  if (s_.folder) {
    if (auto written = ui::write_prefs(*s_.folder, s_.app->prefs); !written)
      plattform::log::warn("postiva", "{}: {}", (*s_.folder / "ui.json").string(), written.error().message);
  }
}

gui::WindowOptions window_options() {
  gui::WindowOptions o;
  o.title = "Postiva";
  o.app_id = gui::program_app_id("Postiva");
  o.inner_size = {1440, 900};
  o.min_size = gui::Vec2{980, 600};
  o.icon = gui::window_icon(icon());
  o.decorations = true;  // the system's title bar and window buttons
  return o;
}

FontsReading read_fonts() {
  return std::async(std::launch::async, [] { return std::make_unique<plattform::text::FontLibrary>(); });
}

gui::LoopOptions loop_options(FontsReading& reading, std::unique_ptr<plattform::text::FontLibrary>& library) {
  gui::LoopOptions o;
  o.fonts = [&reading, &library](ImFontAtlas& atlas) {
    library = reading.get();
    auto fonts = ui::theme::install_fonts(atlas, *library, 1);
    if (!fonts) std::fprintf(stderr, "Postiva: %s\n", fonts.error().message.c_str());
    return fonts.has_value();
  };
  return o;
}

int run(int argc, char** argv) {
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const Args a = read_args(args);
  // Work longer than this goes on while the window draws.
  work::WAIT = std::chrono::milliseconds(100);
  if (a.version) {
    std::printf("%s\n", VERSION_LINE.data());
    return 0;
  }
  // Before any thread of the program runs (the single instance's listener, workers, fonts).
  gui::prepare_environment(gui::program_app_id("Postiva"));

  // A running Postiva takes the arguments and comes forward; this start then ends before it
  // touches the drafts, the preferences or the opened attachments of the running one.
  std::unique_ptr<fenster::einzeln::Instanz> instance;
  {
    auto started = fenster::einzeln::starte("postiva", {}, wake_window);
    if (!started) {
      std::fprintf(stderr, "Postiva: %s\n", started.error().message.c_str());
    } else if (started->uebergeben) {
      return 0;
    } else {
      instance = std::move(started->instanz);
    }
  }

  postiva::ui::files::clear_opened(postiva::ui::files::opened_folder());
  const gui::WindowOptions options = window_options();
  const Machine machine = system_machine();

  // The mail state first: its first requests to the service go out while the window opens.
  FontsReading reading = read_fonts();
  Started started = start(a.demo, machine, wake_window);
  Window* window = nullptr;
  std::unique_ptr<plattform::text::FontLibrary> library;
  auto made = gui::Loop::create(options, [&](gui::Context& ctx) {
    started.fonts = library.get();  // made with the fonts, before the window's context
    auto main = std::make_unique<Window>(std::move(started));
    window = main.get();
    // The one window: a request for another brings this one forward instead.
    auto host = std::make_unique<HostApp>(ctx, options, std::move(main), [](gui::Context& c, std::vector<std::string>) {
      c.send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::focus));
      return std::make_unique<Window>(Started{});
    });
    if (instance) host->host().set_quelle([&instance] { return instance->ereignisse(); });
    return host;
  }, loop_options(reading, library));
  if (!made) {
    std::fprintf(stderr, "Error: %s\n", made.error().message.c_str());
    // The worker's threads may wait on the service: the process ends here, at once.
    instance.reset();
    std::fflush(stderr);
    std::_Exit(1);
  }
  std::unique_ptr<gui::Loop> loop = std::move(*made);
  // Started once the window is up: the two connections to the display do not open at once.
  gui::prepare_dialogs();
  loop->run();

  if (window) window->finish();
  postiva::ui::files::clear_opened(postiva::ui::files::opened_folder());
  instance.reset();
  std::fflush(stdout);
  std::fflush(stderr);
  // The worker's threads may still wait on the service: the process ends here, at once.
  std::_Exit(0);
}

}  // namespace app
