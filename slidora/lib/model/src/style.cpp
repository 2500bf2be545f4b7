// The process's tables of run styles and paragraph formats: entries in blocks that double in size and never move, so
// that reading an entry takes no lock; adding one takes the table's lock and a hash lookup.
// Each entry counts the styles that refer to it; the last one gone gives the entry back for
// the next new style.
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "slidora/model/text.h"

namespace slidora::model {

namespace {

template <class V>
struct StyleEntry {
  V style;
  bool self_equal;  // false when the style holds a NaN
  std::atomic<std::uint32_t> refs;
  bool live;  // under the table's lock: false once given back
};

template <typename T>
void style_mix(std::size_t& h, const T& v) {
  h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// Equal floats hash alike (0 and -0 among them); a NaN's hash does not matter, it never matches.
void style_mix_float(std::size_t& h, float f) { style_mix(h, f == 0 ? 0.0f : f); }

template <typename T>
void style_mix_opt(std::size_t& h, const std::optional<T>& v) {
  style_mix(h, v.has_value());
  if (!v) return;
  if constexpr (std::is_same_v<T, float>) style_mix_float(h, *v);
  else style_mix(h, *v);
}

void style_mix_color(std::size_t& h, const std::optional<Color>& c) {
  style_mix(h, c.has_value());
  if (!c) return;
  style_mix(h, c->v.index());
  if (const auto* rgb = std::get_if<Color::Rgb>(&c->v)) {
    style_mix(h, (rgb->r << 24) | (rgb->g << 16) | (rgb->b << 8) | rgb->a);
  } else {
    const auto& t = std::get<Color::Theme>(c->v);
    style_mix(h, static_cast<int>(t.slot));
    style_mix_float(h, t.bright);
    style_mix(h, t.alpha);
  }
}

std::size_t style_hash(const RunStyle& s) {
  std::size_t h = 0;
  style_mix_opt(h, s.font);
  style_mix_opt(h, s.size);
  style_mix_opt(h, s.bold);
  style_mix_opt(h, s.italic);
  style_mix_opt(h, s.underline);
  style_mix_opt(h, s.strike);
  style_mix_color(h, s.color);
  style_mix_color(h, s.highlight);
  style_mix_opt(h, s.baseline);
  style_mix_opt(h, s.spacing);
  style_mix_opt(h, s.caps);
  style_mix_opt(h, s.link);
  return h;
}

std::size_t style_hash(const ParaFormat& f) {
  std::size_t h = 0;
  style_mix(h, static_cast<int>(f.align));
  style_mix(h, f.level);
  style_mix(h, f.bullet.v.index());
  if (const auto* c = std::get_if<Bullet::Char>(&f.bullet.v)) style_mix(h, static_cast<std::uint32_t>(c->c));
  if (const auto* n = std::get_if<Bullet::Number>(&f.bullet.v)) style_mix(h, std::string_view(n->scheme));
  style_mix_float(h, f.margin);
  style_mix_float(h, f.indent);
  style_mix_float(h, f.space_before);
  style_mix_float(h, f.space_after);
  style_mix_float(h, f.line_spacing);
  return h;
}

std::size_t style_hash(const BodyFormat& f) {
  std::size_t h = 0;
  style_mix(h, static_cast<int>(f.anchor));
  for (float v : f.inset) style_mix_float(h, v);
  style_mix(h, f.wrap);
  style_mix(h, static_cast<int>(f.autofit));
  style_mix_float(h, f.scale);
  style_mix(h, f.vertical);
  style_mix(h, f.columns);
  return h;
}

template <class V>
class StyleTable {
 public:
  // Block k holds kFirst << k entries; 24 blocks hold more than 2^32.
  static constexpr std::uint32_t kFirst = 256;
  static constexpr std::size_t kBlocks = 24;

  StyleTable() { add(V{}, style_hash(V{})); }

  StyleEntry<V>& at(std::uint32_t index) const {
    const std::uint64_t j = std::uint64_t{index} + kFirst;
    const auto k = static_cast<std::size_t>(std::bit_width(j) - std::bit_width(std::uint64_t{kFirst}));
    return blocks_[k].load(std::memory_order_acquire)[j - (std::uint64_t{kFirst} << k)];
  }

  // The entry of the style with one more reference.
  std::uint32_t intern(const V& style) {
    const std::size_t h = style_hash(style);
    std::lock_guard lock(mutex_);
    const auto [first, last] = by_hash_.equal_range(h);
    for (auto it = first; it != last; ++it) {
      StyleEntry<V>& e = at(it->second);
      if (e.style == style) {
        if (it->second != 0) e.refs.fetch_add(1, std::memory_order_relaxed);
        return it->second;
      }
    }
    return add(style, h);
  }

  // A count that reached zero outside the lock: the entry goes unless it was found again since.
  void drop(std::uint32_t index) {
    std::lock_guard lock(mutex_);
    StyleEntry<V>& e = at(index);
    // Another drop of the same count may have come first.
    if (!e.live || e.refs.load(std::memory_order_acquire) != 0) return;
    const auto [first, last] = by_hash_.equal_range(style_hash(e.style));
    for (auto it = first; it != last; ++it)
      if (it->second == index) {
        by_hash_.erase(it);
        break;
      }
    e.style = V{};  // lets go of its texts now
    e.live = false;
    free_.push_back(index);
    --used_;
  }

  std::size_t size() {
    std::lock_guard lock(mutex_);
    return used_;
  }

 private:
  // Under the lock (or from the constructor).
  std::uint32_t add(const V& style, std::size_t h) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
      StyleEntry<V>& e = at(index);
      e.style = style;
      e.self_equal = style == style;
      e.refs.store(1, std::memory_order_relaxed);
      e.live = true;
    } else {
      const std::uint64_t j = std::uint64_t{count_} + kFirst;
      const auto k = static_cast<std::size_t>(std::bit_width(j) - std::bit_width(std::uint64_t{kFirst}));
      if (k >= kBlocks) std::abort();  // 2^32 styles in use: memory ran out long before
      StyleEntry<V>* block = blocks_[k].load(std::memory_order_relaxed);
      if (!block) {
        // Raw storage: only the entries made touch their pages.
        block = static_cast<StyleEntry<V>*>(::operator new(sizeof(StyleEntry<V>) * (std::size_t{kFirst} << k)));
        blocks_[k].store(block, std::memory_order_release);
      }
      new (&block[j - (std::uint64_t{kFirst} << k)]) StyleEntry<V>{style, style == style, 1, true};
      index = static_cast<std::uint32_t>(count_++);
    }
    ++used_;
    by_hash_.emplace(h, index);
    return index;
  }

  std::mutex mutex_;
  std::array<std::atomic<StyleEntry<V>*>, kBlocks> blocks_{};
  std::size_t count_ = 0;  // entries ever made
  std::size_t used_ = 0;   // of them in use
  std::vector<std::uint32_t> free_;
  std::unordered_multimap<std::size_t, std::uint32_t> by_hash_;
};

// Never destroyed: values are read until the last thread ends.
template <class V>
StyleTable<V>& style_table() {
  static StyleTable<V>* t = new StyleTable<V>();
  return *t;
}

}  // namespace

// The default value is entry 0 and is recognised without the table's lock: many bodies and
// paragraphs keep every default.
template <class V>
Shared<V>::Shared(const V& value) : index_(value == V{} ? 0 : style_table<V>().intern(value)) {}

template <class V>
const V& Shared<V>::get() const {
  return style_table<V>().at(index_).style;
}

// Equal values share an entry, so different entries are different values.
template <class V>
bool Shared<V>::self_equal(std::uint32_t index) {
  return style_table<V>().at(index).self_equal;
}

template <class V>
std::size_t Shared<V>::table_size() {
  return style_table<V>().size();
}

template <class V>
void Shared<V>::add_ref(std::uint32_t index) {
  style_table<V>().at(index).refs.fetch_add(1, std::memory_order_relaxed);
}

template <class V>
void Shared<V>::drop_ref(std::uint32_t index) noexcept {
  StyleTable<V>& t = style_table<V>();
  if (t.at(index).refs.fetch_sub(1, std::memory_order_acq_rel) == 1) t.drop(index);
}

template class Shared<RunStyle>;
template class Shared<ParaFormat>;
template class Shared<BodyFormat>;

}  // namespace slidora::model
