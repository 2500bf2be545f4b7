// Find and replace over every text of the deck: shape bodies (group members included) and table
// cells, on all slides. The window enters text editing at a match; replacing is one undo step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "slidora/model/deck.h"
#include "slidora/model/text.h"

namespace slidora::doc {

struct FindTarget {
  std::size_t slide = 0;
  std::uint64_t shape = 0;
  EditTarget target;
  bool operator==(const FindTarget&) const = default;
};

// Slides in order; per slide the shapes in list order: a table gives one target per cell, row by
// row; a group its own body first, then its members by the same rules.
std::vector<FindTarget> find_targets(const slidora::model::Deck& deck);

// The text a target names; none when the shape, its body or the cell is gone.
const slidora::model::TextBody* target_body(const slidora::model::Deck& deck, const FindTarget& t);
slidora::model::TextBody* target_body_mut(slidora::model::Deck& deck, const FindTarget& t);

struct Match {
  FindTarget at;
  slidora::model::Span span;
  bool operator==(const Match&) const = default;
};

// Where the search starts: the text being edited (searching after its selection), else the
// first text on or after the current slide.
struct FindFrom {
  std::size_t slide = 0;
  std::optional<TextEdit> edit;
};

// The next occurrence, wrapping around the deck; the starting text is searched again from its
// beginning last, so that an occurrence before the caret is found last.
std::optional<Match> find_next(const slidora::model::Deck& deck, std::string_view needle, const FindFrom& from);

// Replaces every occurrence in the style of its first character, as one undo step (also when
// nothing is found); inserted text is never searched again. Gives the count.
std::size_t replace_all(Doc& doc, std::string_view needle, std::string_view replacement);

}  // namespace slidora::doc
