// The escaping shared by the Word package writer and the HTML writer: entities for the
// markup characters, and characters XML 1.0 cannot carry dropped.
#include "penmoro/doc/docx.h"

#include "plattform/chars.h"

namespace penmoro::doc::docx {

// Tab and line feed as they are; a literal carriage return would come back as a line feed.
std::string esc(std::string_view text) { return plattform::escape_xml(text); }

}  // namespace penmoro::doc::docx
