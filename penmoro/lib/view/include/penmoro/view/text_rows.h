// The interface texts of the page view (the header and footer labels): English keys, looked up in the interface language.
#pragma once

#include <span>
#include <string_view>

#include "plattform/catalogue.h"

namespace penmoro::view {

// The text of `key` in `lang` (the interface language when none is given); the key when no
// row has it.
std::string_view text_of(std::string_view key, plattform::Lang lang);
std::string_view text_of(std::string_view key);

}  // namespace penmoro::view
