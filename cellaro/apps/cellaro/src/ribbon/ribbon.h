// The ribbon band: tabs of command groups under the title band.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command/command.h"
#include "cellaro/kern/rgb.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "ribbon/fit.h"
#include "ribbon/tables.h"
#include "theme/theme.h"

namespace ribbon {

// What the user asked of the ribbon in a frame: a command, a fill or font colour for the
// selection (none: automatic), or a function for the cell input.
struct RunCommand {
  std::string id;
};
struct SetColour {
  bool fill = true;
  std::optional<cellaro::kern::Rgb> rgb{};
};
struct InsertFunction {
  std::string name;  // English
};
using Asked = std::variant<RunCommand, SetColour, InsertFunction>;

// What the ribbon draws with in one frame, and what was asked in it.
struct Frame {
  plattform::gui::Context& ui;
  const look::Palette& palette;
  const command::Statuses& states;
  std::optional<Asked> asked{};
};

// Draws the band; `tab` is the window's active tab. What the user asked, if anything. What it
// draws goes to the registry of drawn items under "ribbon/": "tab/<i>", "item/<id>",
// "group/<title>" (collapsed), "popup/<name>", and in open popups "entry/<id>",
// "swatch/<i>", "category/<i>".
std::optional<Asked> show(plattform::gui::Context& ctx, std::size_t& tab, theme::Look look,
                          const command::Statuses& states, plattform::gui::Rect area);

// The items of one group in two rows, the first ceil(m/2) items above. `in_menu` when drawn
// inside the popup of a collapsed group: popup items then open to the side.
void rows(Frame& f, std::span<const Item> items, bool in_menu);

// A button that opens the popup `name` below itself (to the side inside a menu).
void button(Frame& f, std::string_view label, std::string_view name, bool in_menu);
// A plain menu entry: asks for `id` and closes the innermost popup around it.
void item(Frame& f, const char* id, std::string_view label);
// The content of popup `name`, drawn inside the open popup.
void popup(Frame& f, std::string_view name);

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
