// The commands that open a dialog.
#include "app/commands.h"
#include "dialogs/dialogs.h"

namespace app {

void run_command_search(App& a, plattform::gui::Context&, std::string_view) { a.dialog = dialogs::CommandQuery{}; }

}  // namespace app
