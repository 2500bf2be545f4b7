// Trimming, lossy UTF-8 and white space in the sense of Unicode, for texts from outside.
#include "text.h"

#include "plattform/utf8.h"

namespace konto::text {

namespace {

// Decodes the scalar at s[i] with length n (from utf8_sequence).
char32_t scalar(std::string_view s, std::size_t i, std::size_t n) {
  auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
  switch (n) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    default: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  }
}

bool unicode_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace

std::string_view trim(std::string_view s) {
  // Leading: walk scalars forwards.
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = plattform::utf8_sequence(s, i);
    if (n == 0 || !unicode_space(scalar(s, i, n))) break;
    i += n;
  }
  s.remove_prefix(i);
  // Trailing: step back over continuation bytes to the start of the last scalar.
  while (!s.empty()) {
    std::size_t j = s.size() - 1;
    while (j > 0 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80 && s.size() - j < 4) --j;
    std::size_t n = plattform::utf8_sequence(s, j);
    if (n == 0 || j + n != s.size() || !unicode_space(scalar(s, j, n))) break;
    s.remove_suffix(n);
  }
  return s;
}

std::string lossy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = plattform::utf8_sequence(s, i);
    if (n == 0) {
      plattform::append_utf8(out, 0xFFFD);
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool has_space(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = plattform::utf8_sequence(s, i);
    if (n == 0) { ++i; continue; }
    if (unicode_space(scalar(s, i, n))) return true;
    i += n;
  }
  return false;
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string without_controls(std::string_view s) {
  std::string in = lossy(s), out;
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t n = plattform::utf8_sequence(in, i);
    char32_t c = scalar(in, i, n);
    if (!(c < 0x20 || (c >= 0x7F && c <= 0x9F))) out.append(in, i, n);
    i += n;
  }
  return out;
}

}  // namespace konto::text
