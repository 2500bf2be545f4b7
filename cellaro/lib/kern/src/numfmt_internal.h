// What the code and the rendering halves of the number-format module share.
#pragma once

#include <string_view>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

namespace cellaro::kern::numfmt::internal {

// Most placeholders a section counts (decimals, exponent digits); longer runs are ignored.
inline constexpr std::uint32_t MAX_PLACES = 65535;

// The parsed code from the thread's cache; valid until the next lookup on this thread.
const Format& cached(std::string_view code);

// "General" in any ASCII case, exactly these seven letters.
bool is_general(std::string_view code) noexcept;

inline std::string_view decimal_sep(Lang l) noexcept { return l == Lang::En ? "." : ","; }
inline std::string_view group_sep(Lang l) noexcept {
  switch (l) {
    case Lang::En: return ",";
    case Lang::Pl: return "\xC2\xA0";
    default: return ".";
  }
}

}  // namespace cellaro::kern::numfmt::internal
