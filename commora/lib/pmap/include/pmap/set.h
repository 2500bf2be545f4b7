// pmap::Set: a persistent ordered set, a Map without values underneath.
// Same sharing, threading and iterator rules as pmap::Map.
#pragma once

#include "pmap/map.h"

namespace pmap {

template <class K>
class Set {
  using M = Map<K, Empty>;

 public:
  using key_type = K;
  using value_type = K;
  using iterator = detail::Iter<K, Empty, true>;
  using const_iterator = iterator;
  class Builder;

  Set() noexcept = default;
  Set(std::initializer_list<K> init) {
    for (const K& k : init) insert(k);
  }

  std::size_t size() const { return m_.size(); }
  bool empty() const { return m_.empty(); }
  bool contains(const K& k) const { return m_.contains(k); }

  bool insert(const K& k) { return m_.set(k, Empty{}); }  // true when k was new
  bool erase(const K& k) { return m_.erase(k); }          // true when k was present
  void clear() { m_.clear(); }
  void swap(Set& o) noexcept { m_.swap(o.m_); }

  iterator begin() const { return iterator::first(m_.root_); }
  iterator end() const { return iterator(m_.root_); }
  iterator find(const K& k) const {
    iterator it = lower_bound(k);
    return (it != end() && !(k < *it)) ? it : end();
  }
  iterator lower_bound(const K& k) const { return iterator::seek(m_.root_, k, false); }
  iterator upper_bound(const K& k) const { return iterator::seek(m_.root_, k, true); }
  iterator nth(std::size_t i) const { return iterator::nth(m_.root_, i); }
  std::size_t rank(const K& k) const { return m_.rank(k); }  // keys less than k

  Range<iterator> range(const K& lo, const K& hi) const {  // lo <= key < hi
    iterator b = lower_bound(lo);
    return {b, hi < lo ? b : lower_bound(hi)};
  }
  Range<iterator> range_closed(const K& lo, const K& hi) const {  // lo <= key <= hi
    iterator b = lower_bound(lo);
    return {b, hi < lo ? b : upper_bound(hi)};
  }
  Range<iterator> from(const K& lo) const { return {lower_bound(lo), end()}; }

  const K* first_key() const { return m_.first_key(); }
  const K* last_key() const { return m_.last_key(); }

  template <class F>
  void for_each(F&& fn) const {
    m_.for_each([&](const K& k, const Empty&) { fn(k); });
  }

  bool same_root(const Set& o) const { return m_.same_root(o.m_); }
  friend bool same_root(const Set& a, const Set& b) { return a.same_root(b); }
  friend bool operator==(const Set& a, const Set& b) { return a.m_ == b.m_; }

  // Builds a set from keys in ascending order in O(n).
  template <class R>
  static Set from_sorted(const R& keys) {
    Builder b;
    for (const K& k : keys) b.push(k);
    return std::move(b).finish();
  }

  bool check() const { return m_.check(); }
  unsigned depth() const { return m_.depth(); }
  template <class F>
  void visit_nodes(F&& fn) const {
    m_.visit_nodes(fn);
  }

 private:
  M m_;
};

// As Map::Builder: ascending keys in O(n), repeats ignored, out-of-order keys still stored.
template <class K>
class Set<K>::Builder {
 public:
  void push(const K& k) { b_.push(k, Empty{}); }
  std::size_t size() const { return b_.size(); }
  Set finish() && {
    Set s;
    s.m_ = std::move(b_).finish();
    return s;
  }

 private:
  typename M::Builder b_;
};

}  // namespace pmap
