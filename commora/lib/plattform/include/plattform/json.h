// A JSON reader that refuses what the library's own parser lets pass: a key given twice in
// one object (which of the two would count is a guess) and nesting beyond a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "plattform/result.h"

namespace plattform {

// One JSON value with nothing but white space after it. A repeated key fails as RepeatedKey,
// nesting deeper than `max_depth` as TooLarge, anything else as Syntax.
Result<nlohmann::json> parse_strict_json(std::string_view text, std::size_t max_depth = 256);

// Reads, like parse_strict_json, an object whose member `key` is an array, handing each item of
// that array to `each` as soon as it is whole instead of keeping it, so that a long list never
// stands in memory as one document. The object comes back with that member an empty array.
Result<nlohmann::json> parse_strict_json_items(std::string_view text, std::string_view key,
                                               const std::function<void(nlohmann::json&&)>& each,
                                               std::size_t max_depth = 256);

// The JSON text with what cannot be text replaced by U+FFFD: every byte that starts no UTF-8
// sequence, and every \u escape of a surrogate that is not one half of a pair. None when the
// text has nothing of the kind (the common case, without a copy). Peers that cut strings
// between bytes or pair halves would otherwise make a whole answer unreadable for one character.
std::optional<std::string> mend_json_text(std::string_view text);

// What a program writes: members in the order they are set, and floats held at 32 bits so that
// each is written with the shortest digits of its own width (1.1f as 1.1).
using OrderedJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                         std::uint64_t, float>;

// The text of `value`, indented by `indent` spaces a level (compact below 0). A byte of a string
// that is not UTF-8 is written as U+FFFD instead of failing.
std::string write_json(const OrderedJson& value, int indent = -1);

}  // namespace plattform
