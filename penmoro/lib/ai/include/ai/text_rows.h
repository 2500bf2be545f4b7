// The interface texts of the assistant tools (the style names they report): English keys, looked up in the interface language.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace ai {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace ai
