// What the toolkit drew in the last frame, for window tests: a named window's box, the open
// popup's box and the text drawn. Keeps the toolkit's internals inside this layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plattform/gui/basics.h"

namespace plattform::gui {

// The box of the window with this name if it was drawn in the last frame. Test hook.
std::optional<Rect> drawn_window(const char* name);
// A window drawn in the frame being built: its box, whether it shows (the toolkit hides a
// new window while it finds its size) and the margin inside its border.
struct WindowNow {
  Rect box;
  bool shown = false;
  Vec2 padding{0, 0};
  float border = 0, rounding = 0;
};
std::optional<WindowNow> window_in_frame(const char* name);  // test hook
// The window being drawn now. Test hook.
std::optional<WindowNow> current_window();
// The number of popups open, and the window of the one at `level` (0 the first opened). Test hook.
int open_popups();
std::optional<WindowNow> open_popup(int level);
// The box of the popup opened last, none while no popup is open. Test hook.
std::optional<Rect> top_popup();
// The text the toolkit draws from now on is gathered, until the end gives it back. Test hook.
void start_text_log();
std::string end_text_log();  // test hook
// What the draw buffers of the first window whose name holds `part` have room for (vertices,
// indices), kept or not; none without such a window. Test hook.
struct DrawBuffers {
  int vertices = 0, indices = 0;
};
std::optional<DrawBuffers> draw_buffers(std::string_view part);  // test hook
// The active item (a text field being typed in) lets go, so that focusing it again starts it
// afresh, its text selected.
void drop_active_item();

}  // namespace plattform::gui
