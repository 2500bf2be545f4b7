// The quoted-history split: a trailing run of quoted blocks with its attribution line, or a
// separator or header block that a mail program wrote above the earlier message.
#include "postiva/html/quote.h"

#include <atomic>
#include <string>

#include "postiva/html/plain.h"
#include "text_internal.h"

namespace postiva::html::quote {
namespace {

std::atomic<std::uint64_t> splits_made{0};

constexpr std::string_view kEndings[] = {
    "wrote:",      "schrieb:",   "geschrieben:", "a écrit:", "a écrit :", "escribió:",
    "ha scritto:", "schreef:",   "yazdı:",       "napisał:", "napisał(a):",
    "tarihinde şunu yazdı:"};
constexpr std::string_view kSenders[] = {"from:", "von:",    "de:", "da:",
                                         "van:",  "kimden:", "od:", "från:"};
constexpr std::string_view kDates[] = {"sent:",    "gesendet:", "date:",      "datum:",
                                       "envoyé:",  "enviado:",  "inviato:",   "verzonden:",
                                       "gönderildi:", "wysłano:"};

bool is_text_block(const Block& b) {
  return std::holds_alternative<Block::Paragraph>(b.value) ||
         std::holds_alternative<Block::Heading>(b.value);
}

bool is_attribution(const Block& b) {
  const std::string full = b.plain_text();
  const std::string_view t = text::trim(full);
  if (t.empty() || t.size() > 500 || !t.ends_with(':')) return false;
  std::string s = plattform::to_lower(t);
  for (char& c : s)
    if (c == '\n') c = ' ';
  for (std::string_view e : kEndings)
    if (s.ends_with(e)) return true;
  if (s.starts_with("am ") && s.find(" schrieb ") != std::string::npos) return true;
  if (s.starts_with("on ") && s.find(" wrote") != std::string::npos) return true;
  return s.find(" schrieb am ") != std::string::npos || s.find(" wrote on ") != std::string::npos;
}

bool is_header(const Block& b) {
  if (!is_text_block(b) || b.quote() != 0) return false;
  const std::string t = b.plain_text();
  if (t.size() > 2000) return false;
  std::string_view first = std::string_view(t).substr(0, t.find('\n'));
  if (first.ends_with('\r')) first.remove_suffix(1);
  if (plain::is_separator_line(first)) return true;
  std::string s = plattform::to_lower(plattform::trim_start(t));
  std::string_view v = s;
  while (!v.empty() && (v.front() == '_' || v.front() == '*')) v.remove_prefix(1);
  for (std::string_view k : kSenders) {
    if (!v.starts_with(k)) continue;
    const std::string_view after = v.substr(k.size());
    for (std::string_view d : kDates)
      if (after.find(d) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::size_t quote_split(const Document& doc) {
  splits_made.fetch_add(1, std::memory_order_relaxed);
  const auto& blocks = doc.blocks;
  if (blocks.empty()) return 0;
  std::size_t r = blocks.size();
  while (r > 0 && blocks[r - 1].quote() > 0) --r;
  if (r == 0) return 0;
  if (r < blocks.size() && is_text_block(blocks[r - 1]) && is_attribution(blocks[r - 1])) --r;
  if (r == 0) return 0;
  for (std::size_t i = 0; i < r; ++i)
    if (is_header(blocks[i])) return i;
  return r;
}

}  // namespace postiva::html::quote

namespace postiva::html::quote::test_hooks {

std::uint64_t splits() { return splits_made.load(std::memory_order_relaxed); }

}  // namespace postiva::html::quote::test_hooks
