// Plain-text bodies to display documents: paragraphs at blank lines, quote levels from
// leading '>', signature and separator lines kept apart, addresses made links.
#pragma once

#include <string_view>

#include "postiva/html/document.h"

namespace postiva::html::plain {

Document from_plain(std::string_view text);
// A dashed line around "Original Message" and its kin, in several languages.
bool is_separator_line(std::string_view line);

}  // namespace postiva::html::plain
