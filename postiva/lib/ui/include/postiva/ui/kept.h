// The drafts kept on the machine for an account, read so that one fault loses nothing: a file
// that does not read whole is set aside under a new name and its good drafts are still used.
#pragma once

#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/result.h"
#include "postiva/ui/services.h"

namespace postiva::ui {

// The drafts of a file's text: all of them when it reads whole, else every value of its list
// that reads on its own, the others counted (`damaged` set). Bounded by the text's length.
KeptDrafts kept_from_text(std::string_view text);

// The account's kept drafts in file order. With a fault anywhere the file is renamed beside
// itself (so the next write cannot overwrite what the user wrote), every draft that reads
// whole on its own is returned and the others are counted; a file that cannot be read at all
// (too large, no list, no permission) is set aside the same way.
KeptDrafts read_kept(std::string_view account);

// Makes the account's file hold exactly these drafts (atomic, private); removes it when empty.
// A failed write leaves the earlier file as it was.
plattform::Result<void> write_kept(std::string_view account, const std::vector<model::Draft>& drafts);

}  // namespace postiva::ui
