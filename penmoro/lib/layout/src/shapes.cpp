#include "layout/shapes.h"

#include <algorithm>

namespace layout {

ShapeCache::ShapeCache(FontContext& fonts, std::size_t max_chars) : fonts_(fonts), max_chars_(max_chars) {}

TextRef ShapeCache::get(const TextRef& outline) {
  if (!outline || !outline->outlined) return outline;
  if (auto it = index_.find(outline.get()); it != index_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    ++hits;
    return it->second->shaped;
  }
  ++misses;
  TextRef shaped = reshape(fonts_, outline);
  const std::size_t weight = shaped->char_count() + 16;
  lru_.push_front(Entry{outline, shaped, weight});
  index_.emplace(outline.get(), lru_.begin());
  chars_ += weight;
  while (chars_ > max_chars_ && lru_.size() > 1) {
    const Entry& last = lru_.back();
    chars_ -= last.weight;
    index_.erase(last.outline.get());
    lru_.pop_back();
  }
  return shaped;
}

TextRef Layout::shaped(const TextRef& t) const {
  if (!t || !t->outlined || !shapes) return t;
  return shapes->get(t);
}

bool on_pages(const ParaBox& box, const KeepShaped& keep) {
  const std::uint64_t lo = keep.first > keep.margin ? keep.first - keep.margin : 0;
  const std::uint64_t hi = keep.last + keep.margin;
  for (const Piece& pc : box.pieces)
    if (pc.page >= lo && pc.page <= hi) return true;
  return false;
}

void keep_near(Layout& l, FontContext& fonts, std::uint64_t first, std::uint64_t last, std::uint64_t margin) {
  if (!l.shapes || &l.shapes->fonts() != &fonts) l.shapes = std::make_shared<ShapeCache>(fonts);
  const KeepShaped range{first, last, margin};
  const std::uint64_t lo = first > margin ? first - margin : 0;
  const std::uint64_t hi = last + margin;
  // A text shared by several holders (a paragraph over two pages of a band story) gets one
  // outline. The map holds the shaped texts too, so that no address is used twice meanwhile.
  std::unordered_map<const Text*, std::pair<TextRef, TextRef>> outlines;
  FormatPool formats;
  auto keep = [&](TextRef& text, bool near) {
    if (!text) return;
    if (near) {
      if (text->outlined) text = l.shapes->get(text);
      return;
    }
    if (text->outlined) return;
    auto [it, fresh] = outlines.try_emplace(text.get());
    if (fresh) it->second = {text, outline(*text, formats)};
    if (it->second.second) text = it->second.second;
  };
  for (ParaBox& box : l.boxes) keep(box.text, on_pages(box, range));
  for (Decor& d : l.decors) keep(d.text, d.page >= lo && d.page <= hi);
}

}  // namespace layout
