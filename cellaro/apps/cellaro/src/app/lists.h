// Lookups over the current sheet that several commands share: the items of a list
// validation (the cell popups take these over).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/doc.h"

namespace app {

// The texts a list validation offers for a cell of the sheet (empty: no list).
std::vector<std::string> list_items(const doc::Doc& doc, std::size_t sheet, kern::Pos cell);
// Whether a typed text is allowed in the cell: no list, only blanks, or an item equal to
// the trimmed text ignoring ASCII case.
bool list_allows(const doc::Doc& doc, std::size_t sheet, kern::Pos cell, std::string_view text);

}  // namespace app
