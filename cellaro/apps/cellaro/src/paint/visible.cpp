#include "paint/visible.h"

#include <algorithm>

#include "cellaro/kern/text.h"

namespace paint {

namespace {

// The byte length of the first n characters of s.
std::size_t first_chars(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += cellaro::kern::text::char_len(s, i);
  return i;
}

// The byte offset of the last n characters of s.
std::size_t last_chars(std::string_view s, std::size_t n) {
  std::size_t i = s.size();
  for (; n > 0 && i > 0; --n) {
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
  }
  return i;
}

// The start of the character that holds byte i.
std::size_t char_start(std::string_view s, std::size_t i) {
  while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
  return i;
}

}  // namespace

std::string visible_part(std::string_view text, std::size_t per_line, std::size_t lines, bool wrap, Keep keep) {
  per_line = std::max<std::size_t>(per_line, 1);
  lines = std::max<std::size_t>(lines, 1);
  if (wrap) return std::string(text.substr(0, first_chars(text, 2 * lines * per_line)));
  const std::size_t feed = text.find('\n');
  if (feed == std::string_view::npos) {
    if (keep == Keep::End) return std::string(text.substr(last_chars(text, per_line)));
    if (keep == Keep::Middle) {
      const std::size_t from = char_start(text, last_chars(text.substr(0, text.size() / 2), per_line / 2));
      const std::string_view rest = text.substr(from);
      return std::string(rest.substr(0, first_chars(rest, per_line)));
    }
    return std::string(text.substr(0, first_chars(text, per_line)));
  }
  // Several lines: each is cut at its end.
  std::string out;
  std::string_view rest = text;
  for (std::size_t n = 0; n < lines; ++n) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    out.append(line.substr(0, first_chars(line, per_line)));
    if (end == std::string_view::npos) break;
    if (n + 1 < lines) out += '\n';
    rest.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace paint
