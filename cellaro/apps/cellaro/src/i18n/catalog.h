// The translation catalogue's data: one table of rows {key, German, English, Turkish, Polish}
// (catalog_rows.cpp), and the lookup over it and the engine's rows.
#pragma once

#include <span>

#include "plattform/catalogue.h"

namespace i18n::catalog {

std::span<const plattform::TextRow> rows();

// Cellaro's rows, then the engine's and the document's. Built on the first access from any thread; later
// accesses only read.
const plattform::Catalogue& catalogue();

}  // namespace i18n::catalog
