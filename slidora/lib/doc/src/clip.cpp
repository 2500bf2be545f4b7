// Copy, paste, duplicate and delete on a slide's shapes.
#include "doc/clip.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "model/exchange_clipboard.h"

namespace doc {

namespace {

// Fresh ids, moved, on top; one undo step.
Selection add_copies(Doc& doc, std::size_t slide, std::vector<model::Shape> copies) {
  if (copies.empty() || slide >= doc.deck.slides.size()) return {};
  Selection ids;
  for (model::Shape& s : copies) {
    renumber_shape(s, doc.deck.next_id);
    model::offset_shape(s, COPY_OFFSET, COPY_OFFSET);
    ids.push_back(s.id);
  }
  auto& shapes = doc.deck.slides[slide].shapes;
  for (model::Shape& s : copies) shapes.push_back(std::move(s));
  return ids;
}

}  // namespace

Selection paste_shapes(Doc& doc, std::size_t slide, const model::exchange::Pasted& pasted) {
  if (pasted.shapes.empty() || slide >= doc.deck.slides.size()) return {};
  doc.typing.reset();
  doc.snapshot();
  for (const auto& [name, text] : pasted.media) {
    if (!model::exchange::safe_media_name(name) || doc.deck.media.contains(name)) continue;
    if (auto bytes = model::exchange::decode_base64(text))
      doc.deck.media.emplace(name, std::make_shared<const std::string>(std::move(*bytes)));
  }
  return add_copies(doc, slide, pasted.shapes);
}

Selection duplicate_shapes(Doc& doc, std::size_t slide, const Selection& selection) {
  if (slide >= doc.deck.slides.size()) return {};
  std::vector<model::Shape> copies;
  for (const model::Shape* s : selected_shapes(doc.deck.slides[slide], selection)) copies.push_back(*s);
  if (copies.empty()) return {};
  doc.typing.reset();
  doc.snapshot();
  return add_copies(doc, slide, std::move(copies));
}

bool delete_shapes(Doc& doc, std::size_t slide, Selection& selection) {
  const Selection ids = std::exchange(selection, {});
  if (ids.empty() || slide >= doc.deck.slides.size()) return false;
  doc.typing.reset();
  doc.snapshot();
  model::Slide& s = doc.deck.slides[slide];
  Selection removed;
  for (const model::Shape& shape : s.shapes)
    if (!shape.locked && std::find(ids.begin(), ids.end(), shape.id) != ids.end()) removed.push_back(shape.id);
  remove_selected(s.shapes, ids);
  drop_anims_of(s.anims, removed);
  return true;
}

std::optional<model::exchange::Pasted> pasted_for(std::string_view pasteboard_text) {
  const auto payload = model::exchange::payload_for(pasteboard_text);
  if (!payload) return std::nullopt;
  return model::exchange::read_payload(*payload);
}

}  // namespace doc
