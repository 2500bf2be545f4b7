// Spell checking through Hunspell: the dictionary follows the document's language, words are
// found with ICU's word boundaries, and words the user adds live in one per-user file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plattform/lang.h"
#include "plattform/result.h"

namespace penmoro::spell {

// Character offsets (Unicode scalar values), end exclusive.
using Range = std::pair<std::size_t, std::size_t>;

inline constexpr std::size_t MAX_GUESSES = 6;

// Misspelled words of a text, in text order. Empty when the dictionary is missing or the
// call is not on the main thread.
std::vector<Range> check(std::string_view text, plattform::Lang lang);
// At most six suggestions, best first.
std::vector<std::string> guesses(std::string_view word, plattform::Lang lang);
// Adds the word for every language and keeps it in the learned-words file. A failure means
// the word is not kept: it is known for this run only.
plattform::Result<void> learn(std::string_view word);

// "$XDG_DATA_HOME/tarvolo/penmoro/woerter.txt", with "~/.local/share" when the variable is
// unset or not absolute; none without a home folder.
std::optional<std::filesystem::path> learned_file();
// The learned words of a file, one a line; missing or unreadable files give none.
std::vector<std::string> read_learned(const std::filesystem::path& file);
// Adds the word to the file unless it is there, with the kit's atomic writer: the list is read
// again under a lock, so that words another window or process added meanwhile stay.
plattform::Result<void> append_learned(const std::filesystem::path& file, std::string_view word);

// Whether a dictionary is still being read beside the window: until it is there, its
// language's texts show no misspellings, and the window looks again in a later frame.
bool loading();
// Waits for the dictionaries being read: a check the user asked for sees every word.
void finish_loading();
// Whether the language's dictionary is installed and could be read (waits for it while it
// is read). Main thread only; false elsewhere.
bool installed(plattform::Lang lang);

// Drops the loaded dictionaries, so the next call loads them and the learned file again
// (tests point XDG_DATA_HOME elsewhere).
void reset();

// A stretch of a text in one language: its end (character offset, exclusive) and its
// language tag, empty for the document's.
struct Stretch {
  std::size_t end = 0;
  std::string_view tag;
};

// The per-window spelling state: misspelled ranges cached per paragraph text, and the
// words ignored for the window's life.
struct Speller {
  std::unordered_map<std::uint64_t, std::vector<Range>> cache;  // by text and language
  std::unordered_set<std::string> ignored;
  plattform::Lang lang = plattform::Lang::De;
  bool active = true;  // false: a language without a dictionary, nothing is flagged

  std::vector<Range> errors(std::string_view text);
  // Each word checked with the dictionary of the stretch it starts in; stretches in a
  // language without a dictionary are left alone.
  std::vector<Range> errors(std::string_view text, const std::vector<Stretch>& stretches);
  // The dictionary of the stretch holding the character offset; none: not checked.
  std::optional<plattform::Lang> lang_at(const std::vector<Stretch>& stretches, std::size_t offset) const;
  void ignore(std::string_view word) { ignored.emplace(word); }
  // A new document language checks every paragraph again.
  void set_lang(plattform::Lang l);
  // The document's language: its dictionary, or no checking when there is none.
  void follow(std::string_view tag);
  // "Add to Dictionary": learned everywhere, every paragraph checked again; a failure: the
  // word is not kept past this run.
  plattform::Result<void> learn(std::string_view word);

 private:
  std::vector<Range> errors_in(std::string_view text, plattform::Lang l);
};

// The dictionary for a document's language tag ("de-DE", "en_US", "tr"); none for others.
std::optional<plattform::Lang> lang_of(std::string_view tag) noexcept;

// The byte offset of a character offset in UTF-8 text, the text's length past its end.
std::size_t byte_offset(std::string_view text, std::size_t chars) noexcept;

// The cache key of a text: SipHash-1-3 with zero keys over its bytes and one byte 0xFF.
std::uint64_t text_hash(std::string_view text) noexcept;

}  // namespace penmoro::spell
