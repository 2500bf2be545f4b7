#include "about/about.h"

#include "app/app.h"

namespace about {

void show(app::App&, plattform::gui::Context&) {}

}  // namespace about
