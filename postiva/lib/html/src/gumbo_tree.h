// The HTML5 parser behind a budget: its memory comes from an arena that is freed in one
// piece (no walk over the tree), and a body past the arena's memory or time is parsed again
// shorter.
#pragma once

#include <gumbo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "html/dom.h"

namespace postiva::html::gumbo {

class Arena;

// One parsed body. Owns the parser's memory; the tree lives as long as this value.
class Tree {
 public:
  Tree(std::string_view html, const dom::ParseLimits& limits);
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // The document node, or null when not even an empty parse fitted the budget.
  const GumboNode* document() const { return output_ ? output_->document : nullptr; }
  // Only a beginning of the body was parsed.
  bool cut() const { return cut_; }

 private:
  std::unique_ptr<Arena> arena_;
  std::string input_;
  GumboOutput* output_ = nullptr;
  bool cut_ = false;
};

// What goes to the parser: elements nested past `nesting` are left out (their text stays;
// a left-out script or style goes with its text), and the body ends before the element that
// would pass `elements`. The parser's own scope checks walk the open elements, so unbounded
// nesting would cost quadratic time. The count errs on the high side: an element counts as
// closed only when the parser surely closes it.
struct Prepared {
  std::string html;
  bool cut = false;
};
Prepared prepare(std::string_view html, const dom::ParseLimits& limits);

// The element's local name in lower case ("" for no element).
std::string element_name(const GumboNode* node);

}  // namespace postiva::html::gumbo
