#include "dialogs/dialogs.h"

#include "app/app.h"

namespace dialogs {

void show(app::App&, plattform::gui::Context&) {}

}  // namespace dialogs
