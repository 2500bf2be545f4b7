// What the table-size and symbol dialogs insert: a table of a chosen size, and a special
// character as a small text box of its own. Each one undo step.
#pragma once

#include <cstddef>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/doc/select.h"

namespace slidora::doc {

inline constexpr float NEW_TABLE_TEXT = 16;    // points, the body cells' text
inline constexpr float NEW_TABLE_COLUMN = 140;  // points, the widest a column starts
inline constexpr float SYMBOL_BOX_W = 60, SYMBOL_BOX_H = 40;

// A table centred on the slide, as wide as the smaller of three quarters of the slide and
// 140 points per column; on a slide with an empty content placeholder, in its place, as wide
// as it. The new table selected. No counts, or no such slide: nothing.
Selection insert_table(Doc& doc, std::size_t slide, std::size_t rows, std::size_t columns);

// A text box holding `text` (60 by 40 points unless asked otherwise), placed as new shapes
// are, or with `into_content` in the place of an empty content placeholder; selected.
Selection insert_text_box(Doc& doc, std::size_t slide, std::string_view text, float w = SYMBOL_BOX_W,
                          float h = SYMBOL_BOX_H, bool into_content = false);

}  // namespace slidora::doc
