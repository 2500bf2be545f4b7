// The menu model of a window and the cell context menu.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/tree.h"
#include "menue/model.h"
#include "plattform/gui/context.h"

namespace menu {

// The window's menu model, with the enabled and check states the window reports.
menue::Bar bar(const command::Statuses& states);
// Fills the context menu of a cell (inside an open popup); the command chosen, if any.
std::optional<std::string_view> cell_menu();

// One tree entry as a menu-bar entry: check marks (never for "format." ids), enabled states.
menue::Entry conv(const command::Statuses& states, const E& entry);

// The rows of the cell context menu, each with the label the menu shows; an empty id is a
// separator.
std::span<const command::Entry> cell_rows();

// The chart-kind entries inside an open menu; a click closes it and gives the kind's command.
std::optional<std::string_view> chart_entries();

// Whether the engine has a worksheet function of this English name; the help table also
// lists a few that it has not.
bool implemented(std::string_view name);

}  // namespace menu
