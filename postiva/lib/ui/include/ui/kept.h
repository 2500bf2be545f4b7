// The drafts kept on the machine for an account, read so that one fault loses nothing: a file
// that does not read whole is set aside under a new name and its good drafts are still used.
#pragma once

#include <string_view>
#include <vector>

#include "engine/model.h"

namespace postiva::ui {

// The account's kept drafts in file order. With a fault anywhere the file is renamed beside
// itself first (so the next write cannot overwrite what the user wrote) and every draft that
// reads whole on its own is returned.
std::vector<model::Draft> read_kept(std::string_view account);

// Makes the account's file hold exactly these drafts (atomic, private); removes it when empty.
void write_kept(std::string_view account, const std::vector<model::Draft>& drafts);

}  // namespace postiva::ui
