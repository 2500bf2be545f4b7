// The mail editor's own catalogue rows, joined into Postiva's catalogue by text.cpp.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace postiva::ui::text {

std::span<const plattform::TextRow> compose_rows() noexcept;

}  // namespace postiva::ui::text
