// Snooze and send-later times. The mornings are local dates at 08:00 turned into instants by the
// engine's zone rules, not fixed steps from midnight: a day of 23 or 25 hours would otherwise
// move them to 07:00 or 09:00.
#include "postiva/ui/list/times.h"

#include <chrono>
#include <cstdint>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "plattform/format.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

namespace {

constexpr std::int64_t HOUR = 3'600'000;

// 08:00 on the local calendar day `days` after `from`.
model::Time morning(plattform::LocalDate from, int days) {
  const date::local_days day = date::local_days{date::year{from.year} / date::month{static_cast<unsigned>(from.month)} /
                                                date::day{static_cast<unsigned>(from.day)}} +
                               date::days{days};
  return recur::from_local(recur::LocalTime{day + std::chrono::hours{8}});
}

std::string_view monday(plattform::Lang l) { return plattform::weekday_abbr(l, 0); }

}  // namespace

std::vector<Choice> snooze_times(plattform::Lang l, model::Time now) {
  const text::Local here = text::local(now);
  std::vector<Choice> out;
  if (here.hour < 15) {
    const model::Time later = now + 3 * HOUR;
    out.push_back({plattform::fill("{} ({})", {text::t(l, "Später heute", "Later today"), text::clock(later)}), later});
  }
  out.push_back({plattform::fill("{} (08:00)", {text::t(l, "Morgen", "Tomorrow")}), morning(here.date, 1)});
  out.push_back({plattform::fill("{} ({} 08:00)", {text::t(l, "Nächste Woche", "Next week"), monday(l)}),
                 morning(here.date, 7 - here.weekday)});
  return out;
}

std::vector<Choice> snooze_times(const MailApp& app) { return snooze_times(app.prefs.lang, app.now); }

}  // namespace postiva::ui::list
