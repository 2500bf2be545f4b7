// Where the quoted history of a message begins, so that the reading pane can fold it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "postiva/html/document.h"

namespace postiva::html::quote {

// The index of the first history block; 0 or the number of blocks when nothing is to fold.
std::size_t quote_split(const Document& doc);

namespace test_hooks {
// How many splits were made since the program started: the reading pane splits a body once,
// not on every frame.
std::uint64_t splits();
}  // namespace test_hooks

}  // namespace postiva::html::quote
