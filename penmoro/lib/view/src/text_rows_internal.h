// The rows of the texts, for the catalogue check of the library's tests.
#pragma once

#include <span>

#include "penmoro/view/text_rows.h"

namespace penmoro::view {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace penmoro::view
