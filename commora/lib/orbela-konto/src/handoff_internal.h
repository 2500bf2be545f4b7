// The hand-off's helpers that the library keeps to itself and its tests.
#pragma once

#include <span>

#include "konto/handoff.h"

namespace konto::handoff {

// The texts of the callback pages, for the catalogue check.
std::span<const plattform::TextRow> page_texts() noexcept;

}  // namespace konto::handoff
