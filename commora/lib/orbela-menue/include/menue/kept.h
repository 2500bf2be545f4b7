// A menu bar built once and kept while what it is made of stays the same: the interface
// language and the texts that vary (the recent files). Each frame asks only the items that
// follow a command's state for their enabled and checked states again.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "appkit/command.h"
#include "menue/model.h"
#include "plattform/lang.h"

namespace menue {

// What a bar is made of besides the fixed command table.
struct Sources {
  plattform::Lang lang = plattform::Lang::En;
  std::span<const std::string> texts;  // the recent files, in order
};

using States = std::function<appkit::Status(const char* id)>;

class KeptBar {
 public:
  // The bar for these sources: built again only when they differ from the kept bar's, then
  // with every following item's state asked again. The revision moves on with any change.
  const Bar& get(const Sources& now, const std::function<Bar()>& build, const States& states);

  // The bar of the last `get`, for a window that refreshes it in one step and shows it in
  // another; an empty bar before the first.
  const Bar& bar() const { return bar_; }

  // How often the bar was built.
  std::size_t builds() const { return builds_; }

 private:
  bool same(const Sources& now) const;
  void keep(Bar bar, const Sources& now);

  Bar bar_;
  bool kept_ = false;
  plattform::Lang lang_ = plattform::Lang::En;
  std::vector<std::string> texts_;
  std::vector<Item*> live_;  // the items that follow a state, into bar_
  std::size_t builds_ = 0;
};

}  // namespace menue
