// Interface texts are English keys that the application translates; the document library
// takes the lookup as a function so that it never depends on the program's catalogue.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace doc {

using Translate = std::function<std::string(std::string_view key)>;

// The key itself: English.
inline std::string english(std::string_view key) { return std::string(key); }

}  // namespace doc
