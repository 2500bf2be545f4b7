// Folded sections.
#include "slidora/doc/section_fold.h"

#include <algorithm>

namespace slidora::doc {

bool is_folded(std::span<const std::uint64_t> folded, std::uint64_t first) {
  return std::find(folded.begin(), folded.end(), first) != folded.end();
}

void toggle_fold(std::vector<std::uint64_t>& folded, std::uint64_t first) {
  if (is_folded(folded, first))
    std::erase(folded, first);
  else
    folded.push_back(first);
}

std::vector<NavRow> navigator_rows(const slidora::model::Deck& deck, std::span<const std::uint64_t> folded) {
  const std::vector<slidora::model::SectionRange> ranges = deck.section_ranges();
  std::vector<NavRow> rows;
  std::size_t hidden_until = 0;  // slides before this index lie in a folded section
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    for (const slidora::model::SectionRange& r : ranges) {
      if (r.first != i) continue;
      const bool f = is_folded(folded, deck.slides[i].id);
      const std::size_t count = r.end > r.first ? r.end - r.first : 0;
      rows.push_back({NavRow::Kind::Header, r.section, count, f});
      hidden_until = f ? std::max(hidden_until, r.end) : hidden_until;
    }
    if (i >= hidden_until) rows.push_back({NavRow::Kind::Slide, i, 0, false});
  }
  return rows;
}

}  // namespace slidora::doc
