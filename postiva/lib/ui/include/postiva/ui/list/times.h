// The preset times the snooze menu and the editor's send-later choice offer: later today, tomorrow
// morning and next Monday morning, on the local clock of the system's zone.
#pragma once

#include <string>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/lang.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::list {

struct Choice {
  std::string label;
  model::Time at = 0;
  bool operator==(const Choice&) const = default;
};

// Two or three choices in menu order, seen at `now`: three hours from now while the local clock
// is before 15:00, tomorrow at 08:00 and next Monday at 08:00 (a week on, on a Monday). The
// mornings are 08:00 on the local clock also when a daylight-saving change comes in between.
std::vector<Choice> snooze_times(plattform::Lang lang, model::Time now);
std::vector<Choice> snooze_times(const MailApp& app);

}  // namespace postiva::ui::list
