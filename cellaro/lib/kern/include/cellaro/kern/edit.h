// How one insertion or deletion of rows or columns moves indices, spans and anchors
// along its axis; the workbook's shift applies these rules to every part of a sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "cellaro/kern/addr.h"

namespace cellaro::kern::edit {

// `by` > 0 inserts `by` lines before `first`; `by` < 0 deletes -`by` lines from `first`.
// Counts beyond the axis length act like the axis length.
class Shift {
 public:
  Shift(bool rows, std::uint32_t first, std::int64_t by) noexcept;

  bool rows() const noexcept { return rows_; }
  std::uint32_t first() const noexcept { return first_; }
  std::int64_t by() const noexcept { return by_; }      // clamped to the axis length
  std::int64_t limit() const noexcept { return limit_; }  // lines on the axis

  // Index rule: where index p goes; none when it is deleted or pushed past the end.
  std::optional<std::uint32_t> index(std::uint32_t p) const noexcept;
  // Anchor rule: the index rule, with `first` where it would drop p.
  std::uint32_t anchor(std::uint32_t p) const noexcept;
  // Span rule: the new first and last index; none when the whole span was deleted.
  // Insertions clamp to the last index instead of dropping.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> span(std::uint32_t s,
                                                              std::uint32_t e) const noexcept;
  // The span rule on the area's extent along the axis; the other axis stays.
  std::optional<Area> area(const Area& a) const noexcept;
  // The index rule on the coordinate along the axis.
  std::optional<Pos> pos(Pos p) const noexcept;

 private:
  bool rows_;
  std::uint32_t first_;
  std::int64_t by_;
  std::int64_t limit_;
};

}  // namespace cellaro::kern::edit

// ---------------------------------------------------------------------------------------
// Cell edits: entering, clearing, sorting, copy and paste, fill and series. They are free
// functions over the workbook; each takes a sheet index the caller keeps valid (a stale
// index changes nothing). Edits that read computed values take the Calc of the last
// recalculation.
// ---------------------------------------------------------------------------------------

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/model.h"

namespace cellaro::kern {
struct Calc;
}

namespace cellaro::kern::edit {

// ---- Entering, clearing, sorting ----

// Typed text into one cell, recognised as typed input; an implied number format replaces
// the cell's own only when that is none or of another kind. Fails, changing nothing, with
// the parser's message for a formula that does not parse.
plattform::Result<void> enter(Workbook& wb, std::size_t sheet, std::uint32_t row,
                                      std::uint32_t col, std::string_view text,
                                      std::int32_t default_year);

// Empties the inputs, the styles or both of the stored cells in the area.
void clear(Workbook& wb, std::size_t sheet, const Area& area, bool inputs, bool styles);

// Reorders the area's rows (below the header row, with `header`) by the computed values of
// the key column, which may lie outside the area; empty keys last in both directions, equal
// keys in their old order. Formulas of moved rows are moved with them.
void sort(Workbook& wb, std::size_t sheet, const Area& area, std::uint32_t key_col,
          bool ascending, bool header, const Calc& calc);

// ---- Copy and paste ----

struct ClipCell {
  std::uint32_t row = 0;  // offsets from the copied area's first row and column
  std::uint32_t col = 0;
  Cell cell{};
};

// A copied area: its stored cells, what it showed as tab-separated text, where it lay.
// The source sheet's index is kept by the caller beside the record.
struct Clip {
  std::vector<ClipCell> cells;  // in the sheet's order
  std::string text;             // shown texts: tabs between fields, line feeds between rows
  Pos origin{};
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  bool cut = false;  // set by the caller for a cut
};

enum class PasteMode : std::uint8_t { All = 0, Values = 1, Formats = 2, Transpose = 3 };

Clip copy(const Workbook& wb, std::size_t sheet, const Area& area, const Calc& calc);

// Pastes the record into the target selection and returns the area written. A record
// that is not cut repeats over a selection that is a whole multiple of it. A cut empties
// its source and carries references along (modes All and Values); a cut pasted as formats
// only is taken as a copy, so no input is lost. Refused, changing nothing: a source index
// that names no sheet (the sheet was removed), and a cut whose block would reach past the
// last row or column.
plattform::Result<Area> paste(Workbook& wb, std::size_t sheet, const Area& target,
                                      Clip clip, PasteMode mode, const Calc& calc,
                                      std::size_t source_sheet);

using Rows = std::vector<std::vector<std::string>>;

// Tab-separated clipboard text as rows of fields; quoted fields may hold tabs, line breaks
// and doubled quotes. At least one row of one field.
Rows clipboard_rows(std::string_view text);

// Enters the fields as typed input from (row, col) on; a field that does not enter is
// stored as text. Returns the area that received fields.
Area paste_rows(Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                const Rows& rows, std::int32_t default_year);
Area paste_text(Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                std::string_view text, std::int32_t default_year);

// ---- Fill and series ----

// How one line of a fill continues its source cells.
struct Series {
  struct Step {  // numbers: base is the last source number
    double base = 0;
    double step = 0;
  };
  struct Text {  // one text ending in digits
    std::string prefix;
    std::int64_t number = 0;
  };
  struct List {  // a month or weekday name
    std::uint8_t list = 0;      // index into the fixed word lists
    std::uint8_t position = 0;  // entry of the last source text
  };
  std::variant<Step, Text, List> kind;

  // The series the source cells of one line start (in fill order, at least one), if any.
  static std::optional<Series> of(std::span<const Cell> cells);
  // The value of the k-th cell after the source (k > 0) or before it (k < 0); n source cells.
  Value next(std::int64_t k, std::size_t n) const;
};

// Extends the source into the destination (which contains it and reaches past it in one
// direction): series continue, other cells repeat, formulas move like copies.
void fill(Workbook& wb, std::size_t sheet, const Area& source, const Area& dest);

}  // namespace cellaro::kern::edit
