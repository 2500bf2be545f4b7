// The settings window: appearance, language and ribbon.
#pragma once

#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace settings {

void show(app::App& app, plattform::gui::Context& ctx);

}  // namespace settings
