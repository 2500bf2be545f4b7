// The calendar state's start, the spans of the views, day arithmetic in the system zone and
// the calendar colour table.
#include "postiva/ui/calendar/state.h"

#include <array>
#include <chrono>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::calendar {

namespace {

date::sys_days days_of(LocalDate d) {
  return date::sys_days{date::year{d.year} / date::month{static_cast<unsigned>(d.month)} /
                        date::day{static_cast<unsigned>(d.day)}};
}

LocalDate from_days(date::sys_days days) {
  const date::year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The first day of the week (by the language's rule) on or before `d`.
LocalDate week_first(LocalDate d, Lang lang) {
  const int back = (weekday(d) - week_start(lang) + 7) % 7;
  return add_days(d, -back);
}


}  // namespace

State State::fresh(View view, Time now) {
  State s;
  s.anchor = today(now);
  s.view = view;
  return s;
}

int week_start(Lang) noexcept { return 0; }

Span span(LocalDate anchor, View view, Lang lang) {
  switch (view) {
    case View::Day: return {anchor, 1};
    case View::WorkWeek: {
      // Monday to Friday of the anchor's week; a week that starts on Sunday has them after it.
      const LocalDate first = week_first(anchor, lang);
      return {weekday(first) == 0 ? first : add_days(first, (7 - weekday(first)) % 7), 5};
    }
    case View::Week: return {week_first(anchor, lang), 7};
    case View::Month: return {week_first(LocalDate{anchor.year, anchor.month, 1}, lang), 42};
    case View::Agenda: return {anchor, 30};
  }
  return {anchor, 1};
}

LocalDate add_days(LocalDate d, int days) { return from_days(days_of(d) + date::days{days}); }

LocalDate add_months(LocalDate d, int months) {
  const date::year_month ym = date::year{d.year} / date::month{static_cast<unsigned>(d.month)} + date::months{months};
  if (!ym.ok()) return {d.year, d.month, 1};
  return {static_cast<int>(ym.year()), static_cast<int>(static_cast<unsigned>(ym.month())), 1};
}

int weekday(LocalDate d) noexcept { return text::weekday(d); }

Time midnight(LocalDate d) { return recur::from_local(recur::LocalTime{date::local_days{days_of(d).time_since_epoch()}}); }

LocalDate date_of(Time t) { return text::local(t).date; }

LocalDate today(Time now) { return date_of(now); }

int days_between(LocalDate a, LocalDate b) { return static_cast<int>((days_of(b) - days_of(a)).count()); }

Colours colours(std::int64_t index) noexcept {
  // Calendars and categories share the theme's eight colours.
  const theme::CategoryColour c = theme::category(index);
  return {c.strong, c.soft};
}

std::string clock(Time t) { return text::clock(t); }

std::string_view range_dash(Lang lang) noexcept {
  return lang == Lang::Tr || lang == Lang::Pl ? " - " : " \u2013 ";
}

std::string clock_range(Lang lang, Time from, Time to) {
  return clock(from) + std::string(range_dash(lang)) + clock(to);
}

}  // namespace postiva::ui::calendar
