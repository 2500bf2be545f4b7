// The dialog host: draws the open dialog and runs its confirmation.
#pragma once

#include <string>

#include "kern/addr.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace dialogs {

void show(app::App& app, plattform::gui::Context& ctx);
// $A$1:$B$4
std::string absolute(kern::Area area);

}  // namespace dialogs
