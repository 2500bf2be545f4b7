// The process's table of run styles: entries in blocks that double in size and never move, so
// that reading an entry takes no lock; adding one takes the table's lock and a hash lookup.
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "model/text.h"

namespace model {

namespace {

struct Entry {
  RunStyle style;
  bool self_equal;  // false when the style holds a NaN
};

template <typename T>
void mix(std::size_t& h, const T& v) {
  h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// Equal floats hash alike (0 and -0 among them); a NaN's hash does not matter, it never matches.
void mix_float(std::size_t& h, float f) { mix(h, f == 0 ? 0.0f : f); }

template <typename T>
void mix_opt(std::size_t& h, const std::optional<T>& v) {
  mix(h, v.has_value());
  if (!v) return;
  if constexpr (std::is_same_v<T, float>) mix_float(h, *v);
  else mix(h, *v);
}

void mix_color(std::size_t& h, const std::optional<Color>& c) {
  mix(h, c.has_value());
  if (!c) return;
  mix(h, c->v.index());
  if (const auto* rgb = std::get_if<Color::Rgb>(&c->v)) {
    mix(h, (rgb->r << 24) | (rgb->g << 16) | (rgb->b << 8) | rgb->a);
  } else {
    const auto& t = std::get<Color::Theme>(c->v);
    mix(h, static_cast<int>(t.slot));
    mix_float(h, t.bright);
    mix(h, t.alpha);
  }
}

std::size_t hash(const RunStyle& s) {
  std::size_t h = 0;
  mix_opt(h, s.font);
  mix_opt(h, s.size);
  mix_opt(h, s.bold);
  mix_opt(h, s.italic);
  mix_opt(h, s.underline);
  mix_opt(h, s.strike);
  mix_color(h, s.color);
  mix_color(h, s.highlight);
  mix_opt(h, s.baseline);
  mix_opt(h, s.spacing);
  mix_opt(h, s.caps);
  mix_opt(h, s.link);
  return h;
}

class Table {
 public:
  // Block k holds kFirst << k entries; 24 blocks hold more than 2^32.
  static constexpr std::uint32_t kFirst = 256;
  static constexpr std::size_t kBlocks = 24;

  Table() { add(RunStyle{}, hash(RunStyle{})); }

  const Entry& at(std::uint32_t index) const {
    const std::uint64_t j = std::uint64_t{index} + kFirst;
    const auto k = static_cast<std::size_t>(std::bit_width(j) - std::bit_width(std::uint64_t{kFirst}));
    return blocks_[k].load(std::memory_order_acquire)[j - (std::uint64_t{kFirst} << k)];
  }

  std::uint32_t intern(const RunStyle& style) {
    const std::size_t h = hash(style);
    std::lock_guard lock(mutex_);
    const auto [first, last] = by_hash_.equal_range(h);
    for (auto it = first; it != last; ++it)
      if (at(it->second).style == style) return it->second;
    return add(style, h);
  }

  std::size_t size() {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  // Under the lock (or from the constructor).
  std::uint32_t add(const RunStyle& style, std::size_t h) {
    const std::uint64_t j = std::uint64_t{count_} + kFirst;
    const auto k = static_cast<std::size_t>(std::bit_width(j) - std::bit_width(std::uint64_t{kFirst}));
    if (k >= kBlocks) std::abort();  // 2^32 distinct styles: memory ran out long before
    Entry* block = blocks_[k].load(std::memory_order_relaxed);
    if (!block) {
      // Raw storage: only the entries made touch their pages.
      block = static_cast<Entry*>(::operator new(sizeof(Entry) * (std::size_t{kFirst} << k)));
      blocks_[k].store(block, std::memory_order_release);
    }
    new (&block[j - (std::uint64_t{kFirst} << k)]) Entry{style, style == style};
    const auto index = static_cast<std::uint32_t>(count_++);
    by_hash_.emplace(h, index);
    return index;
  }

  std::mutex mutex_;
  std::array<std::atomic<Entry*>, kBlocks> blocks_{};
  std::size_t count_ = 0;
  std::unordered_multimap<std::size_t, std::uint32_t> by_hash_;
};

// Never destroyed: styles are read until the last thread ends.
Table& table() {
  static Table* t = new Table();
  return *t;
}

}  // namespace

Style::Style(const RunStyle& style) : index_(table().intern(style)) {}

const RunStyle& Style::get() const { return table().at(index_).style; }

bool operator==(const Style& a, const Style& b) {
  // Equal styles share an entry, so different entries are different styles.
  return a.index_ == b.index_ && table().at(a.index_).self_equal;
}

std::size_t Style::table_size() { return table().size(); }

}  // namespace model
