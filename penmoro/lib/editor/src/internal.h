// Small helpers that the editor's modules share.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "doc/model.h"
#include "plattform/text/utf.h"

namespace editor::internal {

// White_Space as the Unicode character database lists it.
inline bool white_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

inline std::u32string trim(std::u32string s) {
  while (!s.empty() && white_space(s.back())) s.pop_back();
  std::size_t a = 0;
  while (a < s.size() && white_space(s[a])) ++a;
  return s.substr(a);
}

inline std::string trim(std::string_view utf8) {
  return plattform::text::encode_utf8(trim(plattform::text::decode_utf8(utf8)));
}

inline bool has_text(const doc::Para& p) {
  return std::any_of(p.runs.begin(), p.runs.end(), [](const doc::Run& r) { return !r.text.empty(); });
}

}  // namespace editor::internal
