// The interface texts of the page view (the header and footer labels): English keys, looked up in the interface language.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace view {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace view
