// Changing the case of the selected characters of the edited text.
#pragma once

#include <optional>

#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

// Cycles the selected characters: mixed case to capitals, capitals to small letters, small
// letters to a capital at each word start. Case maps are Unicode's full ones in the root
// locale whatever the interface language ("ß" gives "SS"), so the selection's end moves with
// added characters. One undo step; nothing without an edited text.
void change_case(Doc& d, std::size_t slide, std::optional<TextEdit>& edit);

}  // namespace slidora::doc
