// The 100,000 × 20 sheet that the XLSX benchmarks and the peer comparison share: numbers
// (one column as money), repeated texts (one column bold), and a row sum in the last two
// columns.
#pragma once

#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "cellaro/kern/model.h"

namespace cellaro::kern::bench {

inline constexpr std::uint32_t GRID_ROWS = 100'000;
inline constexpr std::uint32_t GRID_COLS = 20;

inline Workbook grid_workbook() {
  Workbook wb;
  Sheet sh(Text("Daten"));
  Style money;
  money.format = Text("#,##0.00");
  Style bold;
  bold.bold = true;
  std::vector<Text> words;
  for (int i = 0; i < 1000; ++i) words.emplace_back(fmt::format("Artikel {} – Lager {}", i, i % 17));
  const auto sum = Formula::parse("=SUM(A1:L1)", Notation::english());
  for (std::uint32_t r = 0; r < GRID_ROWS; ++r)
    for (std::uint32_t c = 0; c < GRID_COLS; ++c) {
      Cell cell;
      if (c < 12) {
        cell.input = Value::number((r * 31 + c * 7) % 10007 * 0.25);
        if (c == 3) cell.style = money;
      } else if (c < 18) {
        cell.input = Value::text(words[(r + c) % 1000]);
        if (c == 12) cell.style = bold;
      } else {
        cell.input = Formula::from_expr(sum->expr->moved(r, 0));
      }
      sh.put(r, c, std::move(cell));
    }
  wb.sheets.push_back(std::move(sh));
  return wb;
}

}  // namespace cellaro::kern::bench
