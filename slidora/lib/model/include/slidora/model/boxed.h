// Values most model records leave out, held on the heap so that a record without them spends
// one pointer on each: `Boxed<T>` reads and assigns like `std::optional<T>`, `BoxedText` like a
// text that is usually short-lived or absent, `BoxedList<T>` like a vector. All copy deeply and
// compare by value.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace slidora::model {

template <class T>
class Boxed {
 public:
  using value_type = T;

  Boxed() = default;
  Boxed(std::nullopt_t) {}  // NOLINT: as an optional is set to nothing
  Boxed(const T& v) : p_(std::make_unique<T>(v)) {}  // NOLINT: as an optional takes a value
  Boxed(T&& v) : p_(std::make_unique<T>(std::move(v))) {}  // NOLINT
  template <class U>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Boxed> &&
             !std::is_same_v<std::remove_cvref_t<U>, T> && !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::optional<T>>)
  Boxed(U&& v) : p_(std::make_unique<T>(std::forward<U>(v))) {}  // NOLINT
  Boxed(const std::optional<T>& o) : p_(o ? std::make_unique<T>(*o) : nullptr) {}  // NOLINT
  Boxed(std::optional<T>&& o) : p_(o ? std::make_unique<T>(std::move(*o)) : nullptr) {}  // NOLINT
  Boxed(const Boxed& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  ~Boxed() = default;

  bool has_value() const { return p_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const T& operator*() const { return *p_; }
  T& operator*() { return *p_; }
  const T* operator->() const { return p_.get(); }
  T* operator->() { return p_.get(); }
  const T& value() const { return *p_; }
  template <class U>
  T value_or(U&& other) const {
    return p_ ? *p_ : static_cast<T>(std::forward<U>(other));
  }
  void reset() { p_.reset(); }
  template <class... A>
  T& emplace(A&&... args) {
    p_ = std::make_unique<T>(std::forward<A>(args)...);
    return *p_;
  }
  operator std::optional<T>() const { return p_ ? std::optional<T>(*p_) : std::nullopt; }  // NOLINT

  friend bool operator==(const Boxed& a, const Boxed& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || *a.p_ == *b.p_);
  }
  friend bool operator==(const Boxed& a, std::nullopt_t) { return !a.has_value(); }
  friend bool operator==(const Boxed& a, const T& b) { return a.has_value() && *a.p_ == b; }
  friend bool operator==(const Boxed& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || *a.p_ == *b);
  }
  // A boxed text against a literal or a view.
  template <class U>
    requires(std::is_same_v<T, std::string> && !std::is_same_v<U, std::string> &&
             std::is_convertible_v<const U&, std::string_view>)
  friend bool operator==(const Boxed& a, const U& b) {
    return a.has_value() && *a.p_ == std::string_view(b);
  }

 private:
  std::unique_ptr<T> p_;
};

// Text that is empty for most records.
class BoxedText {
 public:
  BoxedText() = default;
  BoxedText(std::string_view s) : p_(s.empty() ? nullptr : std::make_unique<std::string>(s)) {}  // NOLINT
  BoxedText(const std::string& s) : BoxedText(std::string_view(s)) {}                           // NOLINT
  BoxedText(std::string&& s) : p_(s.empty() ? nullptr : std::make_unique<std::string>(std::move(s))) {}  // NOLINT
  BoxedText(const char* s) : BoxedText(std::string_view(s)) {}                                  // NOLINT
  BoxedText(const BoxedText& o) : p_(o.p_ ? std::make_unique<std::string>(*o.p_) : nullptr) {}
  BoxedText(BoxedText&&) noexcept = default;
  BoxedText& operator=(const BoxedText& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<std::string>(*o.p_) : nullptr;
    return *this;
  }
  BoxedText& operator=(BoxedText&&) noexcept = default;
  ~BoxedText() = default;

  const std::string& str() const { return p_ ? *p_ : empty_text(); }
  operator const std::string&() const { return str(); }  // NOLINT: read as the text it holds
  operator std::string_view() const { return str(); }    // NOLINT
  bool empty() const { return !p_ || p_->empty(); }
  std::size_t size() const { return p_ ? p_->size() : 0; }
  bool starts_with(std::string_view s) const { return str().starts_with(s); }
  bool ends_with(std::string_view s) const { return str().ends_with(s); }

  friend bool operator==(const BoxedText& a, const BoxedText& b) { return a.str() == b.str(); }
  friend bool operator==(const BoxedText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const BoxedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const BoxedText& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& empty_text() {
    static const std::string none;
    return none;
  }
  std::unique_ptr<std::string> p_;
};

// A list most records leave empty or never look into (a gradient's stops), one pointer wide:
// reads and edits like the std::vector it holds on the heap once it has elements. Copies
// deeply, compares by value; iterators are pointers, good until the list changes.
template <class T>
class BoxedList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  BoxedList() = default;
  BoxedList(std::initializer_list<T> list) : BoxedList(std::vector<T>(list)) {}
  BoxedList(std::vector<T> v) : p_(v.empty() ? nullptr : std::make_unique<std::vector<T>>(std::move(v))) {}  // NOLINT
  BoxedList(const BoxedList& o) : p_(o.p_ ? std::make_unique<std::vector<T>>(*o.p_) : nullptr) {}
  BoxedList(BoxedList&&) noexcept = default;
  BoxedList& operator=(const BoxedList& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<std::vector<T>>(*o.p_) : nullptr;
    return *this;
  }
  BoxedList& operator=(BoxedList&&) noexcept = default;
  BoxedList& operator=(std::initializer_list<T> list) { return *this = BoxedList(list); }
  ~BoxedList() = default;

  bool empty() const { return !p_ || p_->empty(); }
  size_type size() const { return p_ ? p_->size() : 0; }
  T* begin() { return p_ ? p_->data() : nullptr; }
  T* end() { return p_ ? p_->data() + p_->size() : nullptr; }
  const T* begin() const { return p_ ? p_->data() : nullptr; }
  const T* end() const { return p_ ? p_->data() + p_->size() : nullptr; }
  T& operator[](size_type i) { return (*p_)[i]; }
  const T& operator[](size_type i) const { return (*p_)[i]; }
  T& front() { return p_->front(); }
  const T& front() const { return p_->front(); }
  T& back() { return p_->back(); }
  const T& back() const { return p_->back(); }

  void push_back(T v) { list().push_back(std::move(v)); }
  template <class... A>
  T& emplace_back(A&&... args) {
    return list().emplace_back(std::forward<A>(args)...);
  }
  void reserve(size_type n) {
    if (n > 0) list().reserve(n);
  }
  void clear() { p_.reset(); }

  friend bool operator==(const BoxedList& a, const BoxedList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<T>& list() {
    if (!p_) p_ = std::make_unique<std::vector<T>>();
    return *p_;
  }
  std::unique_ptr<std::vector<T>> p_;
};

}  // namespace slidora::model
