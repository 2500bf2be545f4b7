// The ribbon band: tabs of command groups under the title band.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "ribbon/fit.h"
#include "ribbon/tables.h"

namespace app {
struct App;
}

namespace ribbon {

void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

// The items of one group in two rows, the first ceil(m/2) items above. `in_menu` when drawn
// inside the popup of a collapsed group: popup items then open to the side.
void rows(app::App& app, plattform::gui::Context& ctx, std::span<const Item> items, bool in_menu);

// A button that opens the popup `name` below itself (to the side inside a menu).
void button(app::App& app, plattform::gui::Context& ctx, std::string_view label, std::string_view name,
            bool in_menu);
// A plain menu entry: runs `id` and closes the innermost popup around it.
void item(app::App& app, plattform::gui::Context& ctx, const char* id, std::string_view label);
// The content of popup `name`, drawn inside the open popup.
void popup(app::App& app, plattform::gui::Context& ctx, std::string_view name);

// An item's label in the interface language ("Einfügen" as the paste action, "Löschen" as
// clearing).
std::string_view label(const Item& item);
// The width of a text at 11.5 points in the standard family; tests pass their own.
using Measure = std::function<float(std::string_view)>;
// The label width the fitting counts for an item: its text and its picture.
float label_width(const Item& item, const Measure& measure);
// The widths of a tab's groups, expanded and collapsed, with titles in the "group" context.
std::vector<GroupSize> sizes(const Tab& tab, float pad, const Measure& measure);

}  // namespace ribbon
