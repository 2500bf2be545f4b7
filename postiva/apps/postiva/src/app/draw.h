// The window's drawing: the shell with every view of the mail window handed to it.
#pragma once

#include <vector>

#include "plattform/gui/context.h"
#include "plattform/gui/input.h"
#include "plattform/text/draw.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/views.h"

namespace app {

// The views the shell draws and calls, and the actions they offer, for this frame's context;
// `painter` sets the reading pane's message bodies.
postiva::ui::shell::Views views(plattform::gui::Context& ctx, plattform::text::TextPainter& painter);

void draw(postiva::ui::MailApp& app, plattform::gui::Context& ctx, plattform::text::TextPainter& painter);

// The raw input before the widgets see it: a key that runs a shortcut types nothing.
void filter_input(std::vector<plattform::gui::Event>& events, bool& waiting);

}  // namespace app
