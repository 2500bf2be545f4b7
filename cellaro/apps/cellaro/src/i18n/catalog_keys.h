// Translations of key words that the keyboard layer's own tables use and the main catalogue
// lacks: same (German, translation) pairs, the same keys in all three tables.
#pragma once

#include <span>

#include "i18n/catalog.h"

namespace i18n::catalog {

// 0 English, 1 Turkish, 2 Polish, like MAPS.
std::span<const Pair> key_pairs(std::size_t language);

}  // namespace i18n::catalog
