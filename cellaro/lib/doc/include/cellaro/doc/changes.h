// The catalogue of edits the program hands to Doc::change. Each function returns the
// action; the caller runs it with doc.change(act::merge()). "Sheet" is the current sheet
// unless an argument names one; counts go back through the caller's variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/doc/doc.h"
#include "cellaro/kern/edit.h"

namespace cellaro::doc::act {

using cellaro::kern::BorderLine;
using cellaro::kern::Chart;
using cellaro::kern::ChartKind;
using cellaro::kern::Formula;
using cellaro::kern::Rule;
using cellaro::kern::Style;
using cellaro::kern::Table;
using cellaro::kern::TextBox;
using cellaro::kern::Validation;

// Selections of this many cells or more are cut to the sheet's used area first.
inline constexpr std::uint64_t BIG_SELECTION = 200'000;
// The selection as the style edits receive it: corners in order, a big one limited to the
// used area (to its top-left cell when nothing remains).
Area limited(const cellaro::kern::Sheet& sheet, Area area);

// [SECTION] A. Styles over the selection
Action style(std::vector<Area> areas, cellaro::kern::Workbook::Change change);
Action paint(std::vector<Area> areas, Style copied);  // format painter: whole styles

// [SECTION] B. Cell content
Action replace_book(Workbook prepared);
Action choose(Pos cell, std::string text, std::int32_t year);
Action goal_seek(Pos cell, double number);
Action clear_contents(Area area);
Action clear_all(Area area);
// fill down or right from the source into the target, which holds it and reaches past
// it in one direction.
Action fill(Area source, Area target);
// the same for the fill handle; the target becomes the selection.
Action fill_drag(Area source, Area target);
// What a paste brings: the copy a Cellaro window made, while the system clipboard still
// holds it, or else the clipboard's text.
struct Pasted {
  std::optional<cellaro::kern::edit::Clip> clip{};
  std::size_t clip_sheet = 0;  // the sheet the copy came from
  std::string text{};
  cellaro::kern::edit::PasteMode mode = cellaro::kern::edit::PasteMode::All;
};
// pastes at the target (the cursor's cell, or a selection a copy repeats over); the
// pasted area becomes the selection. A refused paste changes nothing and leaves its
// message in `refused` when given.
Action paste(Area target, Pasted what, std::int32_t year, std::string* refused = nullptr);
// replaces the search text in the typed texts of the areas' cells, each cell once;
// the number of cells changed goes to `replaced` when given. An empty search replaces
// nothing.
Action replace(std::vector<Area> areas, std::string search, std::string replacement,
               bool match_case, std::int32_t year, std::size_t* replaced = nullptr);
// splits the texts of the area's first column into the columns to its right. A split
// that would run past the last column changes nothing; its message goes to `refused`.
Action text_to_columns(Area area, char32_t separator, std::int32_t year,
                       std::string* refused = nullptr);
// removes the rows of the area (below its first row with `header`) whose shown texts
// in the chosen columns repeat an earlier row's, ignoring case; the rows below close up.
// No chosen column inside the area compares whole rows. The count goes to `removed`.
Action remove_duplicates(Area area, std::vector<std::uint32_t> columns, bool header,
                         std::size_t* removed = nullptr);

// [SECTION] C. Rows, columns and sheets
inline constexpr std::uint32_t MAX_INSERT_ROWS = 1000;
inline constexpr std::uint32_t MAX_INSERT_COLS = 100;
inline constexpr std::uint32_t MAX_HIDE = 10'001;
inline constexpr std::uint32_t MAX_WIDTHS = 201;
Action insert_rows(Area sel, bool below);
Action insert_cols(Area sel, bool right);
Action delete_rows(Area sel, std::uint32_t cursor_col);
Action delete_cols(Area sel, std::uint32_t cursor_row);
// word "loeschen", "einfuegen", "ausblenden", anything else shows again.
Action rows_cols_tool(std::size_t sheet, bool rows, std::uint32_t start, std::uint32_t end,
                      std::string word);
Action hide(bool rows, std::uint32_t first, std::uint32_t last, bool hidden);
Action column_width(std::uint32_t col, float width);
// width as the assistant passed it ("spaltenbreite"); not a positive number: no width.
Action format_tool(std::size_t sheet, Area area, cellaro::kern::Workbook::Change change,
                   std::optional<std::string> width);
Action add_sheet();
Action duplicate_sheet();
Action delete_sheet();
Action move_sheet(std::size_t from, std::size_t to);
Action sheet_tool(std::optional<std::string> name);
Action freeze_toggle(Pos cursor);
Action freeze(std::uint32_t rows, std::uint32_t cols);
Action freeze_tool(std::size_t sheet, std::uint32_t rows, std::uint32_t cols);
Action gridlines();
Action merge(Area sel);

// [SECTION] D. Sorting and filters
// The rows a sort command reorders for the selection: the table under the cursor without
// its footer rows, else around a single cell the filled block (with header), else the
// selection. None when there is no row to move.
struct SortRows {
  Area area{};
  bool header = false;
  friend bool operator==(const SortRows&, const SortRows&) = default;
};
std::optional<SortRows> sort_rows(const cellaro::kern::Sheet& sheet, Sel sel);
// The filled cells connected to the cell, diagonals included, as their bounding block.
Area filled_block(const cellaro::kern::Sheet& sheet, Pos cell);
// the sort rows of the selection by the cursor's column.
Action sort(Sel sel, bool ascending, Calc calc);
// the filter's area with its header row; `column` counts from the filter's first.
Action sort_filter(std::uint32_t column, bool ascending, Calc calc);
// ascending unless `order` is "absteigend"; `column` is the sheet's column.
Action sort_tool(std::size_t sheet, Area area, std::uint32_t column, std::string order,
                 bool header, Calc calc);
Action filter_toggle(Area area, Calc calc);
Action filter_clear(Calc calc);
Action filter_choose(std::uint32_t column, std::vector<cellaro::kern::Text> chosen, Calc calc);
Action filter_tool(std::size_t sheet, bool on, std::optional<Area> area);

// [SECTION] E. Tables, charts and text boxes
Action insert_table(Area sel);
Action table_tool(std::size_t sheet, Area area, std::uint8_t style, std::uint32_t footer_rows,
                  std::optional<std::string> name);
Action delete_table(std::size_t index);
// A table of the sheet; an index past its tables is a block the view shows, which becomes a
// table of its own (the other blocks stay in the view).
Action edit_table(std::size_t index, Table edited);
// Makes a block the view shows a table of the sheet, under a name no table has; returns its
// index among the sheet's tables.
std::size_t adopt_block(cellaro::kern::Workbook& book, std::size_t sheet, Table block);
Action add_chart(ChartKind kind, Area data);
Action chart_tool(std::size_t sheet, ChartKind kind, Area data, std::string title);
Action edit_chart(std::size_t index, Chart edited);
Action add_text_box(float y);
Action edit_text_box(std::size_t index, TextBox edited);
Action delete_object(Picked picked);

// [SECTION] F. Rules, validations, names, notes and links
Action add_rule(Rule rule);
Action clear_rules(Area area);
Action rule_tool(std::size_t sheet, std::string word, Rule rule);
Action validate(Area area, Validation v);
Action list_tool(std::size_t sheet, Area area, std::vector<cellaro::kern::Text> values);
Action define_name(std::string name, Formula formula);
Action delete_name(std::string name);
Action note(std::size_t sheet, Pos cell, std::string text);
Action link(Pos cell, std::string address);

// [SECTION] G. Borders
// "all", "outside", "bottom"; any other word clears the four edges.
Action borders(Area area, std::string word, BorderLine line);
Action border_preset(Area area, std::size_t preset, BorderLine line);        // all, outside, bottom, none

}  // namespace cellaro::doc::act
