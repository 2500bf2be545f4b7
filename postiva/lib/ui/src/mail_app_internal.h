// What the mail window's parts share within the library and nowhere else.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "postiva/ui/mail_app.h"

namespace postiva::ui {

// The mailbox and folder the list shows once the start data names the mailboxes: the shown
// ones while their mailbox is still there, else the first mailbox's inbox.
struct ListPlace {
  std::string mailbox;
  std::string folder;
};
inline ListPlace place_after_start(const std::vector<model::Mailbox>& boxes, const std::string& mailbox,
                                   const std::string& folder) {
  const bool known = std::any_of(boxes.begin(), boxes.end(), [&](const model::Mailbox& m) { return m.id == mailbox; });
  if (known) return {mailbox, folder};
  return {boxes.empty() ? std::string() : boxes.front().id, std::string(inbox)};
}

}  // namespace postiva::ui
