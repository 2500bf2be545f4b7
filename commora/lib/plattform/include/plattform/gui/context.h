// The GUI context shared by every window of a process, and the application interface that
// the frame loop calls. Repaint requests work from any thread; everything else belongs to the
// main thread, inside the loop.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plattform/gui/input.h"
#include "plattform/gui/viewport.h"

namespace plattform::gui {

class ContextState;

class Context {
 public:
  explicit Context(std::function<void()> wake);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Any thread.
  void request_repaint(ViewportId id = ViewportId::root());
  void request_repaint_after(ViewportId id, std::chrono::duration<double> delay);
  // The next frame of an animation: one display refresh after the start of the viewport's
  // current frame (after now outside its frame), so that nothing draws faster than the
  // screen shows.
  void request_animation_frame(ViewportId id);

  // Main thread: the viewport whose frame runs now and its input and information.
  ViewportId current_viewport() const;
  RawInput& input();
  const ViewportInfo& info() const;
  std::optional<ViewportInfo> viewport_info(ViewportId id) const;
  std::vector<ViewportId> viewports() const;  // every open viewport, root first
  double time() const;

  void send(ViewportId id, ViewportCommand cmd);
  // Registers a further window for this frame. The window belongs to the window whose frame
  // registered it first and is closed after a frame of its owner that does not register it
  // (or when its owner closes). Its callback draws it in its own frames.
  void show_viewport_deferred(ViewportId id, WindowOptions options, std::function<void(Context&)> draw);
  void set_hit_regions(ViewportId id, std::vector<HitRegion> regions);

  // The pointer over the current viewport shows a crosshair in this frame, in place of the
  // toolkit's cursor (drawing tools; the toolkit has no such cursor).
  void show_crosshair();
  // Whether the last frame of `id` asked for the crosshair.
  bool crosshair(ViewportId id) const;

  // Text for the system clipboard, written after the frame.
  void copy_text(std::string text);

  ContextState& state() { return *state_; }
  const ContextState& state() const { return *state_; }

 private:
  std::unique_ptr<ContextState> state_;
};

class App {
 public:
  virtual ~App() = default;
  // Before each viewport's frame, with that viewport's raw input.
  virtual void raw_input(Context&, ViewportId, RawInput&) {}
  // Root frames: logic first, then drawing. ImGui's frame is open during draw().
  virtual void logic(Context&) {}
  virtual void draw(Context& ctx) = 0;
  virtual Color clear_color() const { return Color::premultiplied(8, 8, 8, 180); }
};

using AppFactory = std::function<std::unique_ptr<App>(Context&)>;

}  // namespace plattform::gui
