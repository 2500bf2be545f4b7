// Reading delimited text: decoding the bytes, choosing the delimiter, cutting fields and
// entering them into a one-sheet workbook as typed input.
#include <unicode/ucnv.h>

#include <array>
#include <charconv>
#include <cstring>
#include <mutex>
#include <new>

#include <fmt/format.h>

#include "csv_cut.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/csv.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/text_pool.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/messages.h"
#include "plattform/chars.h"
#include "plattform/format.h"
#include "plattform/read_budget.h"
#include "plattform/utf8.h"

namespace cellaro::kern::csv {
namespace {

// Bytes 0x80 to 0x9F of windows-1252, taken once from ICU's converter; whatever the
// converter does not map to one assigned character (the five holes) is U+FFFD.
const std::array<char32_t, 32>& cp1252_high() {
  static std::array<char32_t, 32> table{};
  static std::once_flag once;
  std::call_once(once, [] {
    table.fill(0xFFFD);
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open("windows-1252", &err);
    if (U_FAILURE(err) || !cnv) return;
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    for (int b = 0x80; b <= 0x9F; ++b) {
      char in = static_cast<char>(b);
      UChar out[4];
      err = U_ZERO_ERROR;
      ucnv_reset(cnv);
      int32_t n = ucnv_toUChars(cnv, out, 4, &in, 1, &err);
      if (U_SUCCESS(err) && n == 1 && out[0] != 0x1A && out[0] != 0xFFFD &&
          !(out[0] >= 0x80 && out[0] <= 0x9F))
        table[b - 0x80] = out[0];
    }
    ucnv_close(cnv);
  });
  return table;
}

// A stored cell as the sheet's map holds it, with the allocator's share.
constexpr std::uint64_t CELL_COST = 96;

// The longest field the typed-input recogniser sees, in bytes.
constexpr std::size_t MAX_RECOGNISED = 64 * 1024;

// The two kinds of field a large file is mostly made of, told apart without the general
// recogniser, which upper-cases every field and copies it on its way. Anything else, and
// anything in doubt, goes to input::parse.
//   A plain decimal: an optional minus, digits, and optionally the language's decimal mark
//   with digits, at most 40 bytes (never out of range): the number, no implied format.
//   A plain text: no forced-text quote, formula, error or boolean, no number and no date or
//   time. Its first word holds an ASCII letter that no number, date or time can hold (any
//   but E, e, U and R), and it holds an ASCII byte that no spelling of a boolean in any
//   case has, so that upper-casing cannot make it one (white space at its end aside).
enum class Plain : std::uint8_t { No, Number, Text };

// A letter of TRUE, FALSE, WAHR or FALSCH, in either case.
bool boolean_letter(char c) {
  switch (c | 0x20) {
    case 'a': case 'c': case 'e': case 'f': case 'h': case 'l': case 'r': case 's': case 't':
    case 'u': case 'w': return true;
    default: return false;
  }
}

Plain plain_kind(std::string_view f, double& number) {
  if (f.empty()) return Plain::No;
  const char dec = lang() == Lang::En ? '.' : ',';
  {
    std::size_t i = f[0] == '-' ? 1 : 0, digits = 0, marks = 0;
    bool ok = f.size() <= 40 && i < f.size();
    for (std::size_t k = i; ok && k < f.size(); ++k) {
      char c = f[k];
      if (c >= '0' && c <= '9') ++digits;
      else if (c == dec && k > i && k + 1 < f.size() && ++marks == 1) continue;
      else ok = false;
    }
    if (ok && digits > 0) {
      char buf[48];
      std::memcpy(buf, f.data(), f.size());
      if (dec != '.')
        for (std::size_t k = 0; k < f.size(); ++k)
          if (buf[k] == dec) buf[k] = '.';
      auto r = std::from_chars(buf, buf + f.size(), number);
      if (r.ec == std::errc() && r.ptr == buf + f.size()) return Plain::Number;
      return Plain::No;
    }
  }
  const char first = f[0];
  if (first == '\'' || first == '=' || first == '+' || first == '#' || first == '-' ||
      static_cast<unsigned char>(first) <= ' ' || static_cast<unsigned char>(first) >= 0x80)
    return Plain::No;
  // As the recogniser sees it: without the white space at its end.
  bool letter_in_first_word = false, first_word = true, not_boolean = false;
  for (char c : plattform::trim_end(f)) {
    if (c == ':') return Plain::No;  // perhaps a time
    if (c == ' ') first_word = false;
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first_word && alpha && c != 'E' && c != 'e' && c != 'U' && c != 'R') letter_in_first_word = true;
    if (static_cast<unsigned char>(c) < 0x80 && !boolean_letter(c)) not_boolean = true;
  }
  return letter_in_first_word && not_boolean ? Plain::Text : Plain::No;
}

// Collects the rows for csv::fields.
struct RowsSink {
  Rows rows;
  std::vector<std::string> cur;
  void field(std::string_view f) { cur.emplace_back(f); }
  void row() {
    rows.push_back(std::move(cur));
    cur.clear();
  }
};

// Enters each field as typed input while cutting, building the cell map in order.
struct SheetSink {
  pmap::Map<Pos, Cell>::Builder cells;
  // Charged per stored cell; once over, nothing more is stored and the load fails.
  plattform::ReadBudget* budget = nullptr;
  std::int32_t year = 0;
  std::uint64_t r = 0;
  std::uint64_t c = 0;
  bool row_dropped = false;
  Dropped dropped;
  // One shared text per implied format code (the codes are static texts of the recogniser),
  // so that a million dates do not hold a million copies of "DD.MM.YYYY".
  std::vector<std::pair<const char*, Text>> codes;
  // Equal short texts share their bytes.
  TextPool texts;

  Text code_text(std::string_view code) {
    for (const auto& [p, t] : codes)
      if (p == code.data() && t.size() == code.size()) return t;
    if (codes.size() >= 32) return Text(code);
    codes.emplace_back(code.data(), Text(code));
    return codes.back().second;
  }

  void field(std::string_view f) {
    std::uint64_t col = c++;
    if (f.empty()) return;
    if (r > addr::LAST_ROW || col > addr::LAST_COL) {
      ++dropped.fields;
      if (r > addr::LAST_ROW && !row_dropped) {
        row_dropped = true;
        ++dropped.rows;
      }
      return;
    }
    // As if typed into a new cell: the recognised input with the format it implies; a
    // field the recogniser refuses (a formula that does not parse) stays text. No number,
    // date or formula is anywhere near as long as MAX_RECOGNISED: a longer field is text
    // at once, without the recogniser's copies of it.
    Cell cell;
    double number = 0;
    const Plain plain = plain_kind(f, number);
    if (plain == Plain::Number) {
      cell.input = Value::number(number);
    } else if (plain == Plain::Text) {
      cell.input = Value::text(texts.get(f));
    } else if (f.size() > MAX_RECOGNISED) {
      if (f.front() == '\'') f.remove_prefix(1);
      cell.input = Value::text(std::string(f));
    } else if (auto typed = input::parse(f, year)) {
      cell.input = std::move(typed->input);
      if (const Value* v = std::get_if<Value>(&cell.input); v && v->is_text())
        cell.input = Value::text(texts.get(v->str().view()));
      if (typed->code) cell.style.change([&](Style& st) { st.format = code_text(*typed->code); });
    } else {
      cell.input = Value::text(texts.get(f));
    }
    if (cell.empty_and_plain()) return;
    if (budget) {
      const Value* v = std::get_if<Value>(&cell.input);
      const std::uint64_t text = v && v->is_text() ? v->str().view().size() : 0;
      if (budget->over() || !budget->elements() || !budget->bytes(CELL_COST + text)) return;
    }
    cells.push(Pos{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(col)},
               std::move(cell));
  }
  void row() {
    ++r;
    c = 0;
    row_dropped = false;
  }
};

}  // namespace

bool is_text(std::string_view bytes) noexcept {
  return std::memchr(bytes.data(), 0, bytes.size()) == nullptr;
}

std::string decode(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (plattform::valid_utf8(bytes)) return std::string(bytes);
  // One bad sequence anywhere: every byte is one character of windows-1252.
  const auto& high = cp1252_high();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else if (b < 0xA0) plattform::append_utf8(out, high[b - 0x80]);
    else plattform::append_utf8(out, b);
  }
  return out;
}

char delimiter(std::string_view text) noexcept {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t semi = 0, tab = 0, comma = 0;
  for (char c : line) {
    semi += c == ';';
    tab += c == '\t';
    comma += c == ',';
  }
  // The later candidate wins a tie: semicolon, then tab, then comma.
  char best = ';';
  std::size_t most = semi;
  if (tab >= most) best = '\t', most = tab;
  if (comma >= most) best = ',';
  return best;
}

Rows fields(std::string_view text) {
  RowsSink sink;
  detail::cut(text, delimiter(text), sink);
  return std::move(sink.rows);
}

namespace {

Workbook read_within(std::string_view text, std::string_view sheet_name, std::int32_t year,
                     Dropped* dropped, plattform::ReadBudget* budget) {
  Workbook wb = Workbook::new_();
  wb.sheets.front().name = Text(sheet_name);
  SheetSink sink;
  sink.year = year;
  sink.budget = budget;
  detail::cut(text, delimiter(text), sink);
  wb.sheets.front().cells = std::move(sink.cells).finish();
  if (dropped) *dropped = sink.dropped;
  return wb;
}

}  // namespace

Workbook read(std::string_view text, std::string_view sheet_name, std::int32_t year,
              Dropped* dropped) {
  return read_within(text, sheet_name, year, dropped, nullptr);
}

plattform::Result<Workbook> load(std::string_view bytes, std::string_view sheet_name,
                                         std::int32_t year, std::string* notice) {
  if (notice) notice->clear();
  if (bytes.size() > MAX_READ) return tl::unexpected(plattform::too_large_to_open_bytes(MAX_READ));
  if (!is_text(bytes))
    return tl::unexpected(failure(plattform::ErrorKind::Damaged, "The file is not a text file and cannot be read as CSV."));
  plattform::ReadBudget budget(READ_LIMITS);
  // The text itself, and its copy when it must be decoded first.
  if (!budget.bytes(bytes.size())) return tl::unexpected(budget.error());
  Dropped dropped;
  // Valid UTF-8 is read where it lies: a copy of a large file is the largest cost.
  std::string_view utf8 = bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  Workbook wb;
  try {
    wb = plattform::valid_utf8(utf8) ? read_within(utf8, sheet_name, year, &dropped, &budget)
                                     : read_within(decode(bytes), sheet_name, year, &dropped, &budget);
  } catch (const std::bad_alloc&) {
    return tl::unexpected(plattform::too_large_to_open_memory());  // this file fails, not the program
  }
  if (budget.over()) return tl::unexpected(budget.error());
  if (dropped.any() && notice) {
    *notice = plattform::fill(
        phrase("The file is larger than a sheet ({} rows, {} columns); {} fields outside it were not read."),
        {fmt::format("{}", addr::ROWS), fmt::format("{}", addr::COLS), fmt::format("{}", dropped.fields)});
  }
  return wb;
}

}  // namespace cellaro::kern::csv
