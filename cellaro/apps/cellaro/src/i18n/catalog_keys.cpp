// The key words of the keyboard layer's tables in English, Turkish and Polish.
#include "i18n/catalog_keys.h"

#include <array>

namespace i18n::catalog {

namespace {

// The keyboards of all three languages label the key "Enter".
constexpr std::array<Pair, 1> EN_KEYS{{{"Eingabe", "Enter"}}};
constexpr std::array<Pair, 1> TR_KEYS{{{"Eingabe", "Enter"}}};
constexpr std::array<Pair, 1> PL_KEYS{{{"Eingabe", "Enter"}}};

}  // namespace

std::span<const Pair> key_pairs(std::size_t language) {
  switch (language) {
    case 0: return EN_KEYS;
    case 1: return TR_KEYS;
    case 2: return PL_KEYS;
    default: return {};
  }
}

}  // namespace i18n::catalog
