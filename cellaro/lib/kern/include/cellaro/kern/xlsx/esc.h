// XML escaping for the parts the writer builds.
#pragma once

#include <string>
#include <string_view>

namespace cellaro::kern::xlsx {

// Attribute and element text: tab, LF and CR as character references, the markup
// characters as entities, other control characters and U+FFFE/U+FFFF as "_xHHHH_".
std::string esc(std::string_view s);
// For t elements and cached strings: a literal "_xHHHH_" in the text is protected with
// "_x005F" first, then esc().
std::string esc_text(std::string_view s);

}  // namespace cellaro::kern::xlsx
