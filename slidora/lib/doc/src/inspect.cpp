// The panel's edits of the selected shapes.
#include "doc/inspect.h"

#include <algorithm>
#include <vector>

namespace doc {

namespace {

void apply(model::Slide& slide, std::span<const std::uint64_t> ids, const ShapeChange& change) {
  // An id named twice changes its shape once: toggles must not undo themselves.
  std::vector<model::Shape*> done;
  for (const std::uint64_t id : ids) {
    model::Shape* s = model::find_shape_mut(slide.shapes, id);
    if (s == nullptr || std::find(done.begin(), done.end(), s) != done.end()) continue;
    done.push_back(s);
    change(*s);
  }
}

}  // namespace

void edit_selected(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, const ShapeChange& change) {
  if (ids.empty() || slide >= d.deck.slides.size()) return;
  d.typing.reset();
  d.snapshot();
  apply(d.deck.slides[slide], ids, change);
}

void edit_selected_live(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, std::uint64_t key,
                        bool gesture_goes_on, const ShapeChange& change) {
  if (ids.empty() || slide >= d.deck.slides.size()) return;
  if (gesture_goes_on && d.typing && d.typing->first == key) {
    d.touch();
    d.typing->second = d.clock();
  } else {
    d.snapshot_typing(key);
  }
  apply(d.deck.slides[slide], ids, change);
}

}  // namespace doc
