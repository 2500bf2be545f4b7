// The list rows' helpers that the library keeps to itself and its tests.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>

#include "postiva/ui/list/rows.h"

namespace postiva::ui::list {

// An arrow key: the anchor moves one row down or up (to the first row when it is not among the
// rows), the selection is replaced unless `extend`, and the id to open is returned; none when
// there are no rows.
std::optional<std::string> key_move(std::span<const model::Thread> rows, std::set<std::string>& selected,
                                    std::optional<std::string>& focus, bool down, bool extend);

}  // namespace postiva::ui::list
