// A chart's data as a grid being edited: one column per series with its name in the header
// row, one row per category with its name in the first column, every value a cell as typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/shape.h"
#include "plattform/lang.h"
#include "plattform/result.h"

namespace dialogs {

// What "Add Row", "Add Column" and a paste may grow the grid to; a chart read from a file may
// be larger and is edited as it is.
inline constexpr std::size_t MAX_GRID_ROWS = 1000;
inline constexpr std::size_t MAX_GRID_COLUMNS = 100;

// A place in the grid: row 0 holds the series' names, column 0 the categories' names; the
// corner (0, 0) holds nothing.
struct GridCell {
  std::size_t row = 0;
  std::size_t column = 0;
  bool operator==(const GridCell&) const = default;
};

struct ChartGrid {
  std::vector<std::string> categories;               // the row heads, from row 1
  std::vector<std::string> names;                    // the column heads, from column 1
  std::vector<std::optional<slidora::model::Color>> colours;  // each series' colour, kept with its column
  std::vector<std::vector<std::string>> values;      // values[row - 1][column - 1]
  GridCell cursor{};                                 // the cell being edited
  std::optional<plattform::Error> refused{};         // why the last paste was left out
  bool operator==(const ChartGrid&) const = default;
};

// The grid of a chart's data, its numbers written as `lang` writes them; as many rows as the
// longer of the categories and the longest series. The cursor on the first value, or the
// first cell there is.
ChartGrid grid_of(const slidora::model::Chart& chart, plattform::Lang lang);

// Rows and columns, the header row and the head column included.
std::size_t rows(const ChartGrid& g);
std::size_t columns(const ChartGrid& g);
// Whether the cell exists and is not the corner.
bool editable(const ChartGrid& g, GridCell c);
// The cell's text; empty for the corner and for cells outside the grid.
std::string_view text_at(const ChartGrid& g, GridCell c);
// Sets an editable cell's text; anything else is left alone.
void set_text(ChartGrid& g, GridCell c, std::string text);

// The cursor's moves: Tab and Shift+Tab run along the rows and on to the next or previous
// one, Enter and the arrow keys go one cell that way. None leaves the grid or lands on the
// corner; a move that cannot be made leaves the cursor where it is.
enum class Move { next, previous, down, up, left, right };
void move(ChartGrid& g, Move m);

// An empty row below the cursor's row, an empty column right of the cursor's column (the
// first ones when the cursor is in the header row or the head column); the cursor goes to the
// new row's head or the new column's name. False, and nothing changed, at the limit.
bool add_row(ChartGrid& g);
bool add_column(ChartGrid& g);
// The cursor's row or column goes, with its values; the cursor stays on the same place, or
// the last one left. False, and nothing changed, when the cursor is in the header row (or
// the head column).
bool can_remove_row(const ChartGrid& g);
bool can_remove_column(const ChartGrid& g);
bool remove_row(ChartGrid& g);
bool remove_column(ChartGrid& g);

// Tab-separated text pasted at the cursor. Text whose first line begins with a tab is the
// chart's data in its text form (categories across, a series per line) and replaces the
// whole grid, series keeping their colours by position; any other text fills the cells from
// the cursor, a line per row and a tab between cells, growing the grid where it reaches
// beyond. Text that would grow it past the limits is left out and said so in `refused`.
void paste(ChartGrid& g, std::string_view text);

// A value typed in `lang`: the language's decimal separator, its group separator only
// between groups of three digits before it, blanks dropped. None for anything else, and for
// a number too large to hold.
std::optional<double> cell_number(std::string_view text, plattform::Lang lang);

// The first value cell (row by row) that is not blank and no number, as a failure that names
// its row, its column and its text; none when every value reads.
std::optional<plattform::Error> first_problem(const ChartGrid& g, plattform::Lang lang);

// The catalogue keys of what the grid tells the user.
inline constexpr std::string_view NOT_A_NUMBER = "Row {}, column {}: “{}” is not a number.";
inline constexpr std::string_view TOO_LARGE_PASTE = "Only {} rows and {} columns fit; the pasted data was left out.";

// `chart` with its categories and series as the grid holds them: the row heads (blank ones
// at the end left out), one series per column with its name, its colour and the numbers of
// its cells (blank cells at the end left out, blank cells before a number read as 0). Its
// kind, title and flags stay. The first problem fails it and the chart is not made.
plattform::Result<slidora::model::Chart> applied(const ChartGrid& g, slidora::model::Chart chart, plattform::Lang lang);

}  // namespace dialogs
