// The assistant's helpers that the library keeps to itself and its tests.
#pragma once

#include <string_view>
#include <vector>

#include "konto_ui/ki.h"

namespace konto_ui::ki {

// The step descriptions, for the catalogue check.
std::vector<plattform::TextRow> step_texts();

// A failure told in the chat: worded in `lang` now, and again in the language of each frame
// it is drawn in.
Eintrag failure_entry(Lang lang, plattform::Error error);
// The same for a failure in the chat's own words, under their key.
Eintrag failure_entry(Lang lang, plattform::ErrorKind kind, std::string_view key);

}  // namespace konto_ui::ki
