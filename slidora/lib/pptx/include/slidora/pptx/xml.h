// The element tree every part of a PowerPoint package is read into: local element names,
// attributes as written except that namespace prefixes go ("r:" for relationship references
// stays), children and the element's own character data.
#pragma once

#include <memory>
#include <memory_resource>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plattform {
class ReadBudget;
}

namespace slidora::pptx::xml {

// The lists of a parsed tree live in one arena per part, which its root element keeps (first,
// so that it goes last). A copy of an element is a deep copy on the heap; an element moved
// out of a tree takes the tree's arena along only from its root, so take a copy of anything
// below the root that must outlive the tree.
struct El {
  using Attrs = std::pmr::vector<std::pair<std::string, std::string>>;
  using List = std::pmr::vector<El>;

  std::shared_ptr<std::pmr::memory_resource> arena{};  // set on the root of a parsed tree
  std::string name;  // local name
  Attrs attrs;       // in tag order, duplicates kept
  List children;
  std::string text;  // character data directly inside, concatenated

  El() = default;
  // Empty, its lists to come from `lists`.
  explicit El(std::pmr::memory_resource* lists) : attrs(lists), children(lists) {}
  El(const El& other) : name(other.name), attrs(other.attrs), children(other.children), text(other.text) {}
  El(El&&) noexcept = default;
  El& operator=(const El& other) {
    if (this != &other) *this = El(other);
    return *this;
  }
  // Made anew, so that its lists come from where the other's came from and none is left in an
  // arena this element no longer keeps.
  El& operator=(El&& other) noexcept {
    if (this != &other) {
      this->~El();
      new (this) El(std::move(other));
    }
    return *this;
  }
  ~El() = default;

  const std::string* attr(std::string_view key) const;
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

// A decimal number as the attribute readers take it: optional sign, digits with an optional
// point, optional exponent; surrounding white space is the caller's to trim.
std::optional<double> parse_number(std::string_view text);
// Leading and trailing white space (ASCII and the Unicode spaces) removed.
std::string_view trim(std::string_view text);

}  // namespace slidora::pptx::xml
