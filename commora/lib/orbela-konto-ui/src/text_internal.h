// The account texts' rows, for the library and the catalogue check of its tests.
#pragma once

#include <span>

#include "konto_ui/text.h"

namespace konto_ui::text {

// The account texts, keyed by the English.
std::span<const plattform::TextRow> account_rows() noexcept;

}  // namespace konto_ui::text
