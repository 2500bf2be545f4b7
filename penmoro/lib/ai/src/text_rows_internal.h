// The rows of the texts, for the catalogue check of the library's tests.
#pragma once

#include <span>

#include "penmoro/ai/text_rows.h"

namespace penmoro::ai {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace penmoro::ai
