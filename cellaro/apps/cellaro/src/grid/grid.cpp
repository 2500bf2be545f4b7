#include "grid/grid.h"

#include "app/app.h"

namespace grid {

void show(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}

}  // namespace grid
