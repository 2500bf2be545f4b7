#include "menu/menu.h"

#include "app/app.h"

namespace menu {

menue::Bar bar(const app::App&) { return {}; }
void cell_menu(app::App&, plattform::gui::Context&) {}

}  // namespace menu
