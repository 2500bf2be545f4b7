// The interface texts of the document library (the name of an unnamed document, the templates): English keys, looked up in the interface language.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace doc {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace doc
