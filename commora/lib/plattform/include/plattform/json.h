// A JSON reader that refuses what the library's own parser lets pass: a key given twice in
// one object (which of the two would count is a guess) and nesting beyond a limit.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "plattform/result.h"

namespace plattform {

// One JSON value with nothing but white space after it. A repeated key fails as RepeatedKey,
// nesting deeper than `max_depth` as TooLarge, anything else as Syntax.
Result<nlohmann::json> parse_strict_json(std::string_view text, std::size_t max_depth = 256);

}  // namespace plattform
