// The menu model of a window and the cell context menu.
#pragma once

#include "menue/modell.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace menu {

// The window's menu model, with enabled and check states from the document.
menue::Bar bar(const app::App& app);
// Fills the context menu of a cell (inside an open popup).
void cell_menu(app::App& app, plattform::gui::Context& ctx);

}  // namespace menu
