// The window's drawing: the shell with the views of the mail window handed to it.
#pragma once

#include <vector>

#include "plattform/gui/context.h"
#include "plattform/gui/input.h"
#include "ui/mail_app.h"
#include "ui/shell/views.h"

namespace app {

// The views the shell draws and calls; those not built yet are absent.
const postiva::ui::shell::Views& views();

void draw(postiva::ui::MailApp& app, plattform::gui::Context& ctx);

// The raw input before the widgets see it: a key that runs a shortcut types nothing.
void filter_input(std::vector<plattform::gui::Event>& events, bool& waiting);

}  // namespace app
