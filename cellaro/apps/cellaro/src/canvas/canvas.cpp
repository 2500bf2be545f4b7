#include "canvas/canvas.h"

#include "app/app.h"

namespace canvas {

void show(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}
void present(app::App& app, plattform::gui::Context&) { app.presenting = false; }

}  // namespace canvas
