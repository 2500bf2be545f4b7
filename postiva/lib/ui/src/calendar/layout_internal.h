// The calendar layout's helpers that the library keeps to itself and its tests.
#pragma once

#include <cstddef>

#include "postiva/ui/calendar/layout.h"

namespace postiva::ui::calendar {

// How many rows fit into a band of `height` (a row is drawn only when it ends inside).
std::size_t band_visible_rows(float height) noexcept;

}  // namespace postiva::ui::calendar
