// Short views of display documents for the tests: a block's kind, depth and text.
#pragma once

#include <string>
#include <vector>

#include "postiva/html/document.h"
#include "postiva/html/dom.h"

namespace postiva::html::testing {

inline std::string kind(const Block& b) {
  static const char* names[] = {"p", "h", "li", "pre", "hr", "img", "table"};
  return names[b.value.index()];
}

inline std::vector<std::string> texts(const Document& d) {
  std::vector<std::string> out;
  for (const Block& b : d.blocks) out.push_back(b.plain_text());
  return out;
}

inline std::vector<int> quotes(const Document& d) {
  std::vector<int> out;
  for (const Block& b : d.blocks) out.push_back(b.quote());
  return out;
}

inline const std::vector<Run>& runs(const Block& b) {
  if (const auto* p = std::get_if<Block::Paragraph>(&b.value)) return p->runs;
  if (const auto* h = std::get_if<Block::Heading>(&b.value)) return h->runs;
  return std::get<Block::ListItem>(b.value).runs;
}

inline Run text_run(std::string text, bool bold = false) {
  Run r;
  r.text = std::move(text);
  r.bold = bold;
  return r;
}

inline Document parse(const std::string& html) { return dom::parse_html(html); }

}  // namespace postiva::html::testing
