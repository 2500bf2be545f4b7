// The guide window: where things are and the keyboard shortcuts.
#pragma once

#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace guide {

void show(app::App& app, plattform::gui::Context& ctx);

}  // namespace guide
