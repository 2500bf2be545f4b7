// The translation catalogue's data: one table of (German source text, translation) pairs per
// interface language, hashed once on first use. Keys are whole texts or "word#context".
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace i18n::catalog {

struct Pair {
  std::string_view de;    // the text as the code passes it, or "word#context"
  std::string_view text;  // its translation, with as many "{}" as the key
};

inline constexpr std::size_t SIZE = 488;

// English, Turkish and Polish; the same keys in the same order in all three.
extern const std::array<Pair, SIZE> EN;
extern const std::array<Pair, SIZE> TR;
extern const std::array<Pair, SIZE> PL;

using Map = std::unordered_map<std::string_view, std::string_view>;

// The three tables as hash maps (English, Turkish, Polish). The maps are built on the first
// access from any thread; later accesses only read.
struct Maps {
  const Map& operator[](std::size_t i) const;
  static constexpr std::size_t size() { return 3; }
};
inline constexpr Maps MAPS{};

}  // namespace i18n::catalog
