// The commands that open a dialog.
#include "app/commands.h"
#include "dialogs/dialogs.h"
#include "model/shape.h"

namespace app {

void run_link(App& a, plattform::gui::Context&, std::string_view) {
  if (a.selection.empty()) return;
  const model::Shape* shape = nullptr;
  for (const model::Shape& s : a.current_slide().shapes) model::find_shape(s, a.selection.front(), shape);
  if (shape == nullptr) return;
  a.dialog = dialogs::Link{.address = shape->link.value_or(""), .shape = shape->id};
}

bool has_selection_for_link(const App& a) { return !a.selection.empty(); }

void run_command_search(App& a, plattform::gui::Context&, std::string_view) { a.dialog = dialogs::CommandQuery{}; }

}  // namespace app
