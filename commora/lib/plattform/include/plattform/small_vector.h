// A vector that keeps its first N elements inside itself: a record that mostly holds one
// element (a table cell's one paragraph, a paragraph's one run) spends no allocation on it.
// Reads and edits like std::vector; contiguous, so a span views it. Unlike std::vector,
// moving one that holds its elements inside moves the elements, so references into it do
// not survive a move of the container.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace plattform {

template <class T, std::size_t N = 1>
class SmallVector {
  static_assert(N >= 1, "a small vector holds at least one element inside");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  SmallVector() noexcept {}
  explicit SmallVector(size_type n) { resize(n); }
  SmallVector(size_type n, const T& value) { assign(n, value); }
  SmallVector(std::initializer_list<T> list) { assign(list.begin(), list.end()); }
  template <std::input_iterator It>
  SmallVector(It first, It last) {
    assign(first, last);
  }
  SmallVector(const std::vector<T>& other) : SmallVector(other.begin(), other.end()) {}  // NOLINT: as a vector
  SmallVector(std::vector<T>&& other) {  // NOLINT: takes a vector's elements
    reserve(other.size());
    for (T& x : other) emplace_back(std::move(x));
    other.clear();
  }
  SmallVector(const SmallVector& other) : SmallVector(other.begin(), other.end()) {}
  SmallVector(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) { take(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  SmallVector& operator=(std::initializer_list<T> list) {
    assign(list.begin(), list.end());
    return *this;
  }
  ~SmallVector() { release(); }

  // Element access
  T* data() noexcept { return inside() ? local() : s_.heap; }
  const T* data() const noexcept { return inside() ? local() : s_.heap; }
  T& operator[](size_type i) noexcept { return data()[i]; }
  const T& operator[](size_type i) const noexcept { return data()[i]; }
  T& at(size_type i) {
    if (i >= size_) throw std::out_of_range("SmallVector::at");
    return data()[i];
  }
  const T& at(size_type i) const {
    if (i >= size_) throw std::out_of_range("SmallVector::at");
    return data()[i];
  }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[size_ - 1]; }
  const T& back() const noexcept { return data()[size_ - 1]; }

  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size_; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size_; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  bool empty() const noexcept { return size_ == 0; }
  size_type size() const noexcept { return size_; }
  size_type capacity() const noexcept { return cap_; }
  static constexpr size_type max_size() noexcept {
    return std::min<size_type>(std::numeric_limits<std::uint32_t>::max(),
                               std::numeric_limits<difference_type>::max() / sizeof(T));
  }
  // Whether the elements lie inside the vector itself (no allocation).
  bool inside() const noexcept { return cap_ == N; }

  void reserve(size_type n) {
    if (n <= cap_) return;
    if (n > max_size()) throw std::length_error("SmallVector::reserve");
    T* fresh = allocate(n);
    move_into(fresh);
    adopt(fresh, n);
  }

  void clear() noexcept {
    std::destroy_n(data(), size_);
    size_ = 0;
  }

  template <class... A>
  T& emplace_back(A&&... args) {
    if (size_ < cap_) {
      T* at = std::construct_at(data() + size_, std::forward<A>(args)...);
      ++size_;
      return *at;
    }
    // The new element is made before the old ones move: the arguments may refer to them.
    const size_type n = grown(size_ + 1);
    T* fresh = allocate(n);
    T* at = nullptr;
    try {
      at = std::construct_at(fresh + size_, std::forward<A>(args)...);
    } catch (...) {
      std::allocator<T>().deallocate(fresh, n);
      throw;
    }
    move_into(fresh);
    adopt(fresh, n);
    ++size_;
    return *at;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  void pop_back() noexcept {
    --size_;
    std::destroy_at(data() + size_);
  }

  iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
  iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }
  template <class... A>
  iterator emplace(const_iterator pos, A&&... args) {
    const size_type at = index(pos);
    emplace_back(std::forward<A>(args)...);
    std::rotate(begin() + at, end() - 1, end());
    return begin() + at;
  }
  iterator insert(const_iterator pos, size_type n, const T& value) {
    const size_type at = index(pos);
    const T copy = value;  // the value may be one of the elements
    reserve(size_ + n);
    const size_type old = size_;
    for (size_type i = 0; i < n; ++i) emplace_back(copy);
    std::rotate(begin() + at, begin() + old, end());
    return begin() + at;
  }
  template <std::input_iterator It>
  iterator insert(const_iterator pos, It first, It last) {
    const size_type at = index(pos);
    std::vector<T> copies(first, last);  // the range may lie in this vector
    reserve(size_ + copies.size());
    const size_type old = size_;
    for (T& x : copies) emplace_back(std::move(x));
    std::rotate(begin() + at, begin() + old, end());
    return begin() + at;
  }
  iterator insert(const_iterator pos, std::initializer_list<T> list) { return insert(pos, list.begin(), list.end()); }

  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const size_type from = index(first);
    const size_type to = index(last);
    if (from == to) return begin() + from;
    T* tail = std::move(begin() + to, end(), begin() + from);
    std::destroy(tail, end());
    size_ -= static_cast<std::uint32_t>(to - from);
    return begin() + from;
  }

  void resize(size_type n) {
    if (n <= size_) {
      erase(begin() + n, end());
      return;
    }
    reserve(n);
    while (size_ < n) emplace_back();
  }
  void resize(size_type n, const T& value) {
    if (n <= size_) {
      erase(begin() + n, end());
      return;
    }
    insert(end(), n - size_, value);
  }
  void assign(size_type n, const T& value) {
    const T copy = value;
    clear();
    reserve(n);
    for (size_type i = 0; i < n; ++i) emplace_back(copy);
  }
  template <std::input_iterator It>
  void assign(It first, It last) {
    if constexpr (std::is_pointer_v<It>) {
      const std::less<const T*> before;
      if (!empty() && !before(first, begin()) && before(first, end())) {
        // Part of this vector: copied aside before it is cleared.
        SmallVector copies(first, last);
        *this = std::move(copies);
        return;
      }
    }
    clear();
    if constexpr (std::forward_iterator<It>) reserve(static_cast<size_type>(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }
  void swap(SmallVector& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    SmallVector t(std::move(other));
    other = std::move(*this);
    *this = std::move(t);
  }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  T* local() noexcept { return std::launder(reinterpret_cast<T*>(s_.bytes)); }
  const T* local() const noexcept { return std::launder(reinterpret_cast<const T*>(s_.bytes)); }
  static T* allocate(size_type n) { return std::allocator<T>().allocate(n); }

  size_type index(const_iterator pos) const noexcept { return static_cast<size_type>(pos - begin()); }
  size_type grown(size_type need) const {
    if (need > max_size()) throw std::length_error("SmallVector: too many elements");
    return std::clamp<size_type>(size_type{cap_} * 2, need, max_size());
  }
  // Moves (or, for a type that may throw, copies) the elements into fresh storage.
  void move_into(T* fresh) {
    if constexpr (std::is_nothrow_move_constructible_v<T> || !std::is_copy_constructible_v<T>)
      std::uninitialized_move(begin(), end(), fresh);
    else
      std::uninitialized_copy(begin(), end(), fresh);
  }
  // Takes `fresh` (capacity n > N, holding the moved elements) in place of the old storage.
  void adopt(T* fresh, size_type n) noexcept {
    std::destroy_n(data(), size_);
    if (!inside()) std::allocator<T>().deallocate(s_.heap, cap_);
    s_.heap = fresh;
    cap_ = static_cast<std::uint32_t>(n);
  }
  void release() noexcept {
    clear();
    if (!inside()) std::allocator<T>().deallocate(s_.heap, cap_);
    cap_ = N;
  }
  // Requires this vector empty and inside; leaves `other` empty.
  void take(SmallVector& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (other.inside()) {
      std::uninitialized_move(other.begin(), other.end(), local());
      size_ = other.size_;
      other.clear();
      return;
    }
    s_.heap = other.s_.heap;
    size_ = other.size_;
    cap_ = other.cap_;
    other.size_ = 0;
    other.cap_ = N;
  }

  union Storage {
    Storage() noexcept {}
    ~Storage() {}
    alignas(T) unsigned char bytes[N * sizeof(T)];
    T* heap;
  } s_;
  std::uint32_t size_ = 0;
  std::uint32_t cap_ = N;  // N while the elements lie inside; a heap buffer holds more
};

}  // namespace plattform
