// The window's bands around the sheet: title band with toolbar, sheet tabs, formula bar,
// notice band and status bar. The drawing entry points take the band's area; the logic
// beside them runs without a window, so tests and other modules can call it.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "command/command.h"
#include "cellaro/doc/doc.h"
#include "editor/edit.h"
#include "icons/icons.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "theme/theme.h"

namespace chrome {

using plattform::gui::Context;
using plattform::gui::Rect;

// A notice of the band above the sheet.
struct Notice {
  std::string text;
  std::vector<std::string> features;  // for the tooltip; empty but for the features notice
};

// [SECTION] Drawing entry points, called by the window's frame

// The title band's height and the left inset of the toolbar, computed once per process.
// An unsigned decimal number: optional "+", digits only, within 64 bits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);

std::pair<float, float> title_band();
// What the title band shows; `owner` is the window, for placed().
struct TitleBand {
  const cellaro::doc::Doc& doc;
  const command::Statuses& states;  // the view mode and the side panel
  float zoom = 1.0f;
  theme::Look look = theme::Look::System;
  const void* owner = nullptr;
  bool account = false;  // room for the account button at the right end
  float assistant = 0;   // width of the assistant's button left of it; 0: none
};
// What the user asked of the title band in a frame: a command, a zoom, a hit of the command
// search; `focus_taken` when the search field took the focus it was given.
struct TitleAsked {
  std::optional<std::string> command{};
  std::optional<float> zoom{};
  std::optional<std::string> hit{};
  bool focus_taken = false;
  std::optional<Rect> account{};  // where the account button goes
  std::optional<Rect> assistant{};  // where the assistant's button goes
};
// The title band with the toolbar row; `search` is the window's search text.
TitleAsked toolbar(Context& ctx, const TitleBand& band, std::string& search, bool focus_search, Rect area);
// The sheet tabs strip: the document, the look, and `owner` (the window, for placed()).
struct TabStrip {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  const void* owner = nullptr;
};
// The in-place rename of a tab: the sheet's index and the typed name (none: not yet shown).
using Rename = std::optional<std::pair<std::size_t, std::optional<std::string>>>;
// What the user asked of the sheet tabs; the window does these in the order given.
namespace tab_ask {
struct Add {};                              // a new sheet after the current one
struct Duplicate {};                        // a copy of the current sheet
struct Delete {};                           // the current sheet, after asking
struct Move { std::size_t from = 0, to = 0; };  // a dragged tab; `to` is within the sheets
struct Click { std::size_t index = 0; };    // a click on a tab
struct Show { std::size_t index = 0; };     // the tab's menu makes its sheet current
struct StartRename { std::size_t index = 0; };
struct EndRename { bool cancelled = false; };
}  // namespace tab_ask
using TabAsk = std::variant<tab_ask::Add, tab_ask::Duplicate, tab_ask::Delete, tab_ask::Move, tab_ask::Click,
                            tab_ask::Show, tab_ask::StartRename, tab_ask::EndRename>;
// The strip; `rename` is the window's rename in progress, whose typed text it keeps.
std::vector<TabAsk> tabs(const TabStrip& strip, Rename& rename, Rect area);
// The formula bar: the name box, and the frame of the formula field that the window fills
// with the cell editor's bar. What was typed into the name box and confirmed, if anything.
struct FormulaBar {
  Rect field{};
  std::optional<std::string> go_to{};
};
FormulaBar formula_bar(const cellaro::doc::Sel& sel, theme::Look look, const void* owner, bool focus_name_box, Rect area);
// The band height of a notice's text wrapped to the window's width.
float notice_height(std::string_view text);
// The notice band; true when its close button was clicked.
bool notice(const Notice& shown, theme::Look look, Rect area);
// The status bar: `left` (status_left), the selection's statistics on the right.
void status(const cellaro::doc::Doc& d, std::string_view left, theme::Look look, Rect area);
// One tab of the strip at the cursor; the strip calls it for every sheet in order. The width
// it took.
float tab(Context& ctx, const TabStrip& strip, Rename& rename, std::size_t index, const look::Palette& p,
          std::vector<TabAsk>& asked);

// Parts of the title band that other bands and menus reuse. `tool` is a 30 by 24 tool
// button with an icon number; true when clicked (on the press for buttons that open a menu).
bool tool(const char* id, icons::Icon icon, std::string_view tooltip, bool selected, const look::Palette& p,
          bool on_press = false);
void segmented(const TitleBand& band, const look::Palette& p, TitleAsked& asked);
void zoom_menu(const TitleBand& band, TitleAsked& asked);
void chart_menu(TitleAsked& asked);

// Where a control was drawn in the window's last frame (`owner`: the window's App): "title",
// "search", "sheet-add", "name-box", "formula-field", "zoom", a tool ("tool-chart", ...) or
// "tab:" and a sheet index. Noted in the registry of drawn items under the window's own path.
std::optional<Rect> placed(const void* owner, std::string_view what);
void place(const void* owner, std::string what, Rect r);
// The registry path a control of the window is noted under.
std::string placed_path(const void* owner, std::string_view what);

// [SECTION] Title band

// The band metrics from the text of the system's version file (none: unreadable).
std::pair<float, float> band_metrics(std::optional<std::string_view> version_file);
// "110 %": the zoom factor in whole percent, halves away from zero.
std::string zoom_label(float zoom);
inline constexpr std::array<float, 6> ZOOM_CHOICES{0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f};

// [SECTION] Sheet tabs

// Where a dragged tab goes: the pointer's offset from the tab centre in tab widths, rounded
// halves away from zero; none when it stays. A move also needs the pointer to stay where the
// moved tab would not move straight back: left of the left neighbour's left edge plus the
// tab's width, or right of the right neighbour's right edge less it. Without that a tab
// beside a wider one swaps back and forth every frame, each time an undo step.
std::optional<std::size_t> drag_target(std::size_t index, std::size_t count, float pointer_x, float centre_x,
                                       float width,
                                       float left_edge = -std::numeric_limits<float>::infinity(),
                                       float right_edge = std::numeric_limits<float>::infinity());
// Whether the open edit is a formula that is taking a reference by pointing.
bool pointing(const editor::Edit& edit);

// [SECTION] Name box

// Selects what the name box text names: an A1 cell or range of the current sheet, a
// sheet-qualified range ("Blatt2!A1:C3", "'Umsatz 2025'!B7"), or a defined name (its first
// reference, switching sheets when it names one). False, changing nothing, otherwise.
bool go_to(cellaro::doc::Doc& d, std::string_view text);
// The address the name box shows: the selection in A1 form.
std::string selection_address(const cellaro::doc::Sel& sel);

// [SECTION] Status bar

// The statistics of the selection; c counts values that are not empty, k numbers.
struct Stats {
  std::size_t count = 0;
  std::size_t numbers = 0;
  double sum = 0;
  double min = 0;
  double max = 0;
  bool has_min_max = false;  // some number was not NaN
  bool collected = false;    // false: the selection was too large to look at
};
inline constexpr std::uint64_t CLIP_CELLS = 200'000;   // from here clipped to the used range
inline constexpr std::uint64_t SPARSE_CELLS = 4'096;   // beyond: only stored cells are visited
inline constexpr std::uint64_t MAX_CELLS = 400'000;    // beyond: nothing is collected

// The area the statistics look at: the selection, cut to the used range when large.
cellaro::kern::Area stats_area(const cellaro::kern::Sheet& sheet, cellaro::kern::Area selected);
Stats collect(const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet, cellaro::kern::Area area);
// The right-hand text of the status bar, empty when nothing is to be shown.
std::string status_right(const cellaro::doc::Doc& doc);
// The left-hand text: the sheet's name in the canvas view, else the selection's address.
std::string status_left(const cellaro::doc::Doc& d, bool canvas);

// [SECTION] Notice band

// The notice to show: the window's one-off `message`, else the document's, unless `closed`.
std::optional<Notice> choose_notice(const cellaro::doc::Doc& d, const std::optional<std::string>& message, bool closed);
// The band height for a notice of `lines` wrapped lines: 30, 44 or 60.
float notice_height_for(int lines);

}  // namespace chrome
