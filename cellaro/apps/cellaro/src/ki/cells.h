// What the assistant reads of the workbook and how it writes cells: the context text, the
// listing of an area and typed input into a copy of the workbook. German throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cellaro/doc/doc.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "ki/tools.h"
#include "plattform/result.h"

namespace ki {

// The advice that closes every context text.
inline constexpr std::string_view ADVICE =
    "Formeln deutsch eingeben (SUMME, WENN, SVERWEIS, ;, Dezimalkomma). Lies Bereiche, bevor du sie änderst.";

// The workbook as the service sees it: title, current sheet, selection and view, one line per
// sheet with its used area, tables and chart count, then the advice.
std::string context(const cellaro::doc::Doc& d, bool canvas);

// At most this many columns, and about this many cells, of one reading.
inline constexpr std::uint32_t READ_COLS = 61;
inline constexpr std::uint32_t READ_CELLS = 2000;
// "B9: 42  (=SUMME(B2:B8))" per filled cell of the bounded area, or "Der Bereich ist leer.".
std::string read_area(const cellaro::kern::Workbook& wb, const cellaro::kern::Calc& calc, std::size_t sheet, cellaro::kern::Area area);

// One cell of `wb` (the caller's copy) set from a JSON value: a string (and an array or
// object as its compact text) is typed, a number, true, false or null is stored as it is.
// Only typed text can fail, with the reader's message.
plattform::Result<void> write_cell(cellaro::kern::Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                                   const Json& value, std::int32_t year);

// The cells of a "zellen_schreiben" call written into a copy of the workbook, with the
// number of entries; or the German message of the first entry that failed.
struct Written {
  cellaro::kern::Workbook book;
  std::size_t count = 0;
};
plattform::Result<Written> write_cells(const cellaro::kern::Workbook& wb, std::size_t sheet, const Json& args,
                                       std::int32_t year);

}  // namespace ki
