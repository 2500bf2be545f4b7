// The inspector: the side panel with the settings of the selected table, cells, chart or text.
// Pages change the workbook only through App::style, App::run or one Doc::change each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cellaro/doc/doc.h"
#include "inspector/state.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/value.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "theme/theme.h"

namespace inspector {

// [SECTION] Panel and pages

// What the panel shows besides its own state.
struct Shown {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  bool canvas = false;  // the central area shows the canvas
};

// What the user asked of the panel, for the window to do in order.
namespace ask {
struct Run {  // a command of the table
  std::string_view id;
};
struct Style {  // a style change of the selection, one undo step
  cellaro::kern::Workbook::Change change;
};
struct Change {  // one Doc::change
  cellaro::doc::Action action;
};
struct Write {  // a record edit while its field is typed into: straight into the workbook
  cellaro::doc::Action action;
};
struct Checkpoint {  // typing into a field ended: the undo step of the whole edit
  cellaro::doc::UndoEntry before;
};
}  // namespace ask
using Ask = std::variant<ask::Run, ask::Style, ask::Change, ask::Write, ask::Checkpoint>;
using Asked = std::vector<Ask>;

// A page being drawn: what it shows, the panel's state and what it asks.
struct Page {
  plattform::gui::Context& ctx;
  const Shown& shown;
  State& state;
  Asked& asked;
  const cellaro::doc::Doc& doc;

  void run(std::string_view id) { asked.push_back(ask::Run{id}); }
  void style(cellaro::kern::Workbook::Change change) { asked.push_back(ask::Style{std::move(change)}); }
  void change(cellaro::doc::Action action) { asked.push_back(ask::Change{std::move(action)}); }
};

Asked show(plattform::gui::Context& ctx, const Shown& shown, State& state, plattform::gui::Rect area);
// The undo step of typing that ended while the panel was not drawn (the panel was hidden
// mid-edit); safe to ask every frame.
std::optional<ask::Checkpoint> settle(const cellaro::doc::Doc& doc, State& state);

// The three pages of the cells, drawn inside the panel's scroll area.
void table(Page& page, const look::Palette& palette);
void cell(Page& page, const look::Palette& palette);
void text(Page& page, const look::Palette& palette);
// The pages of a selected chart and text box (index into the current sheet's lists).
void chart(Page& page, const look::Palette& palette, std::size_t index);
void text_box(Page& page, const look::Palette& palette, std::size_t index);

// [SECTION] Controls

void heading(std::string_view text);
void section(std::string_view text, const look::Palette& palette);
// Label … − value +; the new value after a click, else none.
std::optional<std::uint32_t> stepper(std::string_view label, std::uint32_t value, std::uint32_t min,
                                     std::uint32_t max);
// The eight chart kinds as a wrapping row of choices; true when `kind` changed.
bool chart_kind(cellaro::kern::ChartKind& kind, const look::Palette& palette);

// What the swatches did: keep the colour, clear it, or set it.
struct Swatch {
  enum class Kind : std::uint8_t { Keep, Clear, Set };
  Kind kind = Kind::Keep;
  cellaro::kern::Rgb color{};
};
inline constexpr std::array<cellaro::kern::Rgb, 12> SWATCHES{{{29, 29, 31},
                                                     {110, 110, 115},
                                                     {192, 69, 62},
                                                     {196, 114, 26},
                                                     {201, 154, 0},
                                                     {47, 122, 79},
                                                     {42, 140, 140},
                                                     {42, 95, 158},
                                                     {142, 75, 142},
                                                     {249, 231, 229},
                                                     {230, 242, 234},
                                                     {230, 238, 248}}};
Swatch swatches(std::optional<cellaro::kern::Rgb> current, std::string_view clear_text, const look::Palette& palette);

// The gridlines checkbox (nothing in the canvas view); a click runs "view.gridlines".
void grid_toggle(Page& page);

// A small drawn picture of a chart kind, until the program's icon set takes over.
void glyph(plattform::gui::Painter& p, plattform::gui::Rect r, cellaro::kern::ChartKind kind, theme::Color color);

// [SECTION] Number formats

// Label keys of the nine kinds of numfmt::kind, translated with the context "format".
inline constexpr std::array<std::string_view, 9> KIND_LABELS{
    "Automatic", "Number", "Currency", "Percentage", "Date", "Time", "Date & Time", "Scientific", "Text"};
// The codes offered for dates, in the list's order.
inline constexpr std::array<std::string_view, 6> DATE_STYLES{
    "DD.MM.YYYY", "DD.MM.YY", "D. MMM YYYY", "D. MMMM YYYY", "DDDD, D. MMMM YYYY", "MMMM YYYY"};

// The code of a kind with that many decimals; none for the general format.
std::optional<std::string> code_for(std::uint8_t kind, std::uint32_t decimals, bool thousands);
// The cell's code with `decimals` places (what "more/fewer decimals" apply); a general cell
// holding a number counts the places it shows now.
std::optional<std::string> with_decimals(std::optional<std::string_view> code, std::int64_t decimals,
                                         const cellaro::kern::Value& value);

// [SECTION] Table styles

struct TableLook {
  std::string_view name;
  std::optional<cellaro::kern::Rgb> header, band;
  cellaro::kern::Rgb line;
};
// Style 0 to 5 in the light or dark palette.
TableLook table_look(std::uint8_t style, bool dark);

}  // namespace inspector
