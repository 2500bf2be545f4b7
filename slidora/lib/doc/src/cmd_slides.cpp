// Adding and removing sections.
#include "slidora/doc/cmd_slides.h"

#include <algorithm>

namespace slidora::doc {

namespace {

void step(Doc& d) {
  d.typing.reset();
  d.snapshot();
}

}  // namespace

std::optional<std::size_t> add_section(Doc& d, std::size_t slide, const std::string& name) {
  if (slide >= d.deck.slides.size()) return std::nullopt;
  step(d);
  const std::uint64_t id = d.deck.slides[slide].id;
  auto& sections = d.deck.sections;
  std::erase_if(sections, [&](const slidora::model::Section& s) { return s.first == id; });
  sections.push_back({.name = name, .first = id});
  return sections.size() - 1;
}

void remove_section(Doc& d, std::size_t section, bool with_slides) {
  if (section >= d.deck.sections.size()) return;
  step(d);
  slidora::model::Deck& deck = d.deck;
  if (with_slides) {
    for (const slidora::model::SectionRange& r : deck.section_ranges()) {
      if (r.section != section) continue;
      const std::size_t count = r.end > r.first ? r.end - r.first : 0;
      if (count < deck.slides.size() && r.end <= deck.slides.size())
        deck.slides.erase(deck.slides.begin() + static_cast<std::ptrdiff_t>(r.first),
                          deck.slides.begin() + static_cast<std::ptrdiff_t>(r.end));
      break;
    }
  }
  deck.sections.erase(deck.sections.begin() + static_cast<std::ptrdiff_t>(section));
}

}  // namespace slidora::doc
