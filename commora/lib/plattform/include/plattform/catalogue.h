// The one shape of every translation table in the suite: rows of a key and the text in each
// of the four languages, and the check every table's test runs over its rows.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plattform/lang.h"
#include "plattform/result.h"

namespace plattform {

// One interface text. The key is what the code passes to the lookup: the English text, with
// "#context" after it where two rows would share it ("Paste" and "Insert#tab"); the four texts
// are what the user sees. Placeholders ("{}", or named ones such as "{new}") are filled after
// the lookup. A text that depends on a count holds its forms separated by FORMS, in the
// order of the language's plural forms (see plural_form): "{} match|{} matches".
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

// A key without its context: the part before a last "#" that a lower-case word ends
// ("Spacing: #shadow" → "Spacing: "); a "#" of the text itself ("#NAME?", "after #.") stays.
constexpr std::string_view without_context(std::string_view key) noexcept {
  const std::size_t at = key.rfind('#');
  if (at == std::string_view::npos || at + 1 == key.size()) return key;
  for (char c : key.substr(at + 1))
    if ((c < 'a' || c > 'z') && c != '-' && c != '_') return key;
  return key.substr(0, at);
}

// The placeholders of a text in order: "{}" and "{name}" with a lower-case ASCII name.
std::vector<std::string_view> placeholders(std::string_view text);

// Separates the forms of a counted text.
inline constexpr std::string_view FORMS = "|";

// Which form a count takes: 0 "one", 1 "few", 2 "many" or "other". English, German and
// Turkish have one and other (1); Polish one (1), few (2-4, 22-24, ... but not 12-14) and
// many (0, 5-21, 25, ...).
std::size_t plural_form(Lang l, std::uint64_t n) noexcept;

// The form of `text` for a count of n: the plural_form-th of its FORMS-separated forms, the
// last when the text has fewer (a text of one form serves every count).
std::string_view form_for(std::string_view text, Lang l, std::uint64_t n) noexcept;

// The words of the kit's own failures (files, pictures, archives, fonts, processes, the window
// system), keyed by the English.
std::span<const TextRow> failure_texts() noexcept;

// The lookup every program shares: tables of rows (the program's own first, then the
// libraries' such as the engine's), looked up by key; the first table that has a key wins.
// After them every catalogue holds the kit's own failure words and read budget texts, so a
// failure of the kit is worded wherever a program shows it. Built once, then only read, so
// any thread may look up.
class Catalogue {
 public:
  Catalogue(std::initializer_list<std::span<const TextRow>> tables);

  // The row of `key`; null when no table has it.
  const TextRow* find(std::string_view key) const noexcept;

  // The text of `key` in `l`; the key itself (the same characters) when no row has it.
  std::string_view text(std::string_view key, Lang l) const noexcept;

  // The text of "key#context"; the text of `key` when no row has the context.
  std::string_view text(std::string_view key, std::string_view context, Lang l) const;

  // The text with its "{}" filled in order by `args`.
  std::string filled(std::string_view key, std::span<const std::string> args, Lang l) const;

  // The form of the text for a count of n, its "{}" filled in order by `args` (the first is
  // usually the count as the language writes it).
  std::string counted(std::string_view key, std::uint64_t n, std::span<const std::string> args, Lang l) const;

  // A failure's words in `l`: its key's text filled with its arguments when a table has the
  // key; else its message (worded when it failed), or its key filled when it has no message.
  std::string words(const Error& error, Lang l) const;

  // The same in the interface language in force now. A failure is worded where it is shown,
  // not where it happened: shown after a language switch, it appears in the new language.
  std::string words(const Error& error) const;

 private:
  std::unordered_map<std::string_view, const TextRow*> rows_;
};

// What is wrong with a table, one line per fault: an empty key or text, a key twice, a text
// that is not UTF-8, a text whose placeholders are not those of its key (as a set: a
// language may reorder named ones, but not "{}", which are filled in order and so must match
// by count only; each form of a counted text on its own), or a text that does not begin and
// end with the blanks its key (without its "|context") begins and ends with, as texts that
// are joined to others (" (edited)", "Spacing: ") need them. Empty when the table is sound. Test hook.
std::vector<std::string> catalogue_faults(std::span<const TextRow> rows);

}  // namespace plattform
