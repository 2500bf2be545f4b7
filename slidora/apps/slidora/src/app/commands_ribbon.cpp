// What the ribbon's own commands do to the window.
#include "app/app.h"
#include "app/commands.h"

namespace app {

void run_table_picker(App& a, plattform::gui::Context&, std::string_view) { a.table_picker = true; }

}  // namespace app
