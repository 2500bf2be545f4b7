// The small menus of the window: the shape menu of the canvas, the slide menu of the
// navigator and the "Datei" menu of the tab row. Each is a list of rows built from the state
// it depends on; drawing a list into an open popup turns a click into queued command ids.
// The rows are plain values, so what a menu offers is tested without a window.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appkit/chord.h"
#include "appkit/command.h"

namespace slidora::model {
struct Deck;
}

namespace menus {

// One row of a menu: a label key (shown through slidora::i18n::t) and the command a click queues.
// A row without a label is a separator.
struct Row {
  std::string_view label;
  std::string command;
  bool enabled = true;
  std::string_view hint = {};  // tooltip key, shown whether enabled or not
  bool checked = false;        // drawn with a check mark
  std::string filled = {};     // shown in place of the translated label when set ("125 %")
  std::string keys = {};       // the shortcut, written at the row's right
  bool separator() const { return label.empty() && filled.empty(); }
};

// The shape menu for `selected` shapes on the current slide, `groups` of them groups: the edit
// rows always, then the layer, group, link and inspector rows, or the slide rows when nothing is
// selected.
std::vector<Row> shape_rows(std::size_t selected, std::size_t groups = 0);

// The window's rule for a command: whether the dispatcher runs it now (`Table::status`).
using StatusOf = std::function<appkit::Status(std::string_view command)>;
// The rows as a menu shows them: a row whose command the rule disables is greyed out too, so
// that no menu offers what the dispatcher refuses.
std::vector<Row> shown(std::vector<Row> rows, const StatusOf& status);

// The chord a command is run by, if any.
using ChordOf = std::function<std::optional<appkit::Chord>(std::string_view command)>;
// Writes each row's chord as its keys, in the words of the interface language.
void write_keys(std::vector<Row>& rows, const ChordOf& chord_of);

// The slide menu of a thumbnail; the hide row reads by whether that slide is hidden.
std::vector<Row> slide_rows(bool hidden);

// What the file menu's share row knows: whether sharing may start, and why (a key).
struct Share {
  bool offered = true;
  std::string_view hint;
};
// The fifteen rows of the "Datei" menu, in order.
std::vector<Row> file_rows(const Share& share);

// [SECTION] Drawing (inside a popup that is open this frame)
// Draws the rows as menu items at least `min_width` wide; a click on an enabled row appends
// its command to `out` and closes the popup. Each row is noted in the items registry by its
// label key. Returns the index of the row clicked.
std::optional<std::size_t> draw_rows(std::span<const Row> rows, float min_width, std::vector<std::string>& out);

// The shape menu as a popup named "shape-menu": `open` opens it at the pointer this frame.
void shape_menu(bool open, std::size_t selected, std::size_t groups, const ChordOf& chord_of, const StatusOf& status,
                std::vector<std::string>& out);

// The slide menu of slide `slide`, opened at the pointer when `open_for` names it. A click
// queues the go-to of that slide first, so the row acts on the slide that was clicked.
struct SlideMenu {
  std::size_t slide = 0;  // the slide the open menu is for
};
// What a click on `row` of the menu of slide `slide` queues: the go-to of that slide, the row.
std::vector<std::string> slide_commands(std::size_t slide, const Row& row);
void slide_menu(SlideMenu& state, std::optional<std::size_t> open_for, const slidora::model::Deck& deck, const StatusOf& status,
                std::vector<std::string>& out);

// The menu of a section header in the navigator: rename, remove, remove with its slides.
struct SectionMenu {
  std::size_t section = 0;  // the section the open menu is for
};
std::vector<Row> section_rows(std::size_t section);
void section_menu(SectionMenu& state, std::optional<std::size_t> open_for, std::vector<std::string>& out);

// The "Datei" menu as the popup "file-menu", opened when `open`; the command chosen, if any.
std::optional<std::string> file_menu(bool open, const Share& share);

// Minimum widths of the menus.
inline constexpr float SHAPE_MENU_WIDTH = 210;
inline constexpr float SLIDE_MENU_WIDTH = 190;
inline constexpr float SECTION_MENU_WIDTH = 230;
inline constexpr float FILE_MENU_WIDTH = 220;

}  // namespace menus
