// The catalogue's rows: the English key, then German, English, Turkish and Polish. The rows
// are sorted by key length and bytes at compile time, so a lookup is a binary search.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace i18n::catalog {

// Every row, sorted by (key length, key bytes).
std::span<const plattform::TextRow> rows();
// The row of a key; null when there is none.
const plattform::TextRow* find(std::string_view key);

}  // namespace i18n::catalog
