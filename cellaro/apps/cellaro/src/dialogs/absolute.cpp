// An area as an absolute reference ("$A$1:$C$9"), alone or as a formula on its sheet.
#include "dialogs/dialogs.h"

#include <algorithm>

namespace dialogs {

namespace {

std::string cell(std::uint32_t row, std::uint32_t col) {
  return "$" + cellaro::kern::addr::col_name(col) + "$" + std::to_string(std::uint64_t{row} + 1);
}

}  // namespace

std::string absolute(cellaro::kern::Area area) {
  std::uint32_t r0 = std::min(area.r0, area.r1), r1 = std::max(area.r0, area.r1);
  std::uint32_t c0 = std::min(area.c0, area.c1), c1 = std::max(area.c0, area.c1);
  std::string out = cell(r0, c0);
  if (r0 != r1 || c0 != c1) out += ":" + cell(r1, c1);
  return out;
}

std::string absolute(std::string_view sheet, cellaro::kern::Area area) {
  return "=" + cellaro::kern::formula::quote_sheet(sheet) + "!" + absolute(area);
}

}  // namespace dialogs
