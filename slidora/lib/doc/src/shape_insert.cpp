#include "slidora/doc/shape_insert.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/layout.h"
#include "model/shape.h"

namespace slidora::doc {

bool is_line_preset(std::string_view preset) {
  // The model's own list, so the size given here and the style new_shape gives agree.
  return model::Shape::geom(0, "", {}, std::string(preset)).is_line();
}

model::Color new_text_colour(const model::Deck& deck, std::size_t slide) {
  const model::Slot slot = slide < deck.slides.size() ? deck.text_slot(deck.slides[slide]) : model::Slot::Dk1;
  return model::Color(model::Color::Theme{slot, 0, 255});
}

void take_new_text_colour(const model::Deck& deck, std::size_t slide, model::TextBody& body) {
  const model::Color colour = new_text_colour(deck, slide);
  for (model::Para& p : body.paras) {
    for (model::Run& r : p.runs) r.style.color = colour;
    p.end.color = colour;
  }
}

Selection place_new_shape(Doc& doc, std::size_t slide, model::Shape shape) {
  if (slide >= doc.deck.slides.size()) return {};
  const float w = shape.frame.w, h = shape.frame.h;
  const float x = (doc.deck.width - w) * 0.5f;
  auto& shapes = doc.deck.slides[slide].shapes;
  // Exact equality on purpose: only what an earlier insert put there counts as taken.
  const auto taken = std::count_if(shapes.begin(), shapes.end(), [x](const model::Shape& s) { return s.frame.x == x; });
  const float y = std::min(static_cast<float>(taken) * NEW_SHAPE_STEP + (doc.deck.height - h) * 0.5f, doc.deck.height - h);
  shape.frame.x = x;
  shape.frame.y = y;
  const std::uint64_t id = shape.id;
  doc.typing.reset();
  doc.snapshot();
  shapes.push_back(std::move(shape));
  return {id};
}

Selection insert_preset(Doc& doc, std::size_t slide, std::string_view preset, std::string_view name) {
  if (slide >= doc.deck.slides.size() || preset.empty()) return {};
  const bool line = is_line_preset(preset);
  const float w = line ? NEW_LINE_W : NEW_SHAPE_W;
  const float h = line ? 0 : NEW_SHAPE_H;
  // The design's shape style: accent fill and outline (lines: an accent stroke), text in light.
  model::Shape s = model::templates::new_shape(doc.deck, {0, 0, w, h}, preset);
  s.name = std::string(name) + ' ' + std::to_string(s.id);
  return place_new_shape(doc, slide, std::move(s));
}

}  // namespace slidora::doc
