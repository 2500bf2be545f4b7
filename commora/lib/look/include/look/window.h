// The small windows a document window opens beside itself (about, settings): the keys and
// requests that close one, read in that window's own frame.
#pragma once

#include "plattform/gui/context.h"

namespace look {

// A close request of the system, Escape, or W with Ctrl (or Command) held, in this frame's
// input of the window whose frame runs.
bool close_asked(plattform::gui::Context& ctx);

}  // namespace look
