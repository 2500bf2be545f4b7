// The program's start-up and one Penmoro window as the window host sees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/text.h"
#include "plattform/gui/context.h"
#include "plattform/text/atlas.h"
#include "plattform/text/draw.h"
#include "plattform/text/font.h"

namespace app {

// The process's text machinery, shared by every window: fonts, the document font set and
// the layout's shaping context. Made on first use on the main thread.
struct TextKit {
  plattform::text::FontLibrary library;
  penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  penmoro::layout::FontContext context{library};
  TextKit() { set.install(library); }
};
TextKit& text_kit();

struct Window {
  App app;
  // The glyphs of the pages and of font samples in the chrome; made in the first frame.
  std::unique_ptr<plattform::text::TextPainter> text{};
  void* dressed = nullptr;                               // the toolkit state that has our style
  Theme dressed_theme = Theme::System;

  // What the host needs of a window.
  std::string title() const { return app.window_title.empty() ? std::string("Penmoro") : app.window_title; }
  void input(plattform::gui::Context& ctx, plattform::gui::ViewportId id, plattform::gui::RawInput& raw);
  void frame(plattform::gui::Context& ctx);
  void oeffnen(plattform::gui::Context& ctx, const std::string& path);
};

// Options of every window of the process.
plattform::gui::WindowOptions window_options();
// The program's picture: a white page on blue, 512 × 512.
plattform::gui::Image icon_image();

// The window factory: a further window of this process from its request's arguments.
std::unique_ptr<Window> make_window(plattform::gui::Context& ctx, const std::vector<std::string>& args);

// The whole program: the command-table dump, or the windows' event loop; the exit status.
int run(int argc, char** argv);

}  // namespace app
