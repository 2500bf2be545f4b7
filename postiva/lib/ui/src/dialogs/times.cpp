// The snooze menu's preset times: later today (three hours on, before 15:00), tomorrow at 08:00
// and next Monday at 08:00 on the local clock. The list's own preset times replace these once
// the list module offers them; the menu reads them only through `snooze_times`.
#include <chrono>
#include <cstdint>

#include <date/date.h>

#include "engine/recur.h"
#include "plattform/format.h"
#include "ui/dates.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mail_app.h"
#include "ui/text.h"

namespace postiva::ui::dialogs {

namespace {

constexpr std::int64_t HOUR_MS = 3'600'000;

// 08:00 on the local calendar day `days` after `from`, whatever daylight saving does between.
model::Time morning(plattform::LocalDate from, int days) {
  const date::local_days day = date::local_days{date::year{from.year} / date::month{static_cast<unsigned>(from.month)} /
                                                date::day{static_cast<unsigned>(from.day)}} +
                               date::days{days};
  return recur::from_local(recur::LocalTime{day + std::chrono::hours{8}});
}

}  // namespace

std::vector<SnoozeTime> snooze_times(const MailApp& app) {
  const plattform::Lang l = app.prefs.lang;
  const text::Local here = text::local(app.now);
  std::vector<SnoozeTime> out;
  if (here.hour < 15) {
    const model::Time later = app.now + 3 * HOUR_MS;
    out.push_back({plattform::fill("{} ({})", {std::string(text::t(l, "Später heute", "Later today")), text::clock(later)}), later});
  }
  out.push_back({plattform::fill("{} (08:00)", {std::string(text::t(l, "Morgen", "Tomorrow"))}), morning(here.date, 1)});
  out.push_back({plattform::fill("{} ({} 08:00)", {std::string(text::t(l, "Nächste Woche", "Next week")),
                                                  std::string(text::WEEKDAY_ABBR[0].in(l))}),
                 morning(here.date, 7 - here.weekday)});
  return out;
}

}  // namespace postiva::ui::dialogs
