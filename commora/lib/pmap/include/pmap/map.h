// pmap::Map: a persistent ordered map (B+tree with shared, reference-counted nodes).
// Copies are O(1) and share every node; a change copies only the path it touches.
#pragma once

#include <initializer_list>

#include "pmap/detail.h"

namespace pmap {

// Threads: a Map is a value. Any number of threads may read one Map, or copy it, at the same
// time; changing a Map needs that no other thread uses that same Map object. Copies held by
// other threads are never affected: a node reachable from more than one map is never changed
// in place.
//
// Keys are small copyable values ordered by operator<. Iterators, entries, and pointers from
// get()/first_key() point into the nodes: they stay valid while the map they came from is
// alive and unchanged. To change a map while walking it, walk a copy:
//   for (auto [k, v] : Map(m)) if (drop(v)) m.erase(k);
template <class K, class V>
class Map {
  using O = detail::Ops<K, V>;

 public:
  using key_type = K;
  using mapped_type = V;
  using iterator = detail::Iter<K, V, false>;
  using const_iterator = iterator;
  class Builder;

  Map() noexcept = default;
  Map(std::initializer_list<std::pair<K, V>> init) {
    for (const auto& [k, v] : init) set(k, v);
  }
  Map(const Map& o) noexcept : root_(o.root_), size_(o.size_) { O::retain(root_); }
  Map(Map&& o) noexcept : root_(o.root_), size_(o.size_) {
    o.root_ = nullptr;
    o.size_ = 0;
  }
  Map& operator=(const Map& o) noexcept {
    O::retain(o.root_);
    O::release(root_);
    root_ = o.root_;
    size_ = o.size_;
    return *this;
  }
  Map& operator=(Map&& o) noexcept {
    if (this != &o) {
      O::release(root_);
      root_ = o.root_;
      size_ = o.size_;
      o.root_ = nullptr;
      o.size_ = 0;
    }
    return *this;
  }
  ~Map() { O::release(root_); }

  void swap(Map& o) noexcept {
    std::swap(root_, o.root_);
    std::swap(size_, o.size_);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // --- lookup ---
  const V* get(const K& k) const { return O::find(root_, k); }  // null when absent
  bool contains(const K& k) const { return get(k) != nullptr; }
  V get_or(const K& k, const V& fallback) const {
    const V* v = get(k);
    return v ? *v : fallback;
  }

  // --- changes ---
  // Inserts or replaces; true when k was new. Key and value are taken by value, so they may
  // come from this very map.
  bool set(K k, V v) {
    if (!root_) {
      auto* l = new typename O::L;
      O::leaf_insert(l, 0, k, std::move(v));
      root_ = l;
      size_ = 1;
      return true;
    }
    typename O::Split split;
    bool added = O::insert(root_, k, std::move(v), split);
    if (split.right) root_ = O::grow_root(root_, split);
    size_ += added;
    return added;
  }

  // Removes k; true when it was present. An absent key leaves every node shared.
  bool erase(K k) {
    if (!contains(k)) return false;
    O::erase(root_, k);
    O::shrink_root(root_);
    --size_;
    return true;
  }

  // Calls fn(V&) on k's value in a node this map owns alone; false (and no copying) when k
  // is absent.
  template <class F>
  bool update(K k, F&& fn) {
    if (!contains(k)) return false;
    O::update(root_, k, fn);
    return true;
  }

  void clear() {
    O::release(root_);
    root_ = nullptr;
    size_ = 0;
  }

  // --- order ---
  iterator begin() const { return iterator::first(root_); }
  iterator end() const { return iterator(root_); }
  iterator find(const K& k) const {
    iterator it = lower_bound(k);
    return (it != end() && !(k < it.key())) ? it : end();
  }
  iterator lower_bound(const K& k) const { return iterator::seek(root_, k, false); }  // >= k
  iterator upper_bound(const K& k) const { return iterator::seek(root_, k, true); }   // > k
  iterator nth(std::size_t i) const { return iterator::nth(root_, i); }  // end() when i >= size
  std::size_t rank(const K& k) const { return O::rank(root_, k); }      // keys less than k

  Range<iterator> range(const K& lo, const K& hi) const {  // lo <= key < hi
    iterator b = lower_bound(lo);
    return {b, hi < lo ? b : lower_bound(hi)};
  }
  Range<iterator> range_closed(const K& lo, const K& hi) const {  // lo <= key <= hi
    iterator b = lower_bound(lo);
    return {b, hi < lo ? b : upper_bound(hi)};
  }
  Range<iterator> from(const K& lo) const { return {lower_bound(lo), end()}; }  // key >= lo

  const K* first_key() const { return root_ ? &begin().key() : nullptr; }
  const K* last_key() const { return root_ ? &(--end()).key() : nullptr; }

  // Calls fn(const K&, const V&) for every entry in order; faster than the iterator.
  template <class F>
  void for_each(F&& fn) const {
    if (root_) O::for_each(root_, fn);
  }

  // Whether the two maps are one version (copies of each other with no change since).
  bool same_root(const Map& o) const { return root_ == o.root_; }
  friend bool same_root(const Map& a, const Map& b) { return a.same_root(b); }

  friend bool operator==(const Map& a, const Map& b)
    requires requires(const V& x) { x == x; }
  {
    if (a.size_ != b.size_) return false;
    if (a.root_ == b.root_) return true;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      auto x = *i;
      auto y = *j;
      if (x.key < y.key || y.key < x.key || !(x.value == y.value)) return false;
    }
    return true;
  }

  // Builds a map from entries in ascending key order in O(n); each entry is a pair
  // (first, second) or an Entry (key, value). See Builder for unsorted input.
  template <class R>
  static Map from_sorted(const R& entries);

  // --- for tests ---
  // True when order, separators, counts, fill and depth are all sound.
  bool check() const {
    if (!root_) return size_ == 0;
    unsigned leaf_depth = ~0u;
    return O::check(root_, nullptr, nullptr, true, 0, leaf_depth) == size_;
  }
  unsigned depth() const { return O::depth(root_); }  // inner levels above the leaves
  // Calls fn(node identity, depth) for each node top-down; descends where fn returns true.
  template <class F>
  void visit_nodes(F&& fn) const {
    if (root_) visit(root_, 0, fn);
  }

 private:
  template <class F>
  static void visit(const detail::Node* n, unsigned d, F& fn) {
    if (!fn(static_cast<const void*>(n), d) || n->leaf) return;
    const auto* in = O::inner(n);
    for (unsigned i = 0; i < in->n; ++i) visit(in->kids[i], d + 1, fn);
  }

  template <class>
  friend class Set;

  detail::Node* root_ = nullptr;
  std::size_t size_ = 0;
};

// Builds a map in O(n) from entries pushed in ascending key order, filling nodes fully.
// A repeated key replaces the value pushed before it; a key below its predecessor is still
// stored correctly, by ordinary insertion from then on.
template <class K, class V>
class Map<K, V>::Builder {
 public:
  Builder() = default;
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  ~Builder() {
    if (top_ >= 0) O::release(spine_[top_]);
  }

  template <class W = V>
  void push(const K& k, W&& v) {
    if (spilled_) {
      spill_.set(k, std::forward<W>(v));
      return;
    }
    auto* l = static_cast<typename O::L*>(spine_[0]);
    if (l) {
      const K& last = l->keys[l->n - 1];
      if (!(last < k)) {
        if (!(k < last)) {
          l->vals()[l->n - 1] = std::forward<W>(v);
          return;
        }
        spill_ = std::move(*this).finish();
        spilled_ = true;
        spill_.set(k, std::forward<W>(v));
        return;
      }
      if (l->n == detail::kCap) {
        auto* fresh = new typename O::L;
        attach(1, fresh, k);
        l = fresh;
      }
    } else {
      l = new typename O::L;
      spine_[0] = l;
      top_ = 0;
    }
    O::leaf_insert(l, l->n, k, std::forward<W>(v));
    ++count_;
  }

  std::size_t size() const { return spilled_ ? spill_.size() : count_; }

  // The map built so far; the builder is left empty.
  Map finish() && {
    if (spilled_) {
      spilled_ = false;
      return std::move(spill_);
    }
    Map m;
    if (top_ < 0) return m;
    for (int lv = 1; lv <= top_; ++lv) {
      auto* in = O::inner(spine_[lv]);
      in->counts[in->n - 1] = O::size_of(spine_[lv - 1]);
    }
    // Only the right edge can be short: even it out with its full left neighbour.
    detail::Node* n = spine_[top_];
    while (!n->leaf) {
      auto* in = O::inner(n);
      if (in->kids[in->n - 1]->n < detail::kMin) O::fix_underflow(in, in->n - 1u);
      n = in->kids[in->n - 1];
    }
    m.root_ = spine_[top_];
    m.size_ = count_;
    for (auto& s : spine_) s = nullptr;
    top_ = -1;
    count_ = 0;
    return m;
  }

 private:
  // The node at level lv - 1 is full: fresh, whose first key is sep, follows it.
  void attach(int lv, detail::Node* fresh, const K& sep) {
    detail::Node* full = spine_[lv - 1];
    auto* p = lv <= top_ ? O::inner(spine_[lv]) : nullptr;
    if (!p) {
      assert(lv < static_cast<int>(detail::kMaxDepth));
      p = new typename O::I;
      p->keys[0] = sep;
      p->kids[0] = full;
      p->n = 1;
      spine_[lv] = p;
      top_ = lv;
    }
    p->counts[p->n - 1] = O::size_of(full);
    if (p->n == detail::kCap) {
      auto* q = new typename O::I;
      attach(lv + 1, q, sep);
      p = q;
    }
    p->keys[p->n] = sep;
    p->kids[p->n] = fresh;
    p->counts[p->n] = 0;
    ++p->n;
    spine_[lv - 1] = fresh;
  }

  detail::Node* spine_[detail::kMaxDepth + 1] = {};  // the open node of each level
  int top_ = -1;                                     // level of the root so far
  std::size_t count_ = 0;
  bool spilled_ = false;
  Map spill_;
};

template <class K, class V>
template <class R>
Map<K, V> Map<K, V>::from_sorted(const R& entries) {
  Builder b;
  for (const auto& e : entries) {
    if constexpr (requires { e.first; })
      b.push(e.first, e.second);
    else
      b.push(e.key, e.value);
  }
  return std::move(b).finish();
}

}  // namespace pmap
