// The rows of the texts, for the catalogue check of the library's tests.
#pragma once

#include <span>

#include "ai/text_rows.h"

namespace ai {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace ai
