// The element tree every part of a PowerPoint package is read into: local element names,
// attributes as written except that namespace prefixes go ("r:" for relationship references
// stays), children and the element's own character data, all held in one store per tree.
#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plattform {
class ReadBudget;
}

namespace slidora::pptx::xml {

// A read-only run of elements or attributes inside a tree's store.
template <class T>
class Range {
 public:
  Range() = default;
  Range(const T* data, std::size_t size) : data_(data), size_(size) {}
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& front() const { return data_[0]; }
  const T& back() const { return data_[size_ - 1]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

// The names, texts and lists of a parsed tree live in one store per part, which its root
// element keeps. A copy of an element is a deep copy into a store of its own; an element moved
// out of a tree takes the store along only from its root, so take a copy of anything below the
// root that must outlive the tree.
struct El {
  using Attr = std::pair<std::string_view, std::string_view>;
  using Attrs = Range<Attr>;
  using List = Range<El>;

  std::shared_ptr<std::pmr::memory_resource> store{};  // set on the root of a tree
  std::string_view name;  // local name
  Attrs attrs;            // in tag order, duplicates kept
  List children;
  std::string_view text;  // character data directly inside, concatenated

  El() = default;
  El(const El& other);
  El(El&&) noexcept = default;
  El& operator=(const El& other) {
    if (this != &other) *this = El(other);
    return *this;
  }
  El& operator=(El&&) noexcept = default;
  ~El() = default;

  const std::string_view* attr(std::string_view key) const;
  // The attribute read as a decimal number; nothing when absent, unparsable or not finite.
  std::optional<double> num(std::string_view key) const;
  // True for exactly "1", "on" and "true", false for any other value, nothing when absent.
  std::optional<bool> flag(std::string_view key) const;
  const El* child(std::string_view name) const;
  const El* path(std::initializer_list<std::string_view> names) const;
  // Below this element, depth first in document order (the element itself excluded).
  const El* find(std::string_view name) const;
  void find_all(std::string_view name, std::vector<const El*>& out) const;
};

// Elements nested deeper than this are dropped with their content.
inline constexpr std::size_t kMaxDepth = 100;

// The document element, or nothing when the bytes are no readable XML. With a budget, every
// element and attribute is charged to it; once it is exceeded the parse gives nothing and
// the budget tells why.
std::optional<El> parse(std::string_view bytes, plattform::ReadBudget* budget = nullptr);
// The same tree, with the bytes taken into its store instead of copied there.
std::optional<El> parse_owned(std::string bytes, plattform::ReadBudget* budget = nullptr);

// A decimal number as the attribute readers take it: optional sign, digits with an optional
// point, optional exponent; surrounding white space is the caller's to trim.
std::optional<double> parse_number(std::string_view text);
// Leading and trailing white space (ASCII and the Unicode spaces) removed.
std::string_view trim(std::string_view text);
// Names are short and mostly differ early: a plain loop costs less than calling memcmp.
inline bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Looked up hundreds of thousands of times in a long deck, mostly with a literal name: inline,
// so that the call costs nothing and the name's length is known where it is compared.
inline const std::string_view* El::attr(std::string_view key) const {
  for (const auto& [k, v] : attrs)
    if (same_name(k, key)) return &v;
  return nullptr;
}

inline const El* El::child(std::string_view n) const {
  for (const El& c : children)
    if (same_name(c.name, n)) return &c;
  return nullptr;
}

}  // namespace slidora::pptx::xml
