// What the editor's sources share beyond the module's header.
#pragma once

#include "postiva/ui/compose/compose.h"

namespace postiva::ui::compose {

// An editor leaves the screen; its uploads stay with its draft when the draft lives on.
void retire(MailApp& app, Compose&& c);
// The new editor takes the open one's place.
void replace_open(MailApp& app, Compose c);

}  // namespace postiva::ui::compose
