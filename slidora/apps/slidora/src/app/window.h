// The program's start-up and one Slidora window as the window host sees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chrome/chrome.h"
#include "app/app.h"
#include "plattform/gui/context.h"

namespace app {

struct Window {
  App app;
  void* dressed = nullptr;  // the toolkit state that has our style
  bool dressed_dark = false;
  bool drop_text = false;  // the next text belongs to a key press a command took

  // What the host needs of a window.
  std::string title() const { return app.window_title(); }
  void input(plattform::gui::Context& ctx, plattform::gui::ViewportId id, plattform::gui::RawInput& raw);
  void frame(plattform::gui::Context& ctx);
  // A path opened from outside: an open command for this window's next frame.
  void oeffnen(plattform::gui::Context& ctx, const std::string& path);
};

// The band with the document's name at the top of the window; the menu strip lies below it.
inline constexpr float TITLE_HEIGHT = chrome::TITLE_HEIGHT;

// Options of every window of the process.
plattform::gui::WindowOptions window_options();
// The program's picture: a slide on an easel of orange, 512 × 512.
plattform::gui::Image icon_image();

// The window factory: a window for a request's arguments, read by the start-up rules.
std::unique_ptr<Window> make_window(plattform::gui::Context& ctx, const std::vector<std::string>& args);

// Draws the window below its logic step (draw.cpp).
void draw_window(App& a, plattform::gui::Context& ctx);

// The whole program: the windows' event loop, or a hand-over to the running one; exit status.
int run(int argc, char** argv);

}  // namespace app
