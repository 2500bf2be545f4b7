// Any bytes as an HTML body and as a plain body: a document within the limits, no crash, and
// the quoted-history split inside the block range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "postiva/html/dom.h"
#include "postiva/html/link.h"
#include "postiva/html/plain.h"
#include "postiva/html/quote.h"

namespace html = postiva::html;

namespace {

std::size_t count_blocks(const std::vector<html::Block>& blocks) {
  std::size_t n = 0;
  for (const html::Block& b : blocks) {
    ++n;
    if (const auto* t = std::get_if<html::Block::Table>(&b.value))
      for (const auto& row : t->rows)
        for (const html::Cell& c : row) n += count_blocks(c.blocks);
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  html::dom::ParseLimits limits;
  limits.bytes = 64u << 20;  // stays under the fuzzer's memory limit
  const html::Document doc = html::dom::parse_html(text, limits);
  if (count_blocks(doc.blocks) > 20'000) std::abort();
  if (html::quote::quote_split(doc) > doc.blocks.size()) std::abort();
  for (const html::Block& b : doc.blocks) (void)b.plain_text();
  const html::Document plain = html::plain::from_plain(text);
  if (plain.blocks.size() > 20'000) std::abort();
  for (const auto& f : html::link::find_links(text, true))
    if (f.start >= f.end || f.end > size) std::abort();
  (void)html::link::misleading_link(text.substr(0, size / 2), text.substr(size / 2));
  return 0;
}
