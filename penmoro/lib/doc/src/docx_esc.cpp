// The escaping shared by the Word package writer and the HTML writer: entities for the
// markup characters, and characters XML 1.0 cannot carry dropped.
#include "penmoro/doc/docx.h"

namespace penmoro::doc::docx {

std::string esc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // A literal carriage return would come back as a line feed from any XML reader.
      case '\r': out += "&#13;"; break;
      case '\t':
      case '\n': out += c; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) break;
        // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are no XML characters either.
        if (static_cast<unsigned char>(c) == 0xEF && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF)) {
          i += 2;
          break;
        }
        out += c;
    }
  }
  return out;
}

}  // namespace penmoro::doc::docx
