// UTF-8 decoding with one U+FFFD per bad byte, and character/byte position conversion.
#include "plattform/text/utf.h"

namespace plattform::text {

std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) out.push_back(next_char(s, pos));
  return out;
}


std::string encode_utf8(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t cp : chars) append_utf8(out, cp);
  return out;
}

size_t char_count(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) next_char(s, pos);
  return n;
}

size_t byte_offset(std::string_view s, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; i < index && pos < s.size(); ++i) next_char(s, pos);
  return pos;
}

size_t char_index(std::string_view s, size_t offset) {
  size_t pos = 0, n = 0;
  while (pos < s.size()) {
    next_char(s, pos);
    if (offset < pos) return n;
    ++n;
  }
  return n;
}

}  // namespace plattform::text
