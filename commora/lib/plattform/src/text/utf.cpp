// Character/byte position conversion over UTF-8 with one U+FFFD per bad byte.
#include "plattform/text/utf.h"

namespace plattform::text {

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
