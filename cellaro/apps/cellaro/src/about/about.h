// The about box: program, version and the libraries it uses.
#pragma once

#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace about {

void show(app::App& app, plattform::gui::Context& ctx);

}  // namespace about
