// Which painted pictogram a button of the ribbon or the compact row shows, by its command or
// its item name; none for the buttons that keep a lettered mark.
#pragma once

#include <string_view>

#include "look/icons.h"

namespace slide_icons {

// The pictogram of a ribbon entry's command id; null when it has none.
look::icons::IconFn for_command(std::string_view id);

// The pictogram of a compact-row button by its item name ("Play", "Table" …); null for none.
look::icons::IconFn for_toolbar(std::string_view key);

}  // namespace slide_icons
