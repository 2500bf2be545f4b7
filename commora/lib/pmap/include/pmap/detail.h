// Nodes, tree operations and the iterator behind pmap::Map and pmap::Set.
// Not for direct use: include <pmap/map.h> or <pmap/set.h>.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

namespace pmap {

template <class K, class V>
class Map;
template <class K>
class Set;

// The mapped type of a Set.
struct Empty {
  friend bool operator==(Empty, Empty) { return true; }
};

// What a map iterator yields: references into the node that holds the entry.
template <class K, class V>
struct Entry {
  const K& key;
  const V& value;
};

namespace detail {

inline constexpr unsigned kCap = 32;       // entries per leaf, children per inner node
inline constexpr unsigned kMin = kCap / 2; // fill every node but the root keeps
// Every non-root node holds at least kMin, so 12 inner levels cover more entries than memory holds.
inline constexpr unsigned kMaxDepth = 12;

struct Node {
  // Owners of this node: maps, builders and parent nodes. A node with one owner is changed
  // in place by that owner; a node with more is never changed, only copied. Accessed only
  // through the atomic builtins below (they spare every includer the <atomic> header).
  std::uint32_t refs = 1;
  std::uint16_t n = 0;
  bool leaf;
  explicit Node(bool is_leaf) : leaf(is_leaf) {}
};

template <class K, class V>
struct Leaf : Node {
  K keys[kCap];
  alignas(V) unsigned char raw[sizeof(V) * kCap];

  Leaf() : Node(true) {}
  V* vals() { return std::launder(reinterpret_cast<V*>(raw)); }
  const V* vals() const { return std::launder(reinterpret_cast<const V*>(raw)); }
};

// keys[i] is a lower bound of child i's keys and greater than every key of child i - 1;
// keys[0] is only meaningful to the parent. counts[i] is the number of entries below child i:
// 32 bits, as four billion entries take more memory than any machine here has, and every
// edit of a shared map copies a path of inner nodes (undo snapshots keep these copies).
template <class K>
struct Inner : Node {
  K keys[kCap];
  Node* kids[kCap];
  std::uint32_t counts[kCap];

  Inner() : Node(false) {}
};

// First index whose key is not less than k (n >= 1).
template <class K>
inline unsigned lower_index(const K* keys, unsigned n, const K& k) {
  if (n == 0) return 0;
  const K* base = keys;
  while (n > 1) {
    unsigned half = n / 2;
    base = (base[half] < k) ? base + half : base;
    n -= half;
  }
  return static_cast<unsigned>(base - keys) + (*base < k);
}

// First index whose key is greater than k.
template <class K>
inline unsigned upper_index(const K* keys, unsigned n, const K& k) {
  if (n == 0) return 0;
  const K* base = keys;
  while (n > 1) {
    unsigned half = n / 2;
    base = (k < base[half]) ? base : base + half;
    n -= half;
  }
  return static_cast<unsigned>(base - keys) + !(k < *base);
}

// The child of an inner node whose range holds k.
template <class K>
inline unsigned route(const Inner<K>* node, const K& k) {
  return upper_index(node->keys + 1, node->n - 1u, k);
}

inline void assume(bool cond) {
  assert(cond);
  if (!cond) __builtin_unreachable();
}

template <class V>
inline void destroy_n(V* p, unsigned n) {
  for (unsigned i = 0; i < n; ++i) p[i].~V();
}

// Tree operations for one key and value type; all static.
template <class K, class V>
struct Ops {
  using L = Leaf<K, V>;
  using I = Inner<K>;

  static L* leaf(Node* n) { return static_cast<L*>(n); }
  static const L* leaf(const Node* n) { return static_cast<const L*>(n); }
  static I* inner(Node* n) { return static_cast<I*>(n); }
  static const I* inner(const Node* n) { return static_cast<const I*>(n); }

  static void retain(const Node* n) {
    if (n) __atomic_fetch_add(&const_cast<Node*>(n)->refs, 1u, __ATOMIC_RELAXED);
  }

  // Recursion depth is the tree height, which is small by construction.
  static void release(Node* n) noexcept {
    if (!n) return;
    // acq_rel: the last owner must see every other owner's reads finished before it frees.
    if (__atomic_fetch_sub(&n->refs, 1u, __ATOMIC_ACQ_REL) != 1) return;
    if (n->leaf) {
      L* l = leaf(n);
      destroy_n(l->vals(), l->n);
      delete l;
    } else {
      I* in = inner(n);
      for (unsigned i = 0; i < in->n; ++i) release(in->kids[i]);
      delete in;
    }
  }

  static std::size_t size_of(const Node* n) {
    if (n->leaf) return n->n;
    const I* in = inner(n);
    std::size_t s = 0;
    for (unsigned i = 0; i < in->n; ++i) s += in->counts[i];
    return s;
  }

  static Node* clone(const Node* n) {
    if (n->leaf) {
      const L* src = leaf(n);
      L* dst = new L;
      unsigned i = 0;
      try {
        for (; i < src->n; ++i) {
          ::new (static_cast<void*>(dst->vals() + i)) V(src->vals()[i]);
          dst->keys[i] = src->keys[i];
        }
      } catch (...) {
        destroy_n(dst->vals(), i);
        delete dst;
        throw;
      }
      dst->n = src->n;
      return dst;
    }
    const I* src = inner(n);
    I* dst = new I;
    for (unsigned i = 0; i < src->n; ++i) {
      dst->keys[i] = src->keys[i];
      dst->kids[i] = src->kids[i];
      dst->counts[i] = src->counts[i];
      retain(src->kids[i]);
    }
    dst->n = src->n;
    return dst;
  }

  // Makes the node in slot owned by its holder alone, copying it if shared, and returns it.
  // The acquire load pairs with the release of other owners dropping their reference, so
  // their reads are done before this owner writes in place.
  static Node* own(Node*& slot) {
    Node* n = slot;
    if (__atomic_load_n(&n->refs, __ATOMIC_ACQUIRE) == 1) return n;
    Node* c = clone(n);
    slot = c;
    release(n);
    return c;
  }

  // --- moving entries inside and between unshared nodes -------------------------------

  // Opens a gap at p in a leaf with room (n < kCap).
  template <class W>
  static void leaf_insert(L* l, unsigned p, const K& k, W&& v) {
    V* vs = l->vals();
    unsigned n = l->n;
    if (p == n) {
      ::new (static_cast<void*>(vs + n)) V(std::forward<W>(v));
    } else {
      V tmp(std::forward<W>(v));
      ::new (static_cast<void*>(vs + n)) V(std::move(vs[n - 1]));
      for (unsigned i = n - 1; i > p; --i) vs[i] = std::move(vs[i - 1]);
      vs[p] = std::move(tmp);
      for (unsigned i = n; i > p; --i) l->keys[i] = l->keys[i - 1];
    }
    l->keys[p] = k;
    l->n = static_cast<std::uint16_t>(n + 1);
  }

  static void leaf_remove(L* l, unsigned p) {
    V* vs = l->vals();
    unsigned n = l->n;
    for (unsigned i = p; i + 1 < n; ++i) {
      vs[i] = std::move(vs[i + 1]);
      l->keys[i] = l->keys[i + 1];
    }
    vs[n - 1].~V();
    l->n = static_cast<std::uint16_t>(n - 1);
  }

  // Moves cnt entries from the front of src to the back of dst.
  static void leaf_take_front(L* dst, L* src, unsigned cnt) {
    V* d = dst->vals();
    V* s = src->vals();
    for (unsigned i = 0; i < cnt; ++i) {
      ::new (static_cast<void*>(d + dst->n + i)) V(std::move(s[i]));
      dst->keys[dst->n + i] = src->keys[i];
    }
    unsigned rest = src->n - cnt;
    for (unsigned i = 0; i < rest; ++i) {
      s[i] = std::move(s[i + cnt]);
      src->keys[i] = src->keys[i + cnt];
    }
    destroy_n(s + rest, cnt);
    dst->n = static_cast<std::uint16_t>(dst->n + cnt);
    src->n = static_cast<std::uint16_t>(rest);
  }

  // Moves cnt entries from the back of src to the front of dst.
  static void leaf_take_back(L* dst, L* src, unsigned cnt) {
    V* d = dst->vals();
    V* s = src->vals();
    unsigned dn = dst->n;
    // Shift dst right by cnt: the tail goes into raw storage, the rest by assignment.
    for (unsigned i = dn; i-- > 0;) {
      unsigned to = i + cnt;
      if (to >= dn)
        ::new (static_cast<void*>(d + to)) V(std::move(d[i]));
      else
        d[to] = std::move(d[i]);
      dst->keys[to] = dst->keys[i];
    }
    unsigned from = src->n - cnt;
    for (unsigned i = 0; i < cnt; ++i) {
      if (i >= dn)
        ::new (static_cast<void*>(d + i)) V(std::move(s[from + i]));
      else
        d[i] = std::move(s[from + i]);
      dst->keys[i] = src->keys[from + i];
    }
    destroy_n(s + from, cnt);
    dst->n = static_cast<std::uint16_t>(dn + cnt);
    src->n = static_cast<std::uint16_t>(from);
  }

  static void inner_insert(I* in, unsigned p, const K& sep, Node* kid, std::size_t count) {
    for (unsigned i = in->n; i > p; --i) {
      in->keys[i] = in->keys[i - 1];
      in->kids[i] = in->kids[i - 1];
      in->counts[i] = in->counts[i - 1];
    }
    in->keys[p] = sep;
    in->kids[p] = kid;
    in->counts[p] = count;
    ++in->n;
  }

  // Removes child p without releasing it.
  static void inner_remove(I* in, unsigned p) {
    for (unsigned i = p; i + 1 < in->n; ++i) {
      in->keys[i] = in->keys[i + 1];
      in->kids[i] = in->kids[i + 1];
      in->counts[i] = in->counts[i + 1];
    }
    --in->n;
  }

  // Moves children [from, from + cnt) of src to dst at position at; dst has room.
  static void inner_move(I* dst, unsigned at, I* src, unsigned from, unsigned cnt) {
    // Tells the optimiser the bounds it cannot see (and keeps -Warray-bounds quiet).
    assume(src->n <= kCap && from + cnt <= src->n && dst->n + cnt <= kCap && at <= dst->n);
    for (unsigned i = dst->n; i-- > at;) {
      dst->keys[i + cnt] = dst->keys[i];
      dst->kids[i + cnt] = dst->kids[i];
      dst->counts[i + cnt] = dst->counts[i];
    }
    for (unsigned i = 0; i < cnt; ++i) {
      dst->keys[at + i] = src->keys[from + i];
      dst->kids[at + i] = src->kids[from + i];
      dst->counts[at + i] = src->counts[from + i];
    }
    for (unsigned i = from; i + cnt < src->n; ++i) {
      src->keys[i] = src->keys[i + cnt];
      src->kids[i] = src->kids[i + cnt];
      src->counts[i] = src->counts[i + cnt];
    }
    dst->n = static_cast<std::uint16_t>(dst->n + cnt);
    src->n = static_cast<std::uint16_t>(src->n - cnt);
  }

  // Child i of p (owned by p alone) has fewer than kMin entries: merge it with a neighbour
  // or even out the two. p must have at least two children.
  static void fix_underflow(I* p, unsigned i) {
    unsigned li = (i + 1 < p->n) ? i : i - 1;
    Node* l = own(p->kids[li]);
    Node* r = own(p->kids[li + 1]);
    // A lower bound of r that the parent knows; r's own keys[0] may be stale.
    K& sep = p->keys[li + 1];
    if (l->leaf) {
      L* ll = leaf(l);
      L* rl = leaf(r);
      unsigned total = ll->n + rl->n;
      if (total <= kCap) {
        leaf_take_front(ll, rl, rl->n);
      } else {
        unsigned want = total / 2;
        if (ll->n < want)
          leaf_take_front(ll, rl, want - ll->n);
        else if (ll->n > want)
          leaf_take_back(rl, ll, ll->n - want);
        sep = rl->keys[0];
      }
    } else {
      I* li_ = inner(l);
      I* ri = inner(r);
      ri->keys[0] = sep;
      unsigned total = li_->n + ri->n;
      if (total <= kCap) {
        inner_move(li_, li_->n, ri, 0, ri->n);
      } else {
        unsigned want = total / 2;
        if (li_->n < want)
          inner_move(li_, li_->n, ri, 0, want - li_->n);
        else if (li_->n > want)
          inner_move(ri, 0, li_, want, li_->n - want);
        sep = ri->keys[0];
      }
    }
    p->counts[li] = size_of(l);
    if (r->n == 0) {
      release(r);
      inner_remove(p, li + 1);
    } else {
      p->counts[li + 1] = size_of(r);
    }
  }

  // --- insert ---------------------------------------------------------------------------

  struct Split {
    Node* right = nullptr;
    K sep{};
    std::size_t right_count = 0;
  };

  // Inserts or replaces k in the subtree in slot; returns true when k is new. A node that
  // overflows is split and its right half returned in split for the parent to adopt.
  template <class W>
  static bool insert(Node*& slot, const K& k, W&& v, Split& split) {
    Node* n = own(slot);
    if (n->leaf) {
      L* l = leaf(n);
      unsigned p = lower_index(l->keys, l->n, k);
      if (p < l->n && !(k < l->keys[p])) {
        l->vals()[p] = std::forward<W>(v);
        return false;
      }
      if (l->n < kCap) {
        leaf_insert(l, p, k, std::forward<W>(v));
        return true;
      }
      L* r = new L;
      leaf_take_back(r, l, kCap / 2);
      if (p <= l->n)
        leaf_insert(l, p, k, std::forward<W>(v));
      else
        leaf_insert(r, p - l->n, k, std::forward<W>(v));
      split.right = r;
      split.sep = r->keys[0];
      split.right_count = r->n;
      return true;
    }
    I* in = inner(n);
    unsigned c = route(in, k);
    Split below;
    bool added = insert(in->kids[c], k, std::forward<W>(v), below);
    if (!below.right) {
      in->counts[c] += added;
      return added;
    }
    in->counts[c] = size_of(in->kids[c]);
    if (in->n < kCap) {
      inner_insert(in, c + 1, below.sep, below.right, below.right_count);
      return added;
    }
    I* r = new I;
    inner_move(r, 0, in, kCap / 2, kCap / 2);
    if (c + 1 <= in->n)
      inner_insert(in, c + 1, below.sep, below.right, below.right_count);
    else
      inner_insert(r, c + 1 - in->n, below.sep, below.right, below.right_count);
    split.right = r;
    split.sep = r->keys[0];
    split.right_count = size_of(r);
    return added;
  }

  // Adds a new root above a split one.
  static Node* grow_root(Node* left, const Split& s) {
    I* root = new I;
    root->keys[0] = s.sep;
    root->kids[0] = left;
    root->counts[0] = size_of(left);
    root->keys[1] = s.sep;
    root->kids[1] = s.right;
    root->counts[1] = s.right_count;
    root->n = 2;
    return root;
  }

  // --- erase and update (the key is known to be present) -------------------------------

  static void erase(Node*& slot, const K& k) {
    Node* n = own(slot);
    if (n->leaf) {
      L* l = leaf(n);
      leaf_remove(l, lower_index(l->keys, l->n, k));
      return;
    }
    I* in = inner(n);
    unsigned c = route(in, k);
    erase(in->kids[c], k);
    --in->counts[c];
    if (in->kids[c]->n < kMin && in->n > 1) fix_underflow(in, c);
  }

  // Drops a root left with a single child or no entries.
  static void shrink_root(Node*& root) {
    while (root && root->n <= 1 && !root->leaf) {
      I* in = inner(root);
      Node* kid = in->n ? in->kids[0] : nullptr;
      retain(kid);
      release(root);
      root = kid;
    }
    if (root && root->leaf && root->n == 0) {
      release(root);
      root = nullptr;
    }
  }

  template <class F>
  static void update(Node*& slot, const K& k, F& fn) {
    Node* n = own(slot);
    while (!n->leaf) {
      I* in = inner(n);
      n = own(in->kids[route(in, k)]);
    }
    L* l = leaf(n);
    fn(l->vals()[lower_index(l->keys, l->n, k)]);
  }

  // --- reads -------------------------------------------------------------------------------

  static const V* find(const Node* n, const K& k) {
    if (!n) return nullptr;
    while (!n->leaf) {
      const I* in = inner(n);
      n = in->kids[route(in, k)];
    }
    const L* l = leaf(n);
    unsigned p = lower_index(l->keys, l->n, k);
    if (p < l->n && !(k < l->keys[p])) return l->vals() + p;
    return nullptr;
  }

  static std::size_t rank(const Node* n, const K& k) {
    std::size_t r = 0;
    if (!n) return 0;
    while (!n->leaf) {
      const I* in = inner(n);
      unsigned c = route(in, k);
      for (unsigned i = 0; i < c; ++i) r += in->counts[i];
      n = in->kids[c];
    }
    const L* l = leaf(n);
    return r + lower_index(l->keys, l->n, k);
  }

  template <class F>
  static void for_each(const Node* n, F& fn) {
    if (n->leaf) {
      const L* l = leaf(n);
      for (unsigned i = 0; i < l->n; ++i) fn(l->keys[i], l->vals()[i]);
      return;
    }
    const I* in = inner(n);
    for (unsigned i = 0; i < in->n; ++i) for_each(in->kids[i], fn);
  }

  static unsigned depth(const Node* n) {
    unsigned d = 0;
    for (; n && !n->leaf; n = inner(n)->kids[0]) ++d;
    return d;
  }

  // Checks order, separators, counts, fill and uniform depth; returns the subtree size or
  // (size_t)-1 on a fault. lo/hi bound the keys allowed here (null when open).
  static std::size_t check(const Node* n, const K* lo, const K* hi, bool is_root, unsigned depth,
                           unsigned& leaf_depth) {
    constexpr std::size_t bad = static_cast<std::size_t>(-1);
    if (__atomic_load_n(&n->refs, __ATOMIC_RELAXED) == 0) return bad;
    if (n->n == 0 || n->n > kCap) return bad;
    if (!is_root && n->n < kMin) return bad;
    if (n->leaf) {
      if (leaf_depth == ~0u) leaf_depth = depth;
      if (leaf_depth != depth) return bad;
      const L* l = leaf(n);
      for (unsigned i = 0; i < l->n; ++i) {
        if (i && !(l->keys[i - 1] < l->keys[i])) return bad;
        if (lo && l->keys[i] < *lo) return bad;
        if (hi && !(l->keys[i] < *hi)) return bad;
      }
      return l->n;
    }
    if (depth >= kMaxDepth) return bad;
    const I* in = inner(n);
    if (is_root && in->n < 2) return bad;
    std::size_t total = 0;
    for (unsigned i = 0; i < in->n; ++i) {
      const K* clo = i ? &in->keys[i] : lo;
      const K* chi = i + 1 < in->n ? &in->keys[i + 1] : hi;
      if (i && lo && in->keys[i] < *lo) return bad;
      if (i && hi && !(in->keys[i] < *hi)) return bad;
      if (i > 1 && !(in->keys[i - 1] < in->keys[i])) return bad;
      std::size_t s = check(in->kids[i], clo, chi, false, depth + 1, leaf_depth);
      if (s == bad || s != in->counts[i]) return bad;
      total += s;
    }
    return total;
  }
};

// Bidirectional iterator over a tree: the leaf, the position in it and the inner nodes above.
// It does not own nodes: it stays valid while the map it came from (or any copy sharing its
// nodes) is alive and unchanged.
template <class K, class V, bool KeysOnly>
class Iter {
  using O = Ops<K, V>;

 public:
  using value_type = std::conditional_t<KeysOnly, K, Entry<K, V>>;
  using reference = std::conditional_t<KeysOnly, const K&, Entry<K, V>>;
  using difference_type = std::ptrdiff_t;
  using iterator_concept = std::bidirectional_iterator_tag;
  using iterator_category =
      std::conditional_t<KeysOnly, std::bidirectional_iterator_tag, std::input_iterator_tag>;

  struct Arrow {
    Entry<K, V> e;
    const Entry<K, V>* operator->() const { return &e; }
  };

  Iter() = default;

  reference operator*() const {
    assert(leaf_ && pos_ < leaf_->n);
    if constexpr (KeysOnly)
      return leaf_->keys[pos_];
    else
      return Entry<K, V>{leaf_->keys[pos_], leaf_->vals()[pos_]};
  }
  auto operator->() const {
    if constexpr (KeysOnly)
      return &leaf_->keys[pos_];
    else
      return Arrow{**this};
  }
  const K& key() const { return leaf_->keys[pos_]; }

  Iter& operator++() {
    assert(leaf_);
    if (++pos_ < leaf_->n) return *this;
    next_leaf();
    return *this;
  }
  Iter operator++(int) {
    Iter t = *this;
    ++*this;
    return t;
  }
  Iter& operator--() {
    if (!leaf_) {
      assert(root_);
      depth_ = 0;
      down_last(root_);
      return *this;
    }
    if (pos_ > 0) {
      --pos_;
      return *this;
    }
    while (depth_ > 0) {
      unsigned d = depth_ - 1;
      if (idx_[d] > 0) {
        --idx_[d];
        down_last(path_[d]->kids[idx_[d]]);
        return *this;
      }
      --depth_;
    }
    assert(false && "decremented past the first entry");
    return *this;
  }
  Iter operator--(int) {
    Iter t = *this;
    --*this;
    return t;
  }

  // Moves forward to the first key not less than k (end() when none); k must not be less
  // than the current key. The search starts at the current leaf and climbs only as far as
  // k may lie, so a near key costs a few comparisons instead of a descent from the root.
  Iter& skip_to(const K& k) {
    if (!leaf_) return *this;
    const unsigned n = leaf_->n;
    if (!(leaf_->keys[n - 1] < k)) {
      // The next few keys first: a scan along a row of a grid lands there.
      for (unsigned stop = pos_ + 4 < n ? pos_ + 4 : n; pos_ < stop; ++pos_)
        if (!(leaf_->keys[pos_] < k)) return *this;
      pos_ += lower_index(leaf_->keys + pos_, n - pos_, k);
      return *this;
    }
    // Up to the lowest ancestor whose children other than the last bound k from above.
    while (depth_ > 1) {
      const Inner<K>* in = path_[depth_ - 1];
      if (route(in, k) + 1u < in->n) break;
      --depth_;
    }
    if (depth_ == 0) {  // a single leaf, and k is beyond it
      leaf_ = nullptr;
      pos_ = 0;
      return *this;
    }
    const Inner<K>* in = path_[depth_ - 1];
    unsigned c = route(in, k);
    idx_[depth_ - 1] = static_cast<std::uint8_t>(c);
    const Node* node = in->kids[c];
    while (!node->leaf) {
      in = O::inner(node);
      c = route(in, k);
      push(in, c);
      node = in->kids[c];
    }
    leaf_ = O::leaf(node);
    pos_ = lower_index(leaf_->keys, node->n, k);
    if (pos_ == node->n) next_leaf();
    return *this;
  }

  friend bool operator==(const Iter& a, const Iter& b) {
    return a.leaf_ == b.leaf_ && a.pos_ == b.pos_;
  }

 private:
  template <class, class>
  friend class ::pmap::Map;
  template <class>
  friend class ::pmap::Set;

  explicit Iter(const Node* root) : root_(root) {}

  static Iter first(const Node* root) {
    Iter it(root);
    if (root) it.down_first(root);
    return it;
  }

  // Position of the first key not less than k (upper: greater than k).
  static Iter seek(const Node* root, const K& k, bool upper) {
    Iter it(root);
    if (!root) return it;
    const Node* n = root;
    while (!n->leaf) {
      const Inner<K>* in = O::inner(n);
      unsigned c = route(in, k);
      it.push(in, c);
      n = in->kids[c];
    }
    it.leaf_ = O::leaf(n);
    it.pos_ = upper ? upper_index(it.leaf_->keys, n->n, k) : lower_index(it.leaf_->keys, n->n, k);
    if (it.pos_ == n->n) it.next_leaf();
    return it;
  }

  static Iter nth(const Node* root, std::size_t i) {
    Iter it(root);
    if (!root || i >= O::size_of(root)) return it;
    const Node* n = root;
    while (!n->leaf) {
      const Inner<K>* in = O::inner(n);
      unsigned c = 0;
      while (i >= in->counts[c]) i -= in->counts[c++];
      it.push(in, c);
      n = in->kids[c];
    }
    it.leaf_ = O::leaf(n);
    it.pos_ = static_cast<std::uint32_t>(i);
    return it;
  }

  void push(const Inner<K>* in, unsigned c) {
    assert(depth_ < kMaxDepth);
    path_[depth_] = in;
    idx_[depth_] = static_cast<std::uint8_t>(c);
    ++depth_;
  }
  void down_first(const Node* n) {
    while (!n->leaf) {
      push(O::inner(n), 0);
      n = O::inner(n)->kids[0];
    }
    leaf_ = O::leaf(n);
    pos_ = 0;
  }
  void down_last(const Node* n) {
    while (!n->leaf) {
      push(O::inner(n), n->n - 1u);
      n = O::inner(n)->kids[n->n - 1];
    }
    leaf_ = O::leaf(n);
    pos_ = n->n - 1u;
  }
  void next_leaf() {
    while (depth_ > 0) {
      unsigned d = depth_ - 1;
      if (idx_[d] + 1u < path_[d]->n) {
        ++idx_[d];
        down_first(path_[d]->kids[idx_[d]]);
        return;
      }
      --depth_;
    }
    leaf_ = nullptr;
    pos_ = 0;
  }

  const Leaf<K, V>* leaf_ = nullptr;
  std::uint32_t pos_ = 0;
  std::uint32_t depth_ = 0;
  const Node* root_ = nullptr;
  const Inner<K>* path_[kMaxDepth] = {};
  std::uint8_t idx_[kMaxDepth] = {};
};

}  // namespace detail

// A half-open run of entries, usable in range-for.
template <class It>
struct Range {
  It first;
  It last;
  It begin() const { return first; }
  It end() const { return last; }
  bool empty() const { return first == last; }
};

}  // namespace pmap
