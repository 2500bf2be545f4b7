// The sheet grid: the central area when the sheet is shown as rows and columns.
#pragma once

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace grid {

void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

}  // namespace grid
