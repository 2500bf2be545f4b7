// White space, case and control characters in texts from outside.
#include "text.h"

namespace konto::text {

bool has_space(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = plattform::utf8_sequence(s, i);
    if (n == 0) { ++i; continue; }
    if (plattform::unicode_space(plattform::utf8_scalar(s, i, n))) return true;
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
  std::string in = plattform::repair_utf8(s), out;
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t n = plattform::utf8_sequence(in, i);
    char32_t c = plattform::utf8_scalar(in, i, n);
    if (!(c < 0x20 || (c >= 0x7F && c <= 0x9F))) out.append(in, i, n);
    i += n;
  }
  return out;
}

}  // namespace konto::text
