// List validations that the worksheet cannot carry (an allowed text with a comma, a list of
// more than 255 characters) travel in the own layout part: per sheet entry an optional key
// "validations" holding the sheet's whole validation list, in order.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cellaro/kern/model.h"

namespace cellaro::kern::xlsx {

// Per sheet entry of the layout part: the validation list it carries, or nothing. Nothing
// at all when the part is unreadable.
std::optional<std::vector<std::optional<std::vector<Validation>>>> layout_validations(
    std::string_view json);

// Replaces the validations of every sheet whose layout entry carries a list, when the part
// has one entry per sheet. For the reader, after the layout part's tables and charts.
void apply_layout_validations(std::vector<Sheet>& sheets, std::string_view json);

}  // namespace cellaro::kern::xlsx
