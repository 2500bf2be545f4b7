// The spelling pass: from the selection on, the next misspelled word of the body, wrapping
// around once, selected for the spelling dialog with the system's suggestions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "penmoro/doc/editor.h"
#include "penmoro/spell/spell.h"

namespace spelling {

struct State {
  std::string word;  // empty when the pass found none
  std::vector<std::string> suggestions;
  penmoro::doc::Pos from, to;  // where the word stands in the body (one paragraph)
  std::size_t chosen = 0;
  bool finished = false;     // the pass ended without a word
  bool unavailable = false;  // the pass could not run
  // When finished: the language tag of the document whose dictionary is missing, so that its
  // words went unchecked; empty when the document's language has one.
  std::string no_dictionary{};
};

// Starts at the earlier end of the selection, or with `after` at its later end so that the
// word just handled is skipped. Leaves header or footer editing first. Off the main thread
// (where the system checker cannot be used) it changes nothing and reports unavailable.
State next(penmoro::doc::Editor& e, penmoro::spell::Speller& speller, bool after, bool main_thread);

// The line the dialog shows when the pass has finished, in the interface language.
std::string finished_text(const State& s);

// Whether this runs on the process's main thread.
bool on_main_thread() noexcept;

}  // namespace spelling
