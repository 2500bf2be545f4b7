// Layouts and slides as far as this reader goes yet: each slide of the list becomes a slide
// of the deck, without content; the shape readers fill them in.
#include "pptx/reader.h"

namespace pptx::read {

void read_layout(R&, const std::string&) {}

model::Slide read_slide(R& r, const std::string&) {
  model::Slide s;
  s.id = r.fresh_id();
  return s;
}

}  // namespace pptx::read
