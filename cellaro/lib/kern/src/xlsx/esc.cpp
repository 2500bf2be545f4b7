// XML escaping of texts that go into written parts.
#include "kern/xlsx/esc.h"

#include <fmt/format.h>

namespace kern::xlsx {
namespace {

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "_x" four hexadecimal digits "_" at position i.
bool escape_at(std::string_view s, std::size_t i) {
  return i + 7 <= s.size() && s[i] == '_' && s[i + 1] == 'x' && is_hex(s[i + 2]) &&
         is_hex(s[i + 3]) && is_hex(s[i + 4]) && is_hex(s[i + 5]) && s[i + 6] == '_';
}

}  // namespace

std::string esc(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    switch (c) {
      case '\t': out += "&#9;"; continue;
      case '\n': out += "&#10;"; continue;
      case '\r': out += "&#13;"; continue;
      case '"': out += "&quot;"; continue;
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      default: break;
    }
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      out += fmt::format("_x{:04X}_", u);
    } else if (u == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
               (static_cast<unsigned char>(s[i + 2]) == 0xBE ||
                static_cast<unsigned char>(s[i + 2]) == 0xBF)) {
      out += static_cast<unsigned char>(s[i + 2]) == 0xBE ? "_xFFFE_" : "_xFFFF_";
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string esc_text(std::string_view s) {
  bool any = false;
  for (std::size_t i = 0; i < s.size() && !any; ++i) any = escape_at(s, i);
  if (!any) return esc(s);
  std::string protected_text;
  protected_text.reserve(s.size() + 12);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (escape_at(s, i)) protected_text += "_x005F";
    protected_text += s[i];
  }
  return esc(protected_text);
}

}  // namespace kern::xlsx
