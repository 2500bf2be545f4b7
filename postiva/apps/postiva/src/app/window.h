// Start-up and the one Postiva window: the command line, the preferences, the account thread,
// the backend, the services and the mail state, drawn once a frame; the exit keeps what is
// unsent, writes the preferences and ends the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/account.h"
#include "app/services.h"
#include "fenster/host.h"
#include "plattform/gui/context.h"
#include "plattform/gui/loop.h"
#include "plattform/text/draw.h"
#include "plattform/text/font.h"
#include "postiva/ui/mail_app.h"

namespace app {

inline constexpr std::string_view VERSION_LINE = "Postiva " TARVOLO_VERSION;

struct Args {
  bool version = false;  // "-V" or "--version" anywhere
  bool demo = false;     // "--demo": the sample office, nothing read or written
};
Args read_args(const std::vector<std::string>& args);

// What the start made of the command line and the machine.
struct Started {
  std::unique_ptr<postiva::ui::MailApp> app;
  std::shared_ptr<Host> host;  // none in demonstration mode
  std::optional<std::filesystem::path> folder;  // where "ui.json" is written; none: not written
  // The wall clock of each frame in ms since 1970; none: the system's (tests give their own).
  std::function<std::int64_t()> clock;
  // The font library the interface fonts were baked from, their faces registered, which
  // outlives the window: the reading pane's text engine reads it too. None: one of its own.
  plattform::text::FontLibrary* fonts = nullptr;
};

// The demonstration office or the signed-in account's service, with the services made of
// `machine`; `wake` asks for a frame from any thread; `clock` as Started's (the office's too).
Started start(bool demo, const Machine& machine, postiva::worker::Waker wake, postiva::worker::Options options = {},
              std::function<std::int64_t()> clock = {});

// The window as the kit's host runs it.
class Window {
 public:
  explicit Window(Started started) : s_(std::move(started)) {}
  std::string title() const { return "Postiva"; }
  void frame(plattform::gui::Context& ctx);
  // A key that runs a shortcut types nothing: its text is dropped before the widgets see it.
  void input(plattform::gui::Context&, plattform::gui::ViewportId, plattform::gui::RawInput& raw);
  // Postiva opens no files: whatever a second start hands over brings this window forward.
  void oeffnen(plattform::gui::Context& ctx, const std::string& path);

  // The logic of one frame, before drawing.
  postiva::ui::Asked step(const postiva::ui::Frame& frame);
  postiva::ui::MailApp& app() { return *s_.app; }
  // The exit: held-back mail kept and sent, the worker settled, "ui.json" written.
  void finish();

 private:
  void follow_lang();

  Started s_;
  plattform::Lang lang_ = plattform::Lang::De;
  bool lang_set_ = false;
  bool styled_ = false;
  bool shortcut_text_waiting_ = false;  // a shortcut's text may still follow in a later frame
  // The reading pane's text engine over the theme's faces, made with the first frame.
  std::unique_ptr<plattform::text::FontLibrary> fonts_;
  std::unique_ptr<plattform::text::TextPainter> painter_;
};

// The window as the kit's host, which runs the loop's frames and hand-overs.
using HostApp = fenster::host::App<Window>;

// Asks the running host for a frame from any thread; safe after the host is gone.
void wake_window();

plattform::gui::WindowOptions window_options();
// The font library made on a thread of its own, from before the mail state is made on: the
// system's font configuration takes a while to read.
using FontsReading = std::future<std::unique_ptr<plattform::text::FontLibrary>>;
FontsReading read_fonts();
// The loop's options: the interface fonts baked while the window opens, from the library
// `reading` gives, kept in `library`, which must outlive the loop.
plattform::gui::LoopOptions loop_options(FontsReading& reading, std::unique_ptr<plattform::text::FontLibrary>& library);

int run(int argc, char** argv);

}  // namespace app
