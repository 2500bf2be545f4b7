// The cell editors: in the cell and in the formula bar.
#pragma once

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace editor {

// The formula-bar editor of the active cell inside `field`.
void bar(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect field);
// The in-cell editor over the edited cell's rectangle on screen.
void cell(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect cell_rect);

}  // namespace editor
