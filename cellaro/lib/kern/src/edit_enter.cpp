// Entering typed text into a cell and clearing the inputs or styles of an area: the two
// cell edits that paste, sort, replace and text to columns build on.
#include <utility>
#include <vector>

#include "edit_internal.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/numfmt.h"

namespace cellaro::kern::edit {

plattform::Result<void> enter(Workbook& wb, std::size_t sheet, std::uint32_t row,
                                      std::uint32_t col, std::string_view text,
                                      std::int32_t default_year) {
  if (sheet >= wb.sheets.size()) return {};
  auto typed = input::parse(text, default_year);
  if (!typed) return tl::unexpected(std::move(typed.error()));
  Sheet& sh = wb.sheets[sheet];
  Cell cell{std::move(typed->input), sh.style(row, col)};
  if (typed->code) {
    // A formula's date suits a cell without a format; a format the user chose stays.
    const bool formula = std::holds_alternative<Formula>(typed->input);
    cell.style.change([&](Style& st) {
      std::optional<Text>& have = st.format;
      // A format of the same kind stays: "0.00%" is kept when 5% is typed.
      if (!have || (!formula && numfmt::kind(have->view()) != numfmt::kind(*typed->code)))
        have = Text(*typed->code);
    });
  }
  sh.put(row, col, std::move(cell));
  return {};
}

void clear(Workbook& wb, std::size_t sheet, const Area& area, bool inputs, bool styles) {
  if (sheet < wb.sheets.size()) clear_cells(wb.sheets[sheet], area, inputs, styles);
}

void clear_cells(Sheet& sh, const Area& area, bool inputs, bool styles) {
  if ((!inputs && !styles) || area.r0 > area.r1 || area.c0 > area.c1) return;
  std::vector<Pos> hit;
  for (auto e : sh.cells.range_closed({area.r0, area.c0}, {area.r1, area.c1})) {
    if (e.key.col >= area.c0 && e.key.col <= area.c1) hit.push_back(e.key);
  }
  for (Pos p : hit) {
    if (inputs && styles) {
      sh.cells.erase(p);
      continue;
    }
    Cell c = *sh.cells.get(p);
    if (inputs) c.input = EMPTY;
    if (styles) c.style = PLAIN;
    sh.put(p.row, p.col, std::move(c));
  }
}

}  // namespace cellaro::kern::edit
