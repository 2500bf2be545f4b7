// The bookkeeping behind Context: viewport records, the frame protocol, commands, repaint
// deadlines. No window system here, so the rules are tested headless.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plattform/gui/context.h"

namespace plattform::gui {

using Clock = std::chrono::steady_clock;

struct ViewportRecord {
  ViewportId id;
  WindowOptions options;
  std::function<void(Context&)> draw;  // further windows only
  ViewportId owner = ViewportId::root();  // the window whose frames keep this one open
  bool registered = false;             // registered during the owner's current frame
  bool in_frame = false;
  ViewportInfo info;                   // of the current or last frame
  RawInput input;
  std::vector<Event> pending;          // arrived since the last frame
  bool close_pending = false;
  std::vector<HitRegion> hit_regions;
  std::optional<Clock::time_point> frame_start;  // of the current or last frame
  bool crosshair = false;                          // asked for in the current or last frame
};

class ContextState {
 public:
  explicit ContextState(std::function<void()> wake) : wake_(std::move(wake)) {}

  // Any thread.
  void request_repaint_at(ViewportId id, Clock::time_point when);
  // Main thread: viewports whose repaint is due, and the earliest future deadline.
  std::vector<ViewportId> take_due(Clock::time_point now);
  std::optional<Clock::time_point> next_deadline() const;

  ViewportRecord& add(ViewportId id, WindowOptions options);
  void remove(ViewportId id);
  ViewportRecord* find(ViewportId id);
  const ViewportRecord* find(ViewportId id) const;
  std::vector<ViewportId> ids() const;

  // An event from the window system or a test script.
  void push_event(ViewportId id, Event event);
  // The user or a command asks to close; the window sees it in its next frame.
  void request_close(ViewportId id);

  // Frame protocol of one viewport: begin (platform report in, pending input moved to the
  // frame's input), the program's code, end (true when the window closes now).
  void begin_frame(ViewportId id, ViewportInfo platform, double time, Rect screen, Mods mods,
                   std::optional<Vec2> pointer);
  bool end_frame();
  ViewportId current() const { return current_; }
  ViewportRecord& current_record();

  // Every frame collects the registrations of the further windows it owns (those it
  // registered first); end_registration returns the records registered for the first time
  // and the ids no longer registered by their owner, with the windows those owned in turn.
  void begin_registration();
  void register_viewport(ViewportId id, WindowOptions options, std::function<void(Context&)> draw);
  struct Registration {
    std::vector<ViewportId> added;
    std::vector<ViewportId> dropped;
  };
  Registration end_registration();

  void send(ViewportId id, ViewportCommand cmd);
  std::vector<std::pair<ViewportId, ViewportCommand>> take_commands();

  std::optional<std::string> take_clipboard() { return std::exchange(clipboard_, std::nullopt); }
  void set_clipboard(std::string text) { clipboard_ = std::move(text); }

  double time() const { return time_; }
  // The display's refresh interval (the window system sets it; 60 Hz until then) and when
  // the current or last frame of each viewport began.
  void set_refresh(std::chrono::duration<double> interval) { refresh_ = interval; }
  std::chrono::duration<double> refresh() const { return refresh_; }
  std::optional<Clock::time_point> frame_start(ViewportId id) const;
  std::function<std::optional<ViewportInfo>(ViewportId)> live_info;  // set by the window system

 private:
  std::function<void()> wake_;
  mutable std::mutex repaint_mutex_;
  std::map<ViewportId, Clock::time_point> repaint_at_;

  std::vector<std::unique_ptr<ViewportRecord>> records_;  // root first, then in opening order; stable addresses
  ViewportId current_ = ViewportId::root();
  bool registering_ = false;
  ViewportId registering_owner_ = ViewportId::root();
  std::vector<ViewportId> newly_registered_;
  std::vector<std::pair<ViewportId, ViewportCommand>> outgoing_;
  std::optional<std::string> clipboard_;
  double time_ = 0;
  std::chrono::duration<double> refresh_{1.0 / 60};
};

}  // namespace plattform::gui
