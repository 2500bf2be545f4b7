// A JSON reader that refuses what the library's own parser would let pass: a key given twice
// in one object (which of the two would count is a guess) and nesting beyond a limit.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "plattform/result.h"

namespace postiva::json_text {

// One JSON value with nothing but white space after it.
plattform::Result<nlohmann::json> parse_strict(std::string_view text, std::size_t max_depth);

}  // namespace postiva::json_text
