// Words in text bodies: the word around a position and the targets of word-wise caret moves,
// by Unicode properties (ICU) on the characters of the plain text.
#include <unicode/uchar.h>

#include "slidora/model/text.h"
#include "plattform/utf8.h"

namespace slidora::model {

namespace {

// Letters and digits: the Alphabetic property or a numeric general category.
bool alnum(char32_t c) {
  const auto u = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) return true;
  return (U_GET_GC_MASK(u) & U_GC_N_MASK) != 0;
}

// A selected word also holds "_" and "-", so that "re-use_it" is one word.
bool word_char(char32_t c) { return c == U'_' || c == U'-' || alnum(c); }

}  // namespace

Span TextBody::word_at(std::size_t p) const {
  const std::u32string c = plattform::decode_utf8(plain());
  const std::size_t n = c.size();
  const std::size_t i = std::min(p, n);
  std::size_t start = i;
  while (start > 0 && word_char(c[start - 1])) --start;
  std::size_t end = n;
  if (p < n) {
    end = i;
    while (end < n && word_char(c[end])) ++end;
  }
  return {start, end};
}

std::size_t TextBody::word_step(std::size_t p, bool forward) const {
  const std::u32string c = plattform::decode_utf8(plain());
  const std::size_t n = c.size();
  std::size_t i = std::min(p, n);
  if (forward) {
    while (i < n && !alnum(c[i])) ++i;
    while (i < n && alnum(c[i])) ++i;
    return i;
  }
  while (i > 0 && !alnum(c[i - 1])) --i;
  while (i > 0 && alnum(c[i - 1])) --i;
  return i;
}

}  // namespace slidora::model
