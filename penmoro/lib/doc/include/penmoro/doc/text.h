// The text exchange formats: HTML (read shallowly as plain text, written richly), Markdown
// in both directions, and Base64 for pictures embedded in HTML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "penmoro/doc/model.h"
#include "plattform/html/limits.h"
#include "plattform/result.h"

namespace penmoro::doc::text {

// The text of a page: block tags turned into line ends, every entity decoded, comments and
// the content of head, style, title and script dropped, trimmed. A page past `limits` is
// refused with the limit's message rather than shown in part.
plattform::Result<std::string> strip_html(std::string_view html, const plattform::html::Limits& limits);
// The same within the parser's default limits; of a page past them, the text of its beginning.
std::string strip_html(std::string_view html);
// One self-contained page with an inline style sheet.
std::string write_html(const Doc& doc);
// One paragraph as an element with the given tag name.
std::string para_html(const Para& para, std::string_view tag);

// Headings, quotes, lists and bold, italic and code runs; never fails.
Doc read_markdown(std::string_view text);
std::string write_markdown(const Doc& doc);
// What of the document a Markdown file cannot hold, as English catalogue texts in a fixed
// order ("pictures", "headers and footers", "underlining, colours, sizes and fonts"); empty
// when nothing is left out.
std::vector<std::string_view> markdown_left_out(const Doc& doc);
// The same for a plain text file, which keeps the words alone: "pictures", "tables",
// "headers and footers", "headings, lists and character formats".
std::vector<std::string_view> plain_text_left_out(const Doc& doc);

}  // namespace penmoro::doc::text
