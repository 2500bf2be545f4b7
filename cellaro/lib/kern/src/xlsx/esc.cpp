// XML escaping of texts that go into written parts.
#include "cellaro/kern/xlsx/esc.h"

#include "plattform/chars.h"

namespace cellaro::kern::xlsx {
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

// Tab, line feed and carriage return as references; other controls and U+FFFE, U+FFFF as
// "_xHHHH_", which readers turn back into the character.
std::string esc(std::string_view s) {
  return plattform::escape_xml(
      s, {.tab_and_line_feed_as_references = true, .unfit = plattform::XmlEscaping::Unfit::Hex});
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

}  // namespace cellaro::kern::xlsx
