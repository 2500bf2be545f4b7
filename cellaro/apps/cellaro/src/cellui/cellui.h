// What sits on top of cells: the list arrow and its choices, the filter arrows and their
// popup, note tips, link tips and opening links.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellui/popup.h"
#include "doc/doc.h"
#include "paint/cells.h"
#include "plattform/gui/context.h"
#include "plattform/gui/services.h"

namespace app {
struct App;
}

namespace cellui {

// Draws and runs the arrows, tips and the open popup for this frame.
void show(app::App& app, plattform::gui::Context& ctx, const paint::RectOf& rect_of, plattform::gui::Rect clip);

// The choices of the list validation at the cell of the shown sheet; empty without one.
std::vector<std::string> list_items(const doc::Doc& doc, std::uint32_t row, std::uint32_t col);
// Whether typed text may go into the cell: no list, only blanks, or one of the choices.
bool allowed(const doc::Doc& doc, std::uint32_t row, std::uint32_t col, std::string_view text);

// The 16-point arrow button at the right of a cell; true when clicked.
bool arrow_button(plattform::gui::Context& ctx, plattform::gui::Rect cell, bool active, const char* id);

// ---- Links ----

// The address a link opens: as written with "://" or "mailto:", else behind "https://".
std::string link_address(std::string_view link);
// Whether the address may be handed to the desktop: web pages and mail only. A workbook
// from a stranger must not start local files, scripts or other programs.
bool safe_address(std::string_view address);
// Follows a link: "#Sheet!A1" jumps inside the workbook; a web or mail address opens
// through the launcher; anything else is refused with a message.
void open_link(app::App& app, std::string_view link);

// The launcher for links; the desktop's when none was set. Tests put a recorder here.
void set_launcher(std::shared_ptr<plattform::gui::Launcher> launcher);

}  // namespace cellui
