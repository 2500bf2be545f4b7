#include "settings/panel.h"

#include "app/app.h"

namespace settings {

void show(app::App&, plattform::gui::Context&) {}

}  // namespace settings
