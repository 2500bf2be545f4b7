// Plain text from the system pasteboard, pasted with no text being edited: a new text box with
// the text, centred on the slide, as one undo step.
#pragma once

#include <cstddef>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/doc/select.h"

namespace slidora::doc {

// The new text box's id; nothing for empty text (only spaces and line ends) or a stale slide.
Selection paste_text_box(Doc& doc, std::size_t slide, std::string_view text);

}  // namespace slidora::doc
