#include "penmoro/layout/shapes.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace penmoro::layout {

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

namespace {

// Two outlines that shape to the same text: formats compared as given out by one pool.
bool same_outline(const Text& a, const Text& b) {
  const TextSource &x = *a.outlined, &y = *b.outlined;
  if (x.chars != y.chars || x.wrap_width != y.wrap_width || x.align != y.align || x.justify != y.justify ||
      x.first_row_min_height != y.first_row_min_height || x.sections.size() != y.sections.size())
    return false;
  for (std::size_t i = 0; i < x.sections.size(); ++i) {
    const TextSource::Part &p = x.sections[i], &q = y.sections[i];
    if (p.start != q.start || p.end != q.end || p.leading != q.leading || p.format != q.format) return false;
  }
  return a.rows == b.rows && a.width == b.width && a.height == b.height;
}

}  // namespace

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
  // A band that reads the same on every page (no page number) keeps one outline for all.
  std::unordered_map<std::string_view, std::vector<TextRef>> bands;
  for (Decor& d : l.decors) {
    keep(d.text, d.page >= lo && d.page <= hi);
    if (!d.text || !d.text->outlined) continue;
    std::vector<TextRef>& same = bands[d.text->outlined->chars];
    auto it = std::find_if(same.begin(), same.end(), [&](const TextRef& t) { return same_outline(*t, *d.text); });
    if (it != same.end()) {
      d.text = *it;
    } else {
      same.push_back(d.text);
    }
  }
}

}  // namespace penmoro::layout
