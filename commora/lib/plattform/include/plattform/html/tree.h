// The HTML5 parser behind a budget: its memory comes from an arena that is freed in one
// piece (no walk over the tree), and a text past the arena's memory or time is parsed again
// shorter. Readers walk the parser's own tree and only read it.
#pragma once

#include <gumbo.h>

#include <memory>
#include <string>
#include <string_view>

#include "plattform/html/limits.h"

namespace plattform::html {

class Arena;

// One parsed text. Owns the parser's memory; the tree lives as long as this value.
class Tree {
 public:
  Tree(std::string_view html, const Limits& limits);
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // The document node, or null when not even an empty parse fitted the budget.
  const GumboNode* document() const { return output_ ? output_->document : nullptr; }
  // Only a beginning of the text was parsed.
  bool cut() const { return cut_ != Cut::No; }
  // The first limit that cut it.
  Cut cut_by() const { return cut_; }

 private:
  std::unique_ptr<Arena> arena_;
  std::string input_;
  GumboOutput* output_ = nullptr;
  Cut cut_ = Cut::No;
};

// What goes to the parser: elements nested past `nesting` are left out (their text stays;
// a left-out script or style goes with its text), and the text ends before the element that
// would pass `elements`. The parser's own scope checks walk the open elements, so unbounded
// nesting would cost quadratic time. The count errs on the high side: an element counts as
// closed only when the parser surely closes it.
struct Prepared {
  std::string html;
  bool cut = false;
};
Prepared prepare(std::string_view html, const Limits& limits);

// The children of a document or element node, in document order.
const GumboVector& children(const GumboNode* node);
const GumboNode* child(const GumboNode* node, unsigned i);
bool is_element(const GumboNode* node);
// Text, whitespace and character data; comments, doctypes and processing instructions are not.
bool is_text(const GumboNode* node);
// The element's local name in lower case ("" for no element).
std::string element_name(const GumboNode* node);

}  // namespace plattform::html
