// What sits on top of cells: the list arrow and its choices, the filter arrows and their
// popup, note tips, link tips and opening links.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cellui/popup.h"
#include "cellaro/doc/doc.h"
#include "paint/cells.h"
#include "cellaro/kern/text.h"
#include "plattform/gui/context.h"
#include "plattform/gui/services.h"
#include "theme/theme.h"

namespace cellui {

// What the arrows and tips show.
struct Shown {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  bool editing = false;  // a cell edit is open: no list arrow
};

// What the user asked of the cell popups in a frame; the window carries it out.
struct Choose {  // a choice of the list popup for the cell of the shown sheet
  cellaro::kern::Pos cell;
  std::string text;
};
struct Sort {  // sort the filter's area by an absolute column
  std::uint32_t col = 0;
  bool ascending = true;
};
struct FilterOut {  // hide the rows with these texts in an absolute column of the filter
  std::uint32_t col = 0;
  std::vector<cellaro::kern::Text> hidden;
};
struct Asked {
  std::optional<std::string> link{};  // a Ctrl+click on a link: follow it (first)
  std::variant<std::monostate, Choose, Sort, FilterOut> change{};
};

// Draws and runs the arrows, tips and the open popup (the window's `popup`) for this frame.
Asked show(plattform::gui::Context& ctx, const Shown& shown, std::optional<Popup>& popup,
           const paint::RectOf& rect_of, plattform::gui::Rect clip);

// The texts a list validation offers for a cell of the sheet (empty: no list).
std::vector<std::string> list_items(const cellaro::doc::Doc& doc, std::size_t sheet, cellaro::kern::Pos cell);
// Whether a typed text is allowed in the cell: no list, only blanks, or an item equal to
// the trimmed text ignoring ASCII case.
bool list_allows(const cellaro::doc::Doc& doc, std::size_t sheet, cellaro::kern::Pos cell, std::string_view text);

// The choices of the list validation at the cell of the shown sheet; empty without one.
std::vector<std::string> list_items(const cellaro::doc::Doc& doc, std::uint32_t row, std::uint32_t col);
// Whether typed text may go into the cell: no list, only blanks, or one of the choices.
bool allowed(const cellaro::doc::Doc& doc, std::uint32_t row, std::uint32_t col, std::string_view text);

// The 16-point arrow button at the right of a cell; true when clicked.
bool arrow_button(plattform::gui::Context& ctx, plattform::gui::Rect cell, bool active, const char* id);

// ---- Links ----

// The address a link opens: as written with "://" or "mailto:", else behind "https://".
std::string link_address(std::string_view link);
// Whether the address may be handed to the desktop: web pages and mail only. A workbook
// from a stranger must not start local files, scripts or other programs.
bool safe_address(std::string_view address);
// Where a link of the workbook leads: "#Sheet!A1" to a cell inside it (the sheet named,
// if there is one, and the cell, if the reference reads), anything else to an address.
struct Jump {
  std::optional<std::size_t> sheet;
  std::optional<cellaro::kern::Pos> cell;
};
std::variant<Jump, std::string> target(const cellaro::doc::Doc& doc, std::string_view link);
// Hands a web or mail address to the launcher.
tl::expected<void, plattform::gui::Error> launch(const std::string& address);

// The launcher for links; the desktop's when none was set. Tests put a recorder here.
void set_launcher(std::shared_ptr<plattform::gui::Launcher> launcher);

}  // namespace cellui
