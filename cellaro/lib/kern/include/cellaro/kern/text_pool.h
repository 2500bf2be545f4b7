// Equal short texts read from one file share their bytes: a column of a few distinct words
// over a million rows then holds a few texts, not a million copies.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "cellaro/kern/text.h"

namespace cellaro::kern {

class TextPool {
 public:
  // Texts up to this long are shared; longer ones seldom repeat and would fill the table.
  static constexpr std::size_t SHORT = 48;
  // The table stops growing here; texts already in it are still shared.
  static constexpr std::size_t MAX_ENTRIES = std::size_t{1} << 16;

  Text get(std::string_view s) {
    if (s.size() > SHORT) return Text(s);
    if (auto it = texts_.find(s); it != texts_.end()) return it->second;
    Text t(s);
    if (texts_.size() < MAX_ENTRIES) texts_.emplace(t.view(), t);  // the key views the text's own bytes
    return t;
  }

 private:
  std::unordered_map<std::string_view, Text> texts_;
};

}  // namespace cellaro::kern
