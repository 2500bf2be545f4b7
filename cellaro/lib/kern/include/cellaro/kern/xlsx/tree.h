// The plain element tree of the XLSX reader: local names only, attribute values unescaped,
// all character data of an element concatenated. Readers find elements by local name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellaro/kern/xlsx/messages.h"
#include "plattform/xml/reader.h"

namespace cellaro::kern::xlsx {

using Attrs = std::vector<std::pair<std::string, std::string>>;  // (local name, value)

struct El {
  std::string name;       // local name
  Attrs attrs;            // in document order
  std::vector<El> kids;   // in document order
  std::string text;       // text, CDATA and references directly inside, in order

  El() = default;
  El(El&&) noexcept = default;
  El& operator=(El&& other) noexcept;
  El(const El&) = delete;
  El& operator=(const El&) = delete;
  ~El();  // releases any depth without deep recursion

  const El* kid(std::string_view n) const;                  // first direct child
  std::optional<std::string_view> attr(std::string_view n) const;
  std::vector<const El*> all(std::string_view n) const;     // direct children
  static std::vector<const El*> each(const El* el, std::string_view n);
  const El* find(std::string_view n) const;  // depth-first pre-order, this element first
  // Children by name, not searching inside a match; descending into the others.
  void collect(std::string_view n, std::vector<const El*>& out) const;
  bool flag(std::string_view n) const;  // OOXML boolean child
  std::string texts() const;            // rich-text string: "t" texts, "rPh" skipped
};

// What one tree may hold, so that a small hostile part cannot take gigabytes. Bytes are
// counted as the tree allocates them: element records with their lists' spare room, names,
// values and text.
struct TreeLimits {
  std::size_t elements = 2'000'000;
  std::size_t bytes = std::size_t{256} << 20;
};

// Builds a tree from decoded events; the stack of open elements lives on the heap.
class Builder {
 public:
  explicit Builder(TreeLimits limits = {});
  // One start (local names), text or end. An error is the message for the user.
  std::optional<plattform::Error> start(std::string_view name, Attrs attrs);
  std::optional<plattform::Error> text(std::string_view t);
  std::optional<plattform::Error> end();
  // One reader event, decoded: prefixes dropped from names, references as text.
  std::optional<plattform::Error> step(const plattform::xml::Event& e);
  // The root element: the first top-level element.
  Res<El> finish();

 private:
  std::optional<plattform::Error> charge(std::size_t bytes, std::size_t elements);
  std::vector<El> stack_;
  TreeLimits limits_;
  std::size_t bytes_ = 0, elements_ = 0;
};

// The tree of a part's bytes, or the damaged-file message (too-large when over the limits).
Res<El> tree(std::string_view bytes, TreeLimits limits = {});

// Attributes decoded for the tree: local names, owned values.
Attrs decode_attrs(std::span<const plattform::xml::Attr> attrs);

// The first attribute `name`, trimmed, as a number of type T (float, std::uint8_t,
// std::uint32_t, std::size_t); nothing when missing or not a valid number of the type.
template <class T>
std::optional<T> val(const Attrs& attrs, std::string_view name);
// The same for a text: trimmed, then parsed as T.
template <class T>
std::optional<T> num(std::string_view text);

}  // namespace cellaro::kern::xlsx
