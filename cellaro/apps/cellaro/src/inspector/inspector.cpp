#include "inspector/inspector.h"

#include "app/app.h"

namespace inspector {

void show(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}

}  // namespace inspector
