// Delimited text files: decoding their bytes, cutting them into fields, building a
// one-sheet workbook from them, and writing one sheet's shown values back as CSV.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "plattform/read_budget.h"
#include "plattform/result.h"

namespace cellaro::kern::csv {

// Rows of field texts; a row has one field more than delimiters outside quotes.
using Rows = std::vector<std::vector<std::string>>;

// The file's bytes as UTF-8 text: a leading UTF-8 byte-order mark dropped; bytes that are
// not valid UTF-8 read as windows-1252 throughout (its five holes become U+FFFD).
std::string decode(std::string_view bytes);

// Whether the bytes can be a text file at all: no NUL byte. Binary files (pictures,
// archives, UTF-16 text) hold them; CSV never does.
bool is_text(std::string_view bytes) noexcept;

// The delimiter of a text: the most frequent of ';', '\t', ',' on its first line, the
// later one on a tie (so the comma without any).
char delimiter(std::string_view text) noexcept;

// The text cut into rows of fields. Never fails.
Rows fields(std::string_view text);

// What did not fit on the sheet: fields past its last row or past column XFD.
struct Dropped {
  std::uint64_t rows = 0;    // rows with a non-empty field past the last row
  std::uint64_t fields = 0;  // non-empty fields past the last column or row
  bool any() const noexcept { return fields != 0; }
};

// A workbook of one sheet named `sheet_name` holding every non-empty field as if typed
// into its cell (dates without a year take `year`). Fields beyond the sheet are not
// stored; `dropped`, when given, counts them.
Workbook read(std::string_view text, std::string_view sheet_name, std::int32_t year,
              Dropped* dropped = nullptr);

// What loading one file may take: files above MAX_READ bytes are refused unread; the cells
// and texts of the rest are charged to READ_LIMITS while they are entered.
inline constexpr std::uint64_t MAX_READ = std::uint64_t{512} << 20;
inline constexpr plattform::ReadLimits READ_LIMITS{std::uint64_t{1} << 30, 16'000'000};

// A file's bytes as a workbook, with the checks a file from outside needs: bytes that are
// no text are refused with a message for the user; `notice` (when given) receives a
// message when fields beyond the sheet were left out, and is cleared otherwise.
plattform::Result<Workbook> load(std::string_view bytes, std::string_view sheet_name,
                                         std::int32_t year, std::string* notice = nullptr);

// One sheet's shown values as CSV bytes: UTF-8 with byte-order mark, ',' in English and
// ';' otherwise, CR LF after every row; a row ends with its last field that shows
// something. No bytes for an empty sheet or an index past the last sheet.
std::string write(const Workbook& wb, const Calc& calc, std::size_t sheet);
// The same with a cap: a sheet whose text would exceed `max_bytes` fails with TooLarge
// before the text grows past the cap.
plattform::Result<std::string> write(const Workbook& wb, const Calc& calc, std::size_t sheet,
                                     std::uint64_t max_bytes);
// The cap the programs use when they save or export a sheet as CSV.
inline constexpr std::uint64_t MAX_WRITE = std::uint64_t{1} << 30;

}  // namespace cellaro::kern::csv
