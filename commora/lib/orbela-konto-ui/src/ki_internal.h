// The assistant's helpers that the library keeps to itself and its tests.
#pragma once

#include <vector>

#include "konto_ui/ki.h"

namespace konto_ui::ki {

// The step descriptions, for the catalogue check.
std::vector<plattform::TextRow> step_texts();

}  // namespace konto_ui::ki
