// The element tree every part of a PowerPoint package is read into: local element names,
// attributes as written except that namespace prefixes go ("r:" for relationship references
// stays), children and the element's own character data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plattform {
class ReadBudget;
}

namespace pptx::xml {

struct El {
  std::string name;                                       // local name
  std::vector<std::pair<std::string, std::string>> attrs;  // in tag order, duplicates kept
  std::vector<El> children;
  std::string text;  // character data directly inside, concatenated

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

}  // namespace pptx::xml
