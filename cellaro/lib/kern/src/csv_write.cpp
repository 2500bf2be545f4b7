// Writing one sheet as CSV: the values the cells show, in UTF-8 with a byte-order mark,
// delimited by the engine language's list separator.
#include <algorithm>

#include "kern/csv.h"
#include "kern/lang.h"
#include "kern/numfmt.h"

namespace kern::csv {
namespace {

void put_field(std::string& out, std::string_view f, char delim) {
  if (f.find_first_of(std::string_view{"\"\n\r", 3}) == std::string_view::npos &&
      f.find(delim) == std::string_view::npos) {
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

}  // namespace

std::string write(const Workbook& wb, const Calc& calc, std::size_t sheet) {
  if (sheet >= wb.sheets.size()) return {};
  const Sheet& sh = wb.sheets[sheet];
  std::optional<Area> used = sh.used();
  if (!used) return {};
  // Arrays spilled beyond the stored cells show values too: they are written with them.
  calc.spills.for_each([&](const CellKey& key, const Pos&) {
    if (key.sheet != sheet) return;
    used->r0 = std::min(used->r0, key.row);
    used->r1 = std::max(used->r1, key.row);
    used->c1 = std::max(used->c1, key.col);
  });
  const char delim = lang() == Lang::En ? ',' : ';';
  std::string out = "\xEF\xBB\xBF";
  for (std::uint32_t r = used->r0;; ++r) {
    for (std::uint32_t c = 0;; ++c) {
      if (c > 0) out += delim;
      Value v = calc.value(wb, sheet, r, c);
      std::optional<std::string_view> code;
      if (const Cell* cell = sh.cell(r, c); cell && cell->style.format)
        code = cell->style.format->view();
      if (!v.is_empty() || code) put_field(out, numfmt::show(v, code).text, delim);
      if (c == used->c1) break;
    }
    out += "\r\n";
    if (r == used->r1) break;
  }
  return out;
}

}  // namespace kern::csv
