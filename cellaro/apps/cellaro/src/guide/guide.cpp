#include "guide/guide.h"

#include "app/app.h"

namespace guide {

void show(app::App&, plattform::gui::Context&) {}

}  // namespace guide
