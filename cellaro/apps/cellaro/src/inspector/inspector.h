// The inspector: the side panel with the settings of the selected table, cells, chart or text.
#pragma once

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace inspector {

void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

}  // namespace inspector
