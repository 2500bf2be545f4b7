// The mail editor drawn into the reading pane's area: the card with its rows, the body field
// with its marks shown, the attachments and the send row. Requests of a frame are applied
// after drawing.
#pragma once

#include <span>
#include <string>

#include "plattform/gui/context.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::compose {

// A choice of the send-later menu (the list's snooze times).
struct Preset {
  std::string label;
  model::Time at = 0;
};

// Draws the open editor into the current region (the reading pane calls it while
// `MailApp::compose` holds one) and applies what the user asked for. Files dropped on the
// window in this frame are taken from the frame's input and attached.
void show(MailApp& app, plattform::gui::Context& ctx, const theme::Fonts& fonts, std::span<const Preset> later);

}  // namespace postiva::ui::compose
