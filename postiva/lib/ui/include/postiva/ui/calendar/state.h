// The calendar page's whole memory inside the mail window: the day the views are built around,
// the view, the calendars and loaded events, the loading bookkeeping and the grid's two drags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"
#include "plattform/local_time.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/prefs.h"

namespace postiva::ui::calendar {

using plattform::Lang;
using plattform::LocalDate;
using model::Time;
using View = CalendarView;

inline constexpr Time HOUR_MS = 3'600'000;
inline constexpr Time DAY_MS = 86'400'000;
inline constexpr Time WEEK_MS = 604'800'000;
// The most events one load keeps for the views, those nearest the shown days: more than a
// month of full days shows, few enough that every frame stays quick.
inline constexpr std::size_t MAX_SHOWN = 5'000;

// The days a view shows: its first day and how many.
struct Span {
  LocalDate first;
  int days = 1;
  bool operator==(const Span&) const = default;
};

// A time range drawn over free time in the day/week grid.
struct RangeDrag {
  Time column_day = 0;  // the local midnight of the column where the drag began
  Time anchor = 0;      // the quarter hour nearest the press
  Time end = 0;         // follows the pointer
};

// An event being moved or resized in the day/week grid.
struct EventDrag {
  model::Event event;  // as stored
  Time grab = 0;       // pointer time minus the box's start at the press
  Time start = 0, end = 0;  // provisional
  bool resize = false;
};

struct State {
  LocalDate anchor;
  View view = View::WorkWeek;
  std::vector<model::Calendar> calendars;
  std::vector<model::Event> events;  // of the latest completed load, in the backend's order
  bool cut = false;  // that load held more events than MAX_SHOWN
  Time loaded_from = 0, loaded_to = 0;  // both 0: nothing was ever asked
  std::uint64_t generation = 0;
  bool loading = false;
  bool scrolled = false;  // the grid scrolled to the working hours since the last jump
  std::optional<Time> reveal;  // a time the grid scrolls into sight once (a new event's start)
  Time last_tick = 0;     // the last reminder pass
  std::optional<Editor> editor;      // the one open event editor
  std::optional<Question> question;  // asked over the editor or the page
  // Request numbers of the event editors' completion and free/busy; they only grow, so that a
  // late answer for a closed editor never matches the next one.
  std::uint64_t completions = 0, busy_requests = 0;
  std::optional<model::Calendar> editing_calendar;  // the calendar dialog; none: closed
  std::optional<RangeDrag> range_drag;
  std::optional<EventDrag> event_drag;

  // The start state for `view`, anchored on the day of `now` with nothing loaded.
  static State fresh(View view, Time now);
};

// The first weekday of a week in `lang`, 0 Monday to 6 Sunday: Monday in every language, as
// the calendar's weeks and work weeks are counted.
int week_start(Lang lang) noexcept;

// The days a view shows around `anchor`: the day; the working week (Monday to Friday of the
// anchor's week); the week; six whole weeks from the week holding the month's first day; 30 days.
Span span(LocalDate anchor, View view, Lang lang);

// [SECTION] Days

LocalDate add_days(LocalDate d, int days);
// The first of the month `months` after (or before) the month of `d`.
LocalDate add_months(LocalDate d, int months);
// Monday 0 to Sunday 6.
int weekday(LocalDate d) noexcept;
// The instant of local midnight of `d` (the engine's rule across clock changes).
Time midnight(LocalDate d);
// The local date of an instant (today's when it cannot be placed).
LocalDate date_of(Time t);
// The local day of `now`, the clock the window is given.
LocalDate today(Time now);
// The whole days from `a` to `b`.
int days_between(LocalDate a, LocalDate b);

// [SECTION] Colours

struct Colours {
  plattform::gui::Color strong, light;
};
// Row `index` mod 8 of the calendar colour table.
Colours colours(std::int64_t index) noexcept;

// The times of day as the user reads them: "09:05"; a range "09:00 – 10:00", with a
// hyphen-minus in Turkish and Polish.
std::string clock(Time t);
std::string_view range_dash(Lang lang) noexcept;
std::string clock_range(Lang lang, Time from, Time to);

}  // namespace postiva::ui::calendar
