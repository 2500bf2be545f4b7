// The command search field of the title band.
#pragma once

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace search {

void field(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

}  // namespace search
