// The whole content of the mail window, once a frame: the sign-in card, the first-load card
// or the mail window with the sidebar and the mail or calendar page, then the floating
// layers and the toasts on top.
#pragma once

#include <optional>

#include "plattform/gui/context.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/views.h"

namespace postiva::ui::shell {

// Which of the three pages the window shows.
enum class Shows : std::uint8_t { SignIn, FirstLoad, Mail };
Shows page_for(MailApp& app);

// The width of the list beside the reading pane: the stored width within 300 and the room
// that leaves the pane 380.
float list_width(float stored, float available);
// The height of the list above the reading pane.
float list_height(float available);

void show(MailApp& app, plattform::gui::Context& ctx, const Views& views);

// The mail page: the top bar, then the list and the reading pane as the preferences lay them out.
// Where a mail editor stands, when one is open (the toasts keep off it).
std::optional<plattform::gui::Rect> mail_page(MailApp& app, const Views& views);

}  // namespace postiva::ui::shell
