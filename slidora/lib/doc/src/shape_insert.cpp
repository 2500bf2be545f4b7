#include "doc/shape_insert.h"

#include <array>
#include <string>

#include "model/shape.h"

namespace doc {

bool is_line_preset(std::string_view preset) {
  constexpr std::array<std::string_view, 4> LINES{"line", "straightConnector1", "bentConnector3", "curvedConnector3"};
  for (const std::string_view l : LINES)
    if (preset == l) return true;
  return false;
}

Selection insert_preset(Doc& doc, std::size_t slide, std::string_view preset, std::string_view name) {
  if (slide >= doc.deck.slides.size() || preset.empty()) return {};
  const bool line = is_line_preset(preset);
  const float w = line ? NEW_LINE_W : NEW_SHAPE_W;
  const float h = line ? 0 : NEW_SHAPE_H;
  doc.typing.reset();
  doc.snapshot();
  const std::uint64_t id = ++doc.deck.next_id;
  std::string shown(name);
  shown += ' ' + std::to_string(id);
  doc.deck.slides[slide].shapes.push_back(
      model::Shape::geom(id, shown, {(doc.deck.width - w) / 2, (doc.deck.height - h) / 2, w, h}, std::string(preset)));
  return {id};
}

}  // namespace doc
