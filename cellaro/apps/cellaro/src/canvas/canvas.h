// The canvas view of a sheet and its full-window presentation.
#pragma once

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace canvas {

void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);
void present(app::App& app, plattform::gui::Context& ctx);

}  // namespace canvas
