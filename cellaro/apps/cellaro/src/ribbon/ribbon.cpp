#include "ribbon/ribbon.h"

#include "app/app.h"

namespace ribbon {

void show(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}

}  // namespace ribbon
