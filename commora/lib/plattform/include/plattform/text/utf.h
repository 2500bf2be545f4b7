// UTF-8 and character positions: text positions everywhere in the text engine count Unicode
// scalar values; these helpers convert between those and byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/utf8.h"

namespace plattform::text {

// Decodes one scalar value at `pos` and advances it; malformed, overlong, surrogate or
// truncated sequences give U+FFFD and consume one byte.
using plattform::next_char;

using plattform::decode_utf8;
using plattform::encode_utf8;
using plattform::append_utf8;

size_t char_count(std::string_view utf8);
// Byte offset of character `index` (the text's size when index ≥ char_count).
size_t byte_offset(std::string_view utf8, size_t index);
// Character index of the character that holds byte `offset`.
size_t char_index(std::string_view utf8, size_t offset);

}  // namespace plattform::text
