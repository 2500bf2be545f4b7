// Creating tables: free names, turning an area into a table, and a new table with
// numbered headers below everything already on the sheet.
#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>

#include <fmt/format.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/words.h"

namespace cellaro::kern {
namespace {

constexpr std::string_view TABLE_WORD = "Table";
constexpr std::string_view COLUMN_WORD = "Column";
constexpr std::string_view NO_ROOM = "There is no room left for the table below the content of the sheet.";

bool overlap(const Area& a, const Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

}  // namespace

std::string Workbook::free_table_name() const {
  std::unordered_set<std::string_view> taken;
  for (const Sheet& s : sheets) {
    for (const Table& t : s.tables) taken.insert(t.name.view());
  }
  const std::string_view word = engine_text(TABLE_WORD);
  for (std::uint64_t n = 1;; ++n) {
    std::string name = fmt::format("{} {}", word, n);
    if (!taken.contains(name)) return name;
  }
}

std::size_t Workbook::add_table(std::size_t sheet, Area area, std::uint8_t style) {
  if (sheet >= sheets.size()) return std::numeric_limits<std::size_t>::max();
  // Corners in order and on the sheet: a table never covers positions that cannot exist.
  area = Area{std::min(area.r0, area.r1), std::min(area.c0, area.c1), std::max(area.r0, area.r1),
              std::max(area.c0, area.c1)};
  area.r0 = std::min(area.r0, addr::LAST_ROW);
  area.r1 = std::min(area.r1, addr::LAST_ROW);
  area.c0 = std::min(area.c0, addr::LAST_COL);
  area.c1 = std::min(area.c1, addr::LAST_COL);

  Table t;
  t.name = Text(free_table_name());  // before any removal: a replaced name stays taken
  t.area = area;
  t.style = style;
  auto& tables = sheets[sheet].tables;
  std::erase_if(tables, [&](const Table& old) { return overlap(old.area, area); });
  tables.push_back(std::move(t));
  return tables.size() - 1;
}

plattform::Result<std::size_t> Workbook::new_table(std::size_t sheet, std::uint32_t rows,
                                                           std::uint32_t cols, std::uint8_t style) {
  if (sheet >= sheets.size()) return tl::unexpected(edit_failure(plattform::ErrorKind::TooLarge, NO_ROOM));
  rows = std::max(rows, 1u);
  cols = std::max(cols, 1u);
  Sheet& sh = sheets[sheet];
  std::uint64_t top = 0;
  if (auto used = sh.used()) top = std::uint64_t{used->r1} + 2;
  for (const Table& t : sh.tables) top = std::max(top, std::uint64_t{t.area.r1} + 2);
  const std::uint64_t bottom = top + rows - 1;
  if (bottom > addr::LAST_ROW || cols - 1 > addr::LAST_COL) {
    return tl::unexpected(edit_failure(plattform::ErrorKind::TooLarge, NO_ROOM));
  }
  const Area area{static_cast<std::uint32_t>(top), 0, static_cast<std::uint32_t>(bottom), cols - 1};
  const std::string_view word = engine_text(COLUMN_WORD);
  for (std::uint32_t c = 0; c < cols; ++c) {
    sh.set_input(area.r0, c, Value::text(fmt::format("{} {}", word, c + 1)));
  }
  return add_table(sheet, area, style);
}

}  // namespace cellaro::kern
