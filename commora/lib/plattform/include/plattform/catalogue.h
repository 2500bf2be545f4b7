// The one shape of every translation table in the suite: rows of a key and the text in each
// of the four languages, and the check every table's test runs over its rows.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/lang.h"

namespace plattform {

// One interface text. The key is what the code passes to the lookup (the source text, or
// "word#context" where a word translates by where it is shown); the four texts are what the
// user sees. Placeholders ("{}", or named ones such as "{new}") are filled after the lookup.
struct TextRow {
  std::string_view key, de, en, tr, pl;

  constexpr std::string_view in(Lang l) const noexcept {
    switch (l) {
      case Lang::En: return en;
      case Lang::Tr: return tr;
      case Lang::Pl: return pl;
      case Lang::De: break;
    }
    return de;
  }
};

// The placeholders of a text in order: "{}" and "{name}" with a lower-case ASCII name.
std::vector<std::string_view> placeholders(std::string_view text);

// What is wrong with a table, one line per fault: an empty key or text, a key twice, a text
// that is not UTF-8, or a text whose placeholders are not those of its key (as a set: a
// language may reorder named ones, but not "{}", which are filled in order and so must match
// by count only). Empty when the table is sound.
std::vector<std::string> catalogue_faults(std::span<const TextRow> rows);

}  // namespace plattform
