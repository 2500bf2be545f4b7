// What the assistant's inspection tools say about one shape: id, name, kind word, text and
// placeholder word, and in the detailed form its frame and rotation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "slidora/model/shape.h"

namespace slidora::ki {

// The short form cuts the text to this many characters and leaves the geometry out.
inline constexpr std::size_t SHORT_TEXT = 160;

nlohmann::json form_json(const slidora::model::Shape& shape, bool detailed);

// The first `n` characters (Unicode scalar values) of a UTF-8 text, without a mark.
std::string first_chars(std::string_view text, std::size_t n);

}  // namespace slidora::ki
