// The reminder pass: which occurrences are due, fired once each however the clock jumps, their
// notification (when the user wants notifications) and their pop-up card.
#include "postiva/ui/calendar/remind.h"

#include <algorithm>

#include "plattform/format.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

constexpr Time MINUTE_MS = 60'000;

std::string minutes_left(Time start, Time now) { return std::to_string((start - now) / MINUTE_MS); }

}  // namespace

bool pass_runs(Time last, Time now) noexcept { return now - last >= PASS_MS || now < last; }

std::vector<model::Event> due(std::span<const model::Event> events, std::span<const model::Calendar> calendars,
                              const Fired& fired, Time now) {
  std::vector<model::Event> out;
  for (const model::Event& e : events) {
    if (e.cancelled || !e.reminder) continue;
    if (e.response == model::Response::Declined) continue;
    const bool own = std::any_of(calendars.begin(), calendars.end(),
                                 [&](const model::Calendar& c) { return c.id == e.calendar_id && c.own; });
    if (!own) continue;
    const Time from = e.start - Time{*e.reminder} * MINUTE_MS;
    if (!(from <= now && now < e.start + LATE_MS)) continue;
    if (fired.contains({e.id, e.start})) continue;
    out.push_back(e);
  }
  return out;
}

std::string notice_text(Lang lang, Time start, Time now) {
  if (start - now > MINUTE_MS - 1)
    return plattform::fill(text::t(lang, "In {} Minuten", "In {} minutes"), {minutes_left(start, now)});
  return std::string(text::t(lang, "Jetzt", "Now"));
}

std::string card_line(Lang lang, const model::Event& e, Time now) {
  const std::string when = e.start - now < MINUTE_MS
                               ? std::string(text::t(lang, "jetzt", "now"))
                               : plattform::fill(text::t(lang, "in {} Minuten", "in {} minutes"), {minutes_left(e.start, now)});
  const std::string place = e.location.empty() ? std::string() : "  \u00b7  " + e.location;
  return clock(e.start) + " (" + when + ")" + place;
}

std::optional<double> tick(MailApp& app) {
  State& s = app.calendar;
  const Time now = app.now;
  // Every frame asks for the wake-up of the next pass, not only the frame of a pass: a frame
  // of input in between replaces the window's earlier wish, and the next pass would wait for
  // more input.
  if (!pass_runs(s.last_tick, now)) return REPAINT_SECONDS - static_cast<double>(now - s.last_tick) / 1000.0;
  s.last_tick = now;

  // On the mail page the loaded range follows the present, so that today's reminders are seen.
  const bool covered = now >= s.loaded_from && s.loaded_to >= now + DAY_MS;
  if (app.start && !s.loading && app.prefs.page == Page::Mail && !covered) {
    s.anchor = date_of(now);
    reload(app);
  }

  for (model::Event& e : due(s.events, s.calendars, app.reminded, now)) {
    app.reminded.insert({e.id, e.start});
    if (app.services.notify) app.services.notify(e.title, notice_text(app.prefs.lang, e.start, now));
    app.reminders.push_back(std::move(e));
  }
  return REPAINT_SECONDS;
}

}  // namespace postiva::ui::calendar
