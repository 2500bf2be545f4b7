// The event editor's record: reading typed dates and clock times, opening an event into the
// fields, telling whether anything changed, and the repeat and weekday choices.
#include "postiva/ui/calendar/editor.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "plattform/chars.h"
#include "postiva/ui/calendar/card.h"
#include "postiva/ui/calendar/state.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

// A run of 1 to `most` ASCII digits, the whole text; its value.
std::optional<int> digits(std::string_view s, std::size_t most) {
  if (s.empty() || s.size() > most) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The text split at `sep` into exactly three parts.
std::optional<std::array<std::string_view, 3>> three(std::string_view s, char sep) {
  const std::size_t a = s.find(sep);
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = s.find(sep, a + 1);
  if (b == std::string_view::npos || s.find(sep, b + 1) != std::string_view::npos) return std::nullopt;
  return std::array<std::string_view, 3>{s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1)};
}

std::optional<LocalDate> valid(std::optional<int> y, std::optional<int> m, std::optional<int> d) {
  if (!y || !m || !d || *y < 1990 || *y > 2199) return std::nullopt;
  const date::year_month_day ymd{date::year{*y}, date::month{static_cast<unsigned>(*m)}, date::day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return std::nullopt;
  return LocalDate{*y, *m, *d};
}

Time at(LocalDate d, const Clock& c) {
  const date::local_days day{date::year{d.year} / date::month{static_cast<unsigned>(d.month)} / date::day{static_cast<unsigned>(d.day)}};
  return recur::from_local(recur::LocalTime{day} + std::chrono::hours{c.hour} + std::chrono::minutes{c.minute} +
                           std::chrono::seconds{c.second});
}

// The event without what the typed fields decide (start, end, the series' end).
model::Event untimed(model::Event e) {
  e.start = e.end = 0;
  if (e.recurrence) e.recurrence->until.reset();
  return e;
}

}  // namespace

// [SECTION] Typed dates and times

std::optional<LocalDate> parse_date(std::string_view text) {
  const std::string_view t = plattform::trim(text);
  if (auto p = three(t, '.')) {
    const auto d = digits((*p)[0], 2), m = digits((*p)[1], 2);
    if (auto got = valid(digits((*p)[2], 4), m, d)) return got;
    if (auto y = digits((*p)[2], 2)) {
      if (auto got = valid(*y < 70 ? 2000 + *y : 1900 + *y, m, d)) return got;
    }
  }
  if (auto p = three(t, '-')) return valid(digits((*p)[0], 4), digits((*p)[1], 2), digits((*p)[2], 2));
  return std::nullopt;
}

std::optional<Clock> parse_clock(std::string_view text) {
  std::string t(plattform::trim(text));
  std::replace(t.begin(), t.end(), '.', ':');
  if (const std::size_t colon = t.find(':'); colon != std::string::npos) {
    const auto h = digits(std::string_view(t).substr(0, colon), 2);
    const auto m = digits(std::string_view(t).substr(colon + 1), 2);
    if (h && m && *h < 24 && *m < 60) return Clock{*h, *m, 0};
    return std::nullopt;
  }
  std::string_view n = t;
  if (n.starts_with('+')) n.remove_prefix(1);
  while (n.size() > 1 && n.front() == '0') n.remove_prefix(1);
  if (auto h = digits(n, 2); h && *h < 24) return Clock{*h, 0, 0};
  return std::nullopt;
}

std::string date_text(Time t) { return fmt_date(t); }

std::string clock_text(Time t) { return text::clock(t); }

std::optional<plattform::Error> read_times(Editor& e, Lang lang) {
  model::Event& ev = e.event;
  const auto first = parse_date(e.texts.start_date), last = parse_date(e.texts.end_date);
  // A day the zone cannot place reads 0; it would store an event in 1970.
  if (!first || !last || midnight(*first) == 0 || midnight(*last) == 0)
    return text::failure(plattform::ErrorKind::Invalid, lang, "Bitte das Datum als TT.MM.JJJJ angeben.",
                         "Please enter the date as DD.MM.YYYY.");
  if (ev.all_day) {
    ev.start = midnight(*first);
    ev.end = midnight(add_days(days_between(*first, *last) < 0 ? *first : *last, 1));
  } else {
    const auto from = parse_clock(e.texts.start_time), to = parse_clock(e.texts.end_time);
    if (!from || !to)
      return text::failure(plattform::ErrorKind::Invalid, lang, "Bitte die Uhrzeit als HH:MM angeben.",
                           "Please enter the time as HH:MM.");
    ev.start = at(*first, *from);
    ev.end = at(*last, *to);
    if (ev.end < ev.start)
      return text::failure(plattform::ErrorKind::Invalid, lang, "Das Ende liegt vor dem Beginn.",
                           "The end is before the start.");
  }
  if (!ev.recurrence) return std::nullopt;
  if (plattform::trim(e.texts.until).empty()) {
    ev.recurrence->until.reset();
    return std::nullopt;
  }
  if (auto d = parse_date(e.texts.until)) {
    ev.recurrence->until = midnight(add_days(*d, 1)) - 1;
    return std::nullopt;
  }
  ev.recurrence->until.reset();
  return text::failure(plattform::ErrorKind::Invalid, lang, "Bitte das Enddatum der Serie als TT.MM.JJJJ angeben.",
                       "Please enter the end of the series as DD.MM.YYYY.");
}

// [SECTION] Opening

Editor make_editor(model::Event event, const std::vector<model::Calendar>& calendars) {
  Editor e;
  const bool writable = std::any_of(calendars.begin(), calendars.end(), [&](const model::Calendar& c) {
    return c.id == event.calendar_id && c.writable;
  });
  e.read_only = event.response.has_value() || !writable;
  e.texts.start_date = date_text(event.start);
  e.texts.end_date = date_text(event.all_day ? std::max(event.start, event.end - 1) : event.end);
  e.texts.start_time = clock_text(event.start);
  e.texts.end_time = clock_text(event.end);
  if (event.recurrence && event.recurrence->until) e.texts.until = date_text(*event.recurrence->until);
  e.focus_title = event.id.empty();
  e.opened = event;
  e.opened_texts = e.texts;
  e.event = std::move(event);
  return e;
}

bool changed(const Editor& e) {
  return e.texts != e.opened_texts || untimed(e.event) != untimed(e.opened);
}

// [SECTION] Repeat and weekdays

bool weekday_on(const model::Recurrence& r, int day, std::optional<int> start) {
  if (r.weekdays.empty()) return start && *start == day;
  return std::find(r.weekdays.begin(), r.weekdays.end(), day) != r.weekdays.end();
}

void toggle_weekday(model::Recurrence& r, int day, std::optional<int> start) {
  auto& w = r.weekdays;
  if (w.empty() && start) w.push_back(static_cast<std::uint8_t>(*start));
  if (std::find(w.begin(), w.end(), day) != w.end()) {
    std::erase(w, static_cast<std::uint8_t>(day));
  } else {
    w.push_back(static_cast<std::uint8_t>(day));
  }
  std::sort(w.begin(), w.end());
}

Repeat repeat_of(const model::Event& e) {
  if (!e.recurrence) return std::nullopt;
  return std::pair{e.recurrence->frequency, std::max<model::Count>(e.recurrence->interval, 1)};
}

void choose_repeat(model::Event& e, Repeat r) {
  if (!r) {
    e.recurrence.reset();
    return;
  }
  model::Recurrence rule;
  rule.frequency = r->first;
  rule.interval = r->second;
  e.recurrence = rule;
}

std::string_view primary_text(const model::Event& e, Lang lang) {
  if (e.attendees.empty()) return text::t(lang, "Speichern", "Save");
  if (e.id.empty()) return text::t(lang, "Einladung senden", "Send invitation");
  return text::t(lang, "Speichern und senden", "Save and send");
}

std::string_view weekday_label(int day, Lang lang) noexcept {
  static constexpr std::array<std::array<std::string_view, 4>, 7> LABELS{{
      {"Mo", "Mon", "Pzt", "Pn"},
      {"Di", "Tue", "Sal", "Wt"},
      {"Mi", "Wed", "\u00c7ar", "\u015ar"},
      {"Do", "Thu", "Per", "Cz"},
      {"Fr", "Fri", "Cum", "Pt"},
      {"Sa", "Sat", "Cmt", "So"},
      {"So", "Sun", "Paz", "Nd"},
  }};
  const std::size_t column = lang == Lang::De ? 0 : lang == Lang::En ? 1 : lang == Lang::Tr ? 2 : 3;
  return LABELS[static_cast<std::size_t>(std::clamp(day, 0, 6))][column];
}

}  // namespace postiva::ui::calendar
