// The ribbon band: tabs of command groups under the title band.
#pragma once

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace ribbon {

void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

}  // namespace ribbon
