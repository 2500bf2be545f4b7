// One Cellaro window as the window host sees it, the program's start-up and the request for
// a further window of this process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "konto/konto.h"
#include "plattform/gui/context.h"
#include "theme/theme.h"

struct ImFont;

namespace plattform::gui {
class Loop;
}  // namespace plattform::gui

namespace app {

// What a close request leads to.
enum class CloseStep : std::uint8_t {
  Proceed,    // the window closes
  CloudSave,  // kept open; saved to the file store, closed after the upload
  Ask,        // kept open until the user answers the unsaved-changes question
};
// `cloud`: the document comes from the file store; `own`: and is not someone else's;
// `saving`: an upload runs; `cloud_dirty`: changes not yet uploaded; `changed`: unsaved.
CloseStep close_step(bool cloud, bool own, bool saving, bool cloud_dirty, bool changed);

// The window title: the document's title, marked while it has unsaved changes.
std::string window_title(const cellaro::doc::Doc& doc);


struct Window {
  App app;
  std::vector<std::string> commands{};  // chosen in the menu strip, run at the next frame
  std::string shown_title{};            // last title sent to the system
  void* dressed = nullptr;              // the toolkit state that has this window's style
  bool dressed_dark = false;            // and whether that style is the dark one
  // Alerts of the start (a file that would not open), title and text: shown once the window
  // has drawn itself, in front of it.
  std::vector<std::pair<std::string, std::string>> start_alerts{};
  int frames_before_alerts = 2;

  // Builds a window's record; `args` are the window's arguments as the system gave them.
  static std::unique_ptr<Window> start(plattform::gui::Context& ctx, cellaro::doc::Doc doc,
                                       const std::vector<std::string>& args);
  // A further window that `args` ask for: a file named there is read while the window
  // shows; should it fail or be cancelled, the window goes again.
  static std::unique_ptr<Window> requested(plattform::gui::Context& ctx, const std::vector<std::string>& args);

  // What the host needs of a window.
  std::string title() const { return app.doc.title(); }
  void input(plattform::gui::Context& ctx, plattform::gui::ViewportId id, plattform::gui::RawInput& raw);
  void frame(plattform::gui::Context& ctx);
  void oeffnen(plattform::gui::Context& ctx, const std::string& path);

  // The close request of this frame, if any, by the rules of CloseStep; false when the
  // window stays open (the close is then cancelled).
  bool handle_close(plattform::gui::Context& ctx);
  // A cloud save the close waited for failed: keep a copy on the disk, discard, or stay.
  void after_failed_save();
  // The format painter: the remembered style goes onto a new selection once it is made.
  void paint_step();
  // frame() without sending the window requests: the frame's commands, bands and panels.
  void draw(plattform::gui::Context& ctx);
};

// Where the process gets its account, made for the first window and shared by every later
// one: the program's account folder and keyring, or what tests give (setting it, also to an
// empty function for the default, makes the next window make it anew). None: no cloud.
using KontoStart = std::function<std::optional<konto::Konto>()>;
void set_konto_start(KontoStart start);

// Options of the first window; the host copies them for every later one.
plattform::gui::WindowOptions window_options(const cellaro::doc::Doc& first);

// The interface fonts on the process's shared atlas; once, before the first frame.
void install_fonts(plattform::gui::Loop& loop);

// Asks this process's window host for a new window, blank or with one file.
void spawn(const std::optional<std::string>& path);

// The whole program: start-up, then the event loop; the process result.
int run(int argc, char** argv);

}  // namespace app
