// The text exchange formats: HTML (read shallowly as plain text, written richly), Markdown
// in both directions, and Base64 for pictures embedded in HTML.
#pragma once

#include <string>
#include <string_view>

#include "doc/model.h"

namespace doc::text {

// Tags removed, block tags turned into line ends, five entities decoded, trimmed.
std::string strip_html(std::string_view html);
// One self-contained page with an inline style sheet.
std::string write_html(const Doc& doc);
// One paragraph as an element with the given tag name.
std::string para_html(const Para& para, std::string_view tag);

// Headings, quotes, lists and bold, italic and code runs; never fails.
Doc read_markdown(std::string_view text);
std::string write_markdown(const Doc& doc);

}  // namespace doc::text
