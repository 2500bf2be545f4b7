// The translation catalogue's data: one table of rows {key, German, English, Turkish, Polish}
// (catalog_rows.cpp), hashed once on first use. Keys are whole German texts or "word#context".
#pragma once

#include <span>
#include <string_view>
#include <unordered_map>

#include "plattform/catalogue.h"

namespace i18n::catalog {

std::span<const plattform::TextRow> rows();

using Map = std::unordered_map<std::string_view, const plattform::TextRow*>;

// The rows by key. Built on the first access from any thread; later accesses only read.
const Map& map();

}  // namespace i18n::catalog
