// The interface language of every program and library of the suite.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plattform {

// Stored as 0 to 3 in this order (settings files and account files keep the number).
enum class Lang : std::uint8_t { En = 0, De = 1, Tr = 2, Pl = 3 };

inline constexpr Lang ALL_LANGS[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};

// "de", "en", "tr" or "pl".
constexpr std::string_view code(Lang l) noexcept {
  switch (l) {
    case Lang::En: return "en";
    case Lang::De: return "de";
    case Lang::Tr: return "tr";
    case Lang::Pl: return "pl";
  }
  return "de";
}

// A code such as "de", "en_US", "tr-TR" or " PL ": trimmed, its leading ASCII letters
// lower-cased; exactly two letters naming one of the four languages, else none.
std::optional<Lang> lang_from_code(std::string_view text) noexcept;

}  // namespace plattform
