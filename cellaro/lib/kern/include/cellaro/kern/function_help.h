// Help for the worksheet functions: the German syntax line, a one-sentence description and
// a category per function, and the English form of the syntax line's argument labels.
// Pure data and lookups, cheap enough to be asked every frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cellaro/kern/lang.h"

namespace cellaro::kern::hilfe {

// One help record. Syntax: German name, "(", labels joined by "; ", ")"; optional labels
// in brackets, a repeatable tail shown by "…".
struct Hilfe {
  std::string_view name;         // English, upper case, as the function tables spell it
  std::string_view syntax;       // "WENN(Wahrheitstest; [Wert_wenn_wahr]; [Wert_wenn_falsch])"
  std::string_view description;  // one German sentence, at most 139 bytes
  std::uint8_t category = 0;     // 0 financial … 10 dynamic arrays and LAMBDA helpers
  std::string_view english;      // the description in English, as brief
};

// The record of an English upper-case name compared byte for byte ("abs" and German names
// find nothing), or null.
const Hilfe* get(std::string_view name) noexcept;

// The description for the interface: German in a German window, English in every other.
inline std::string_view description(const Hilfe& h, Lang lang) noexcept {
  return lang == Lang::De ? h.description : h.english;
}

// One argument label in English, brackets and number kept: "[Zahl2]" gives "[number2]";
// a word the label table does not know comes back unchanged.
std::string english_arg(std::string_view label);

}  // namespace cellaro::kern::hilfe
