// The menu model of a window and the cell context menu.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/tree.h"
#include "menue/modell.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace menu {

// The window's menu model, with enabled and check states from the document.
menue::Bar bar(const app::App& app);
// Fills the context menu of a cell (inside an open popup).
void cell_menu(app::App& app, plattform::gui::Context& ctx);

// Whether a toggle command is on; none for ids that are no toggles. The menu strip and the
// ribbon both ask here.
std::optional<bool> on(const app::App& app, std::string_view id);

// One tree entry as a menu-bar entry: check marks (never for "format." ids), enabled states.
menue::Entry conv(const app::App& app, const E& entry);

// The rows of the cell context menu; an empty id is a separator.
std::span<const Command> cell_rows();

// The chart-kind entries inside an open menu; a click runs the kind's command and closes it.
void chart_entries(app::App& app, plattform::gui::Context& ctx);

// Every command id that the menus, the context menu, the ribbon with its popups and the
// command search hand to App::run (popup names and function hits excluded), once each.
std::vector<std::string> all_ids();

// Whether the engine has a worksheet function of this English name; the help table also
// lists a few that it has not.
bool implemented(std::string_view name);

}  // namespace menu
