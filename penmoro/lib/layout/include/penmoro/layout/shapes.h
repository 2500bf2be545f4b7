// The shaped texts of a window's layout, kept in proportion to what is on screen: paragraphs
// away from the shown pages keep only their outline (rows and sizes for the page flow, the
// job to shape them again), and a bounded cache holds the ones shaped again for a query or a
// frame, the least recently used dropped first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "penmoro/layout/page.h"
#include "penmoro/layout/text.h"

namespace penmoro::layout {

// Outlines shaped again, by outline. Tied to one FontContext; not for use by two threads.
class ShapeCache {
 public:
  // Beyond `max_chars` characters (each text counted 16 more) the least recently used texts
  // are dropped; the latest one stays whatever its length.
  explicit ShapeCache(FontContext& fonts, std::size_t max_chars = std::size_t{1} << 15);
  // The text with its glyphs: the outline shaped again, or found.
  TextRef get(const TextRef& outline);
  std::size_t size() const { return lru_.size(); }
  std::size_t chars() const { return chars_; }
  FontContext& fonts() { return fonts_; }
  std::uint64_t hits = 0, misses = 0;

 private:
  struct Entry {
    TextRef outline, shaped;
    std::size_t weight = 0;
  };
  FontContext& fonts_;
  std::size_t max_chars_;
  std::size_t chars_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<const Text*, std::list<Entry>::iterator> index_;
};

// The pages around [first, last] kept shaped: boxes and decorations with a piece within
// `margin` pages of them hold their shaped text, all others only its outline.
void keep_near(Layout& l, FontContext& fonts, std::uint64_t first, std::uint64_t last,
               std::uint64_t margin = KeepShaped{}.margin);

}  // namespace penmoro::layout
