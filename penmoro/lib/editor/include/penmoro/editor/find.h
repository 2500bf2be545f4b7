// Find and replace on the edited story: all matches at once, stepping with wrap-around,
// replacing the selected match, and replacing every match as one undo step.
#pragma once

#include <cstddef>
#include <utility>

#include "penmoro/doc/editor.h"

namespace penmoro::editor {

// Recomputes the matches; the current one is the first at or after the selection's start,
// else the first. Returns whether there are matches and the current index (0 without).
std::pair<bool, std::size_t> search(penmoro::doc::Editor& e);
void find_step(penmoro::doc::Editor& e, bool backward);
// Replaces the current match when it is exactly the selection, then moves on.
void replace_one(penmoro::doc::Editor& e);
std::size_t replace_all(penmoro::doc::Editor& e);

}  // namespace penmoro::editor
