// The interface texts of the editing commands (the context menu, the table of contents): English keys, looked up in the interface language.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace editor {

std::span<const plattform::TextRow> text_rows() noexcept;

}  // namespace editor
