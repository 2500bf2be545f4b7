// The reading pane's texts that the catalogue's other parts do not hold.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace postiva::ui::text {

std::span<const plattform::TextRow> reading_pane_rows() noexcept;

}  // namespace postiva::ui::text
