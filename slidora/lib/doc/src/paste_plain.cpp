#include "slidora/doc/paste_plain.h"

#include <algorithm>
#include <utility>

#include "slidora/doc/shape_insert.h"
#include "slidora/model/layout.h"
#include "plattform/utf8.h"

namespace slidora::doc {

Selection paste_text_box(Doc& doc, std::size_t slide, std::string_view text) {
  if (slide >= doc.deck.slides.size() || text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  const std::string repaired = plattform::repair_utf8(text);
  std::string clean;
  clean.reserve(repaired.size());
  for (const char c : repaired)
    if (c != '\r') clean.push_back(c);
  // Half the slide wide, one line per paragraph high; the box grows with its text when edited.
  const float w = doc.deck.width / 2;
  const auto lines = static_cast<float>(std::count(clean.begin(), clean.end(), '\n') + 1);
  const float h = std::min(lines * 30.0f, doc.deck.height);
  slidora::model::Shape box = slidora::model::templates::text_box(doc.deck, {0, 0, w, h}, clean);
  take_new_text_colour(doc.deck, slide, *box.text);
  return place_new_shape(doc, slide, std::move(box));
}

}  // namespace slidora::doc
