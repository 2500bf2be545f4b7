// Viewports: one native window each. Options to open one, commands to send to one and the
// information a frame reads back about one.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/gui/basics.h"

namespace plattform::gui {

struct ViewportId {
  uint64_t value = 0;

  static constexpr ViewportId root() { return {0}; }
  // A stable id from a text and a number; never the root id.
  static ViewportId derive(std::string_view salt, uint64_t n);
  bool is_root() const { return value == 0; }
  auto operator<=>(const ViewportId&) const = default;
};

// The largest window icon handed to the window system; larger ones are halved down to it.
inline constexpr int WINDOW_ICON_SIDE = 128;
// The icon window options keep for the whole run: the picture halved down to WINDOW_ICON_SIDE,
// as the window system takes it (a large picture, for an about window, is made where it shows).
std::shared_ptr<const Image> window_icon(const Image& picture);

// The window system's id of one of the suite's programs ("Cellaro" → "de.zelmar.Cellaro"): one
// reverse-DNS scheme for every program, the name its desktop entry carries, so that a dock
// groups each program's windows under its entry. Letters, digits, "-" and "_" of the name
// only; anything else is left out.
std::string program_app_id(std::string_view program);

struct WindowOptions {
  std::string title = "Tarvolo";
  Vec2 inner_size{800, 600};
  std::optional<Vec2> min_size;
  std::string app_id;          // WM_CLASS; process-wide, taken from the root window
  // Shared: the options are copied for every window and frame that asks for one.
  std::shared_ptr<const Image> icon;
  std::optional<Vec2> position;  // outer top-left corner in screen points
  bool resizable = true;
  bool decorations = true;       // false: the program draws its own title bar
  bool visible = true;
};

struct ViewportCommand {
  enum class Kind {
    close,          // asks for a close: the window sees close_requested in its next frame
    cancel_close,   // keeps a window whose close was requested this frame
    hide,
    show,
    restore,        // un-minimise (and un-maximise when not minimised)
    focus,
    minimise,
    maximise,
    fullscreen,
    leave_fullscreen,
    title,          // text
    inner_size,     // size
  };
  Kind kind = Kind::focus;
  std::string text;
  Vec2 size{0, 0};

  static ViewportCommand of(Kind k) { return {k, {}, {}}; }
  static ViewportCommand set_title(std::string t) { return {Kind::title, std::move(t), {}}; }
  static ViewportCommand set_inner_size(Vec2 s) { return {Kind::inner_size, {}, s}; }
  bool operator==(const ViewportCommand& o) const {
    return kind == o.kind && text == o.text && size.x == o.size.x && size.y == o.size.y;
  }
};

// What the window system reports about a viewport, as of the start of its current frame,
// plus the commands sent to it during that frame. Unknown states stay empty.
struct ViewportInfo {
  bool close_requested = false;
  std::vector<ViewportCommand> commands;
  std::optional<bool> focused;
  std::optional<bool> minimised;
  std::optional<bool> maximised;
  std::optional<bool> fullscreen;
  std::optional<bool> visible;   // shown and not minimised
  std::optional<Rect> outer_rect;
  std::optional<Rect> inner_rect;

  bool close_cancelled() const;
  // A close was requested this frame and nothing cancelled it.
  bool closes() const { return close_requested && !close_cancelled(); }
};

// Areas of a window without system decorations that the window system treats as title bar
// or border: pressing there starts a native move or resize.
enum class HitKind { normal, drag, resize_top_left, resize_top, resize_top_right, resize_right,
                     resize_bottom_right, resize_bottom, resize_bottom_left, resize_left };
struct HitRegion {
  Rect rect;
  HitKind kind = HitKind::drag;
};
// Later regions win over earlier ones, so buttons inside a title bar are listed after it.
HitKind hit_test(const std::vector<HitRegion>& regions, Vec2 point);

}  // namespace plattform::gui
