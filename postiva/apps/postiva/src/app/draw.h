// The window's drawing: the sign-in card, the first-load card or the mail window.
#pragma once

#include "ui/mail_app.h"

namespace app {

void draw(postiva::ui::MailApp& app);

}  // namespace app
