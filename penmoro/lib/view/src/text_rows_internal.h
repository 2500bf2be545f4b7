// The rows of the texts, for the catalogue check of the library's tests.
#pragma once

#include <span>

#include "view/text_rows.h"

namespace view {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace view
