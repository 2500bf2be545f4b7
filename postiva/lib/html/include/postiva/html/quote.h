// Where the quoted history of a message begins, so that the reading pane can fold it.
#pragma once

#include <cstddef>

#include "postiva/html/document.h"

namespace postiva::html::quote {

// The index of the first history block; 0 or the number of blocks when nothing is to fold.
std::size_t quote_split(const Document& doc);

}  // namespace postiva::html::quote
