#include "slidora/assist/context.h"

#include "slidora/assist/summary.h"

namespace slidora::ki {

std::string kontext(const slidora::doc::Doc& d, std::size_t current, std::string_view untitled) {
  const slidora::model::Deck& deck = d.deck;
  std::string out = "Offen: „" + d.name(untitled) + "“, Design " + deck.theme.name + ", " +
                    std::to_string(deck.slides.size()) + " Folien, Folie " + std::to_string(current + 1) +
                    " ist ausgewählt. ";
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    std::string title = deck.slides[i].title();
    title = title.empty() ? std::string("(ohne Titel)") : first_chars(title, CONTEXT_TITLE);
    out += std::to_string(i + 1) + ": " + title + ". ";
    // Checked after each entry, so the text may run past the limit by its last entry.
    if (out.size() > CONTEXT_BYTES) {
      out += "…";
      break;
    }
  }
  return out;
}

}  // namespace slidora::ki
