// Workbook tools over computed values: the two texts of a cell, find and replace, goal
// seek, the auto filter, removing duplicate rows, text to columns and the overlays of
// conditional-format rules. Each takes a sheet index the caller keeps valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/rgb.h"

namespace cellaro::kern::tools {

// ---- The two texts of a cell, find and replace ----

// What the grid shows: the current value through the cell's number format.
std::string shown(const Workbook& wb, const Calc& calc, std::size_t sheet, std::uint32_t row,
                  std::uint32_t col);
// What the cell editor shows: the formula in the engine language's notation, or the value.
std::string typed(const Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col);

struct Hit {
  std::size_t sheet = 0;
  Pos pos{};
  friend bool operator==(const Hit&, const Hit&) = default;
};

// Every stored cell whose shown (or typed) text holds, or with `whole` equals, the search
// text; in sheet order, then reading order.
std::vector<Hit> find_all(const Workbook& wb, const Calc& calc, std::string_view search,
                          bool match_case, bool whole, bool typed_text);

// Replaces the search text in the typed text of each hit and enters the result as typed
// input; a result that does not enter leaves the cell alone. Returns the cells changed.
std::size_t replace(Workbook& wb, const std::vector<Hit>& hits, std::string_view search,
                    std::string_view replacement, bool match_case, std::int32_t default_year);

// ---- Goal seek ----

// The number the changing cell must hold for the formula cell to show `target`, found by
// the secant method on copies of the workbook; none when the search fails. Every
// recalculation runs on the evaluator's large-stack thread.
std::optional<double> goal_seek(const Workbook& wb, std::size_t sheet, Pos formula,
                                double target, Pos changing, Clock clock);

// ---- Filters, duplicates, text to columns ----

// Hides the data rows of the sheet's auto filter that a criterion lists; shows the others.
void apply_filter(Workbook& wb, const Calc& calc, std::size_t sheet);
// The distinct shown texts of one column of the filter's data rows, ordered ignoring case.
std::vector<std::string> filter_values(const Workbook& wb, const Calc& calc, std::size_t sheet,
                                       std::uint32_t col);
// Removes the rows of the area whose shown texts (ignoring case) repeat an earlier row and
// closes the gaps; returns the number of rows removed.
std::size_t remove_duplicates(Workbook& wb, const Calc& calc, std::size_t sheet, const Area& area,
                              bool header);
// The same, comparing only the `keys` columns (sheet columns; those outside the area are
// ignored); no keys compares whole rows.
std::size_t remove_duplicates(Workbook& wb, const Calc& calc, std::size_t sheet, const Area& area,
                              bool header, const std::vector<std::uint32_t>& keys);
// Splits the texts of the area's first column at the separator into the columns to the
// right, entering each piece as typed input. Refused, changing nothing, when a piece would
// land past the last column.
plattform::Result<void> text_to_columns(Workbook& wb, std::size_t sheet, const Area& area,
                                                char32_t separator, std::int32_t default_year);

// ---- Conditional-format overlays ----

// What the rules lay over one cell's style.
struct Overlay {
  std::optional<std::pair<float, Rgb>> bar{};  // share of the full length, colour
  std::optional<Rgb> fill{};
  std::optional<Rgb> color{};
  bool bold = false;
  friend bool operator==(const Overlay&, const Overlay&) = default;
};

struct PosHash {
  std::size_t operator()(const Pos& p) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{p.row} << 32) | p.col);
  }
};
using Overlays = std::unordered_map<Pos, Overlay, PosHash>;

// The overlays of the sheet's rules for the cells of the area to draw; only cells that
// some rule marks. Statistics cover each rule's whole area within the used area.
Overlays overlays(const Workbook& wb, const Calc& calc, std::size_t sheet, const Area& draw);

// Channel by channel a + (b - a) × t, rounded half away from zero, within 0..255.
Rgb mix(Rgb a, Rgb b, float t);

}  // namespace cellaro::kern::tools
