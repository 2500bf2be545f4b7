// Removing, hiding and moving slides; adding and removing sections.
#include "doc/cmd_slides.h"

#include <algorithm>

namespace doc {

namespace {

void step(Doc& d) {
  d.typing.reset();
  d.snapshot();
}

}  // namespace

bool remove_slide(Doc& d, std::size_t slide) {
  auto& slides = d.deck.slides;
  if (slide >= slides.size() || slides.size() < 2) return false;
  step(d);
  slides.erase(slides.begin() + static_cast<std::ptrdiff_t>(slide));
  return true;
}

void toggle_hidden(Doc& d, std::size_t slide) {
  if (slide >= d.deck.slides.size()) return;
  step(d);
  d.deck.slides[slide].hidden = !d.deck.slides[slide].hidden;
}

std::optional<std::size_t> move_slide(Doc& d, std::size_t from, std::size_t to) {
  auto& slides = d.deck.slides;
  if (from >= slides.size() || from == to) return std::nullopt;
  const std::size_t place = std::min(to, slides.size() - 1);
  step(d);
  model::Slide moved = std::move(slides[from]);
  slides.erase(slides.begin() + static_cast<std::ptrdiff_t>(from));
  slides.insert(slides.begin() + static_cast<std::ptrdiff_t>(place), std::move(moved));
  return place;
}

std::optional<std::size_t> add_section(Doc& d, std::size_t slide, const std::string& name) {
  if (slide >= d.deck.slides.size()) return std::nullopt;
  step(d);
  const std::uint64_t id = d.deck.slides[slide].id;
  auto& sections = d.deck.sections;
  std::erase_if(sections, [&](const model::Section& s) { return s.first == id; });
  sections.push_back({.name = name, .first = id});
  return sections.size() - 1;
}

void remove_section(Doc& d, std::size_t section, bool with_slides) {
  if (section >= d.deck.sections.size()) return;
  step(d);
  model::Deck& deck = d.deck;
  if (with_slides) {
    for (const model::SectionRange& r : deck.section_ranges()) {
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

}  // namespace doc
