// The list settings of paragraphs, as changes for `edit_paras` (the edited text's paragraphs
// or every paragraph of the selected shapes, one undo step).
#pragma once

#include <string>

#include "slidora/doc/edit.h"

namespace slidora::doc {

// No bullet or number, no margin or indent.
ParaChange clear_list();
// A character bullet ("•" unless given), its margin at least 27 per level plus 22.
ParaChange set_bullets(char32_t c = U'•');
// "arabicPeriod" numbers, the margin at least 27 per level plus 26.
ParaChange set_numbering();
// Numbers of the scheme; margin and indent stay.
ParaChange set_number_scheme(std::string scheme);
// The ribbon's toggles: off when the paragraph at the caret had that list kind (`on_now`),
// else that kind, replacing the other one.
ParaChange toggle_bullets(bool on_now);
ParaChange toggle_numbering(bool on_now);

}  // namespace slidora::doc
