// Which reminders are due in a pass and what their notification and pop-up say; the pass
// itself (calendar::tick) keeps the fired set so that each occurrence fires once.
#pragma once

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "postiva/engine/model.h"
#include "postiva/ui/calendar/state.h"

namespace postiva::ui::calendar {

// The occurrences that fired, as (event id, start).
using Fired = std::set<std::pair<std::string, Time>>;

inline constexpr Time PASS_MS = 20'000;         // the pass runs at most this often
inline constexpr Time LATE_MS = 300'000;        // a reminder still fires until 5 minutes after the start
inline constexpr double REPAINT_SECONDS = 30;   // a frame follows even without input

// Whether a pass runs at `now` after the one at `last`: 20 s later, or at once when the clock
// went back past it (a clock change, a resumed machine with a corrected clock).
bool pass_runs(Time last, Time now) noexcept;

// Copies of the events, in their order, whose reminder window holds `now` and that have not
// fired: not cancelled, not declined, of one of the user's own calendars.
std::vector<model::Event> due(std::span<const model::Event> events, std::span<const model::Calendar> calendars,
                              const Fired& fired, Time now);

// The notification's text: "In 15 Minuten", or "Jetzt" in the last minute and after the start.
std::string notice_text(Lang lang, Time start, Time now);
// The pop-up's muted line: "10:00 (in 15 Minuten)  ·  Raum 3".
std::string card_line(Lang lang, const model::Event& e, Time now);

}  // namespace postiva::ui::calendar
