// Helpers shared by the text engine's tests.
#pragma once

#include <string>

#include "plattform/text/layout.h"
#include "plattform/text/utf.h"

namespace plattform::text::testing {

inline TextFormat mono(float size = 10) {
  TextFormat f;
  f.family = "DejaVu Sans Mono";
  f.size = size;
  return f;
}

// The text of each row, for readable expectations.
inline std::vector<std::string> row_texts(const Galley& g, const std::string& text) {
  std::u32string chars = decode_utf8(text);
  std::vector<std::string> out;
  for (const Row& r : g.rows) out.push_back(encode_utf8(chars.substr(r.start, r.end - r.start)));
  return out;
}

}  // namespace plattform::text::testing
