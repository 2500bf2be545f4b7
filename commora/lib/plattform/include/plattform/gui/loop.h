// The frame loop over SDL2 and OpenGL 3.3 (or the processor's rasteriser): one native window,
// GL context and ImGui context per viewport (sharing GL objects and one font atlas),
// event-driven frames, and the handles a test needs to script input and take screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <tl/expected.hpp>

#include "plattform/gui/context.h"

struct ImFontAtlas;

namespace plattform::gui {

// How the windows are drawn: with OpenGL, or by the processor. Where the machine has no
// graphics processor (no render node under /dev/dri) the only GL is a software driver, which
// would load its shader compiler into every window's process; the processor's own rasteriser
// draws the same picture without it.
enum class RenderPath { automatic, opengl, software };

// What `asked` comes to: `automatic` follows `setting` ("gl" or "software", the variable
// TARVOLO_RENDERER) when it names one, else OpenGL exactly where there is a render node.
RenderPath chosen_render_path(RenderPath asked, const char* setting, bool render_node);
// The same with this process's TARVOLO_RENDERER and this machine's /dev/dri.
RenderPath chosen_render_path(RenderPath asked);

struct LoopOptions {
  RenderPath render_path = RenderPath::automatic;
  int msaa_samples = 4;
  bool vsync = true;
  // Input only through inject(): the window system's pointer, keys, focus and enter/leave
  // are ignored, so that a scripted run sees the same events however late the window
  // system's own arrive (a window mapped under the pointer sends some at any moment).
  bool scripted_input = false;
  // False: frames are built, compared and counted as presented, but rasterised only for
  // screenshots, for runs whose screen nobody looks at.
  bool present = true;
  // Seconds between two frames as the toolkit counts them (its fades, caret and hover
  // delays); 0: as measured. Tests fix it, so that a frame's picture follows the number of
  // frames before it, not how fast the machine ran them.
  float frame_seconds = 0;
  // Adds the program's fonts to the loop's atlas (false: they could not be had). It runs on a
  // thread of its own while the display is connected and the window opens, and the atlas is
  // rasterised there too, so the first frame waits for the longer of the two, not for both.
  // It must not touch the toolkit's context; it ends before the window's context is made.
  // Unset: the stand-in font, rasterised at the first frame.
  std::function<bool(ImFontAtlas&)> fonts = nullptr;
};

// Adds the variables the window and its toolkits read (the compose table's cache, the window
// class, the dialogs' settings) to the environment. A program calls it first, before any of its
// threads runs: adding a variable moves the whole environment, under a getenv on another thread.
// `Loop::create` calls it again, which then changes nothing.
void prepare_environment(std::string_view app_id);

class Loop {
 public:
  // Opens the root window and builds the application in it.
  static tl::expected<std::unique_ptr<Loop>, Error> create(WindowOptions root, AppFactory factory,
                                                           LoopOptions options = {});
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  void run();  // until the root window closes
  // Waits up to max_wait seconds for input, a repaint request or a deadline, then runs the
  // frames that are due. False once the loop has ended.
  bool step(double max_wait_seconds);
  bool running() const;
  RenderPath render_path() const;  // opengl or software, as chosen at the start
  // True when no frame is due now (nothing but later deadlines).
  bool idle() const;
  // Seconds until the earliest repaint asked for (0: due now); none: nothing will draw without
  // input. A test reads what a window asked for instead of waiting to see it draw. Test hook.
  std::optional<double> next_repaint_in() const;
  // Lets go of what only drawing needs and hands free memory back, as step() does once the
  // windows have drawn nothing for a while. The next frame shows the same picture.
  void rest();

  Context& context();
  std::shared_ptr<Context> shared_context();
  App& app();
  ImFontAtlas& fonts();
  void rebuild_fonts();  // after fonts were added to the atlas

  // Scripted input, as if it came from the window system.
  void inject(ViewportId id, Event event);
  // Runs a frame of the viewport now and returns its pixels.
  tl::expected<Image, Error> screenshot(ViewportId id);
  uint64_t frames(ViewportId id) const;     // frames built
  uint64_t presented(ViewportId id) const;  // frames drawn to the screen: their picture changed
  std::optional<uint32_t> native_window_id(ViewportId id) const;  // test hook

 private:
  Loop();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

tl::expected<void, Error> run(WindowOptions root, AppFactory factory, LoopOptions options = {});

// Writes an image as PNG.
tl::expected<void, Error> write_png(const Image& image, const std::string& path);

}  // namespace plattform::gui
