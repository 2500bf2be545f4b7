// What the model and edit sources share: generated-name words and name comparisons.
#pragma once

#include <string>
#include <string_view>

namespace cellaro::kern::model {

// The sheet word of the language in force: Blatt, Sheet, Sayfa, Arkusz.
std::string_view sheet_word() noexcept;

}  // namespace cellaro::kern::model
