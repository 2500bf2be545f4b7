// Writing one sheet as CSV: the values the cells show, in UTF-8 with a byte-order mark,
// delimited by the engine language's list separator.
//
// One pass in cell order: the stored cells come from the sheet's map in order and the
// computed values from a sorted copy of the sheet's part of the calculation, so that no
// position is looked up by key (a million-cell sheet would pay two searches per cell).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kern/csv.h"
#include "kern/lang.h"
#include "kern/numfmt.h"
#include "plattform/memory.h"
#include "plattform/result.h"

namespace kern::csv {
namespace {


void put_field(std::string& out, std::string_view f, char delim) {
  bool plain = true;
  for (char c : f)
    if (c == '"' || c == '\n' || c == '\r' || c == delim) {
      plain = false;
      break;
    }
  if (plain) {
    out += f;
    return;
  }
  out += '"';
  for (char c : f) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A number as the General format shows it (ten significant digits), when its shortest
// exact decimal form has no more than ten and needs no exponent: then rounding to ten
// digits gives that very form, and printing it is all there is to do. False otherwise.
bool put_general(std::string& out, double x) {
  if (x == 0) {
    out += '0';
    return true;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  if (r.ec != std::errc()) return false;
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t i = s[0] == '-' ? 1 : 0;
  std::size_t point = s.find('.');
  if (point == std::string_view::npos) point = s.size();
  std::size_t first = s.find_first_of("123456789", i);
  if (first == std::string_view::npos) return false;
  // Decimal exponent of the first significant digit, and the significant digits.
  long e = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  std::size_t digits = s.size() - first - (first < point && point < s.size() ? 1 : 0);
  if (digits > 10 || e < -5 || e > 8) return false;
  for (std::size_t k = i; k < s.size(); ++k)
    if (k != point && (s[k] < '0' || s[k] > '9')) return false;
  std::size_t at = out.size();
  out += s;
  if (lang() != Lang::En && point < s.size()) out[at + point] = ',';
  return true;
}

// What Calc::value gives for a position of the sheet: the computed value, else the typed
// value of the stored cell, else nothing.
void put_shown(std::string& out, const Value* computed, const Cell* cell, char delim) {
  std::optional<std::string_view> code;
  if (cell && cell->style->format) code = cell->style->format->view();
  const Value* v = computed;
  if (!v && cell) v = std::get_if<Value>(&cell->input);
  if (!v || v->is_empty()) return;  // shows nothing, with or without a code
  // Without a format code a text shows as itself (no copy needed), a number mostly as
  // its shortest form (which never needs quoting: no delimiter is a digit, '-' or '.').
  if (!code && v->is_text()) {
    put_field(out, v->str().view(), delim);
    return;
  }
  if (!code && v->is_number() && put_general(out, v->num())) return;
  put_field(out, numfmt::show(*v, code).text, delim);
}

}  // namespace

namespace {

plattform::Result<std::string> write_capped(const Workbook& wb, const Calc& calc,
                                            std::size_t sheet, std::uint64_t max_bytes) {
  if (sheet >= wb.sheets.size()) return std::string();
  const Sheet& sh = wb.sheets[sheet];
  std::optional<Area> used = sh.used();
  if (!used) return std::string();
  // Arrays spilled beyond the stored cells show values too: they are written with them.
  calc.spills.for_each([&](const CellKey& key, const Pos&) {
    if (key.sheet != sheet) return;
    used->r0 = std::min(used->r0, key.row);
    used->r1 = std::max(used->r1, key.row);
    used->c1 = std::max(used->c1, key.col);
  });
  const Area area = *used;

  // The computed values of this sheet inside the written area, in cell order.
  std::vector<std::pair<Pos, const Value*>> computed;
  calc.values.for_each([&](const CellKey& key, const Value& v) {
    if (key.sheet == sheet && key.row >= area.r0 && key.row <= area.r1 && key.col <= area.c1)
      computed.emplace_back(Pos{key.row, key.col}, &v);
  });
  std::sort(computed.begin(), computed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  auto next_computed = computed.begin();

  const char delim = lang() == Lang::En ? ',' : ';';
  std::string out = "\xEF\xBB\xBF";
  {
    // A guess at the size that spares most regrowing; the string still grows past it.
    std::uint64_t guess = std::uint64_t{sh.cells.size()} * 12 + computed.size() * 12 +
                          (std::uint64_t{area.r1} - area.r0 + 1) * 2;
    guess = std::min<std::uint64_t>({guess, max_bytes, std::uint64_t{1} << 30});
    out.reserve(static_cast<std::size_t>(guess));
    plattform::advise_huge_pages(out.data(), out.capacity());
  }

  // Rows are written as they come: only the positions that show something are visited, the
  // fields of a row end with its last non-empty one, and an empty row is just its line end.
  // Two cells far apart therefore cost a few bytes per row between them, not the rectangle.
  // A field is written at the end of the text, and the line ends and delimiters before it
  // are put in front of it only when it shows something: a cell that shows nothing costs
  // nothing, however far from the last one.
  std::uint32_t row = area.r0;  // the row being written
  std::uint32_t delims = 0;     // delimiters written in that row
  bool too_large = false;
  auto put = [&](Pos p, const Value* v, const Cell* cell) {
    if (too_large) return;
    const std::size_t start = out.size();
    put_shown(out, v, cell, delim);
    if (out.size() == start) return;
    const std::size_t ends = std::size_t{p.row - row} * 2;
    const std::size_t before = ends + (p.row > row ? p.col : p.col - delims);
    if (before > 0) {
      out.insert(start, before, delim);
      for (std::size_t i = start; i < start + ends; i += 2) {
        out[i] = '\r';
        out[i + 1] = '\n';
      }
    }
    row = p.row;
    delims = p.col;
    if (out.size() > max_bytes) too_large = true;
  };
  auto computed_before = [&](const Pos* stop) {
    for (; next_computed != computed.end() && (!stop || next_computed->first < *stop); ++next_computed)
      put(next_computed->first, next_computed->second, nullptr);
  };
  sh.cells.for_each([&](const Pos& p, const Cell& cell) {
    if (p.row < area.r0 || p.row > area.r1 || p.col > area.c1) return;
    computed_before(&p);
    const Value* v = nullptr;
    if (next_computed != computed.end() && next_computed->first == p) {
      v = next_computed->second;
      ++next_computed;
    }
    put(p, v, &cell);
  });
  computed_before(nullptr);
  // Every row of the area ends with CR LF, the last one included.
  std::uint64_t ends = std::uint64_t{area.r1} - row + 1;
  if (too_large || out.size() + 2 * ends > max_bytes)
    return plattform::fail(plattform::ErrorKind::TooLarge,
                           "the sheet's CSV text would be larger than " +
                               std::to_string(max_bytes >> 20) + " MB");
  for (std::uint64_t i = 0; i < ends; ++i) out += "\r\n";
  return out;
}

}  // namespace

plattform::Result<std::string> write(const Workbook& wb, const Calc& calc, std::size_t sheet,
                                     std::uint64_t max_bytes) {
  // Memory running out on a large export fails the export, not the program.
  try {
    return write_capped(wb, calc, sheet, max_bytes);
  } catch (const std::bad_alloc&) {
    return plattform::fail(plattform::ErrorKind::TooLarge, "not enough memory to write the sheet as CSV");
  }
}

std::string write(const Workbook& wb, const Calc& calc, std::size_t sheet) {
  auto r = write_capped(wb, calc, sheet, std::numeric_limits<std::uint64_t>::max());
  return r ? std::move(*r) : std::string();
}

}  // namespace kern::csv
