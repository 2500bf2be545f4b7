// The small windows a document window opens beside itself (about, settings, guide): the keys and
// requests that close one and its content's frame, read and drawn in that window's own frame.
#pragma once

#include <imgui/imgui.h>

#include "look/dialog.h"
#include "look/palette.h"
#include "plattform/gui/context.h"

namespace look {

// A close request of the system, Escape, or W with Ctrl (or Command) held, in this frame's
// input of the window whose frame runs.
bool close_asked(plattform::gui::Context& ctx);

// Enter without Shift and Escape pressed in this frame's input of the window whose frame runs.
DialogKeys window_keys(plattform::gui::Context& ctx);

// The frame of a small window's content: clears `open` when a close is asked for (see
// close_asked) and begins a panel over the whole viewport in `fill`, its content `padding` in.
// True when the content is to be drawn; end_window_frame follows either way and, once `open`
// is cleared, asks the first window for a frame so that it sees the close.
bool begin_window_frame(plattform::gui::Context& ctx, bool& open, const char* id, Color fill, ImVec2 padding);
void end_window_frame(plattform::gui::Context& ctx, bool open);

}  // namespace look
