// Slide edits, each one undo step.
#include "slidora/doc/slides.h"

#include <algorithm>
#include <utility>

#include "slidora/model/layout.h"

namespace slidora::doc {

namespace {

// A slide edit closes the typing run before its step.
void step(Doc& doc) {
  doc.typing.reset();
  doc.snapshot();
}

bool has_layout(const slidora::model::Deck& deck, std::uint64_t id) {
  return std::any_of(deck.layouts.begin(), deck.layouts.end(), [&](const slidora::model::Layout& l) { return l.id == id; });
}

}  // namespace

std::optional<std::uint64_t> new_slide_layout(const slidora::model::Deck& deck, std::size_t current,
                                              std::optional<std::uint64_t> asked) {
  if (asked) return has_layout(deck, *asked) ? asked : std::nullopt;
  if (deck.layouts.empty()) return std::nullopt;
  std::uint64_t id = current < deck.slides.size() ? deck.slides[current].layout : deck.layouts.front().id;
  if (!has_layout(deck, id)) id = deck.layouts.front().id;
  if (id == deck.layouts.front().id) {
    if (deck.layouts.size() < 2) return std::nullopt;
    id = deck.layouts[1].id;
  }
  return id;
}

std::optional<std::size_t> insert_slide(Doc& doc, std::size_t current, std::optional<std::uint64_t> layout) {
  const std::optional<std::uint64_t> id = new_slide_layout(doc.deck, current, layout);
  if (!id) return std::nullopt;
  step(doc);
  const std::size_t at = std::min(current + 1, doc.deck.slides.size());
  return slidora::model::templates::add_slide(doc.deck, *id, at);
}

std::optional<std::size_t> duplicate_slide(Doc& doc, std::size_t index) {
  if (index >= doc.deck.slides.size()) return std::nullopt;
  step(doc);
  return doc.deck.duplicate_slide(index);
}

bool delete_slide(Doc& doc, std::size_t index) {
  if (doc.deck.slides.size() < 2 || index >= doc.deck.slides.size()) return false;
  step(doc);
  slidora::model::Deck& d = doc.deck;
  const std::uint64_t gone = d.slides[index].id;
  d.slides.erase(d.slides.begin() + static_cast<std::ptrdiff_t>(index));
  // A section that opened with the slide now opens with the one that took its place.
  if (index < d.slides.size())
    for (slidora::model::Section& s : d.sections)
      if (s.first == gone) s.first = d.slides[index].id;
  std::erase_if(d.sections, [&](const slidora::model::Section& s) { return s.first == gone; });
  return true;
}

bool toggle_hidden(Doc& doc, std::size_t index) {
  if (index >= doc.deck.slides.size()) return false;
  step(doc);
  doc.deck.slides[index].hidden = !doc.deck.slides[index].hidden;
  return true;
}

std::optional<std::size_t> move_slide(Doc& doc, std::size_t from, std::size_t to) {
  std::vector<slidora::model::Slide>& slides = doc.deck.slides;
  if (from == to || from >= slides.size()) return std::nullopt;
  const std::size_t at = std::min(to, slides.size() - 1);
  if (at == from) return std::nullopt;
  step(doc);
  slidora::model::Slide moved = std::move(slides[from]);
  slides.erase(slides.begin() + static_cast<std::ptrdiff_t>(from));
  slides.insert(slides.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
  return at;
}

std::optional<std::size_t> touched_slide(const slidora::model::Deck& before, const slidora::model::Deck& after) {
  const std::vector<slidora::model::Slide>& was = before.slides;
  const std::vector<slidora::model::Slide>& now = after.slides;
  if (now.empty()) return std::nullopt;
  const auto index_of = [](const std::vector<slidora::model::Slide>& slides, std::uint64_t id) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < slides.size(); ++i)
      if (slides[i].id == id) return i;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!index_of(was, now[i].id)) return i;
  for (std::size_t i = 0; i < was.size(); ++i)
    if (!index_of(now, was[i].id)) return std::min(i, now.size() - 1);
  // The same slides: a move shows as a window of changed places at whose ends the moved one sits.
  std::size_t first = 0;
  while (first < now.size() && now[first].id == was[first].id) ++first;
  if (first < now.size()) {
    std::size_t last = now.size() - 1;
    while (last > first && now[last].id == was[last].id) --last;
    return now[last].id == was[first].id ? last : first;
  }
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!(now[i] == was[i])) return i;
  return std::nullopt;
}

}  // namespace slidora::doc
