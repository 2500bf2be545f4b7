// The demonstration calendar: series kept once and expanded per window, single occurrences
// changed or removed beside their series, "this and following" cutting a series in two.
#include <algorithm>

#include "demo_internal.h"
#include "postiva/engine/demo.h"
#include "postiva/engine/recur.h"
#include "plattform/chars.h"

namespace postiva::demo {

namespace {

constexpr model::Time widen = 604'800'000;  // a moved occurrence is still met within a week
constexpr int busy_days_cap = 3660;

bool meets(const model::Event& e, model::Time from, model::Time to) {
  return e.start < to && std::max(e.end, e.start + 1) > from;
}

// Ends a series just before the occurrence planned at `planned`.
void cut(model::Event& series, model::Time planned) {
  if (!series.recurrence) return;
  series.recurrence->until = planned - 1;
  series.recurrence->count.reset();
}

std::vector<model::Event>::iterator find_event(std::vector<model::Event>& events, std::string_view id) {
  return std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.id == id; });
}

void drop_series(State& s, std::vector<model::Event>::iterator it) {
  const std::string id = it->id;
  s.events.erase(it);
  std::erase_if(s.exceptions, [&](const auto& entry) { return entry.first.first == id; });
}

std::vector<model::Event> expand(const State& s, model::Time from, model::Time to) {
  std::vector<model::Event> out;
  for (const auto& v : s.events) {
    if (!v.recurrence) {
      if (meets(v, from, to)) out.push_back(v);
      continue;
    }
    for (model::Time start : recur::starts(v.start, v.end - v.start, *v.recurrence, from - widen, to + widen)) {
      model::Event candidate;
      if (auto found = s.exceptions.find({v.id, start}); found != s.exceptions.end()) {
        if (!found->second) continue;
        candidate = *found->second;
      } else {
        candidate = v;
        candidate.id = v.id + "@" + std::to_string(start);
        candidate.series_id = v.id;
        candidate.planned_start = start;
        candidate.start = start;
        if (v.all_day) {
          const auto days = (date::sys_days{local_date(v.end)} - date::sys_days{local_date(v.start)}).count();
          candidate.end = day_at(local_date(start), days, 0);
        } else {
          candidate.end = start + (v.end - v.start);
        }
      }
      if (meets(candidate, from, to)) out.push_back(std::move(candidate));
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return std::pair(a.start, a.end) < std::pair(b.start, b.end);
  });
  return out;
}

}  // namespace

backend::Result<std::vector<model::Calendar>> Demo::calendars() { return open()->calendars; }

backend::Result<model::Calendar> Demo::save_calendar(const model::Calendar& calendar) {
  if (plattform::trim(calendar.name).empty()) {
    return backend::fail(backend::failed("Bitte einen Namen für den Kalender angeben."));
  }
  auto s = open();
  if (calendar.id.empty()) {
    model::Calendar made = calendar;
    made.id = s->id("k");
    made.own = made.writable = true;
    made.main = false;
    s->calendars.push_back(made);
    return made;
  }
  for (auto& c : s->calendars) {
    if (c.id != calendar.id) continue;
    c.name = calendar.name;
    c.color = calendar.color;
    return c;
  }
  return backend::fail(backend::not_found());
}

backend::Result<void> Demo::delete_calendar(std::string_view calendar_id) {
  auto s = open();
  for (const auto& c : s->calendars) {
    if (c.id == calendar_id && c.main) {
      return backend::fail(backend::failed("Ihr erster Kalender lässt sich nicht löschen."));
    }
  }
  std::erase_if(s->calendars, [&](const auto& c) { return c.id == calendar_id; });
  std::erase_if(s->events, [&](const auto& e) { return e.calendar_id == calendar_id; });
  return {};
}

backend::Result<std::vector<model::Event>> Demo::events(model::Time from, model::Time to) {
  auto s = open();
  return expand(s.state, from, to);
}

backend::Result<model::Event> Demo::save_event(const model::Event& event, model::Scope scope) {
  if (plattform::trim(event.title).empty()) {
    return backend::fail(backend::failed("Bitte einen Titel für den Termin angeben."));
  }
  if (event.end < event.start) return backend::fail(backend::failed("Das Ende liegt vor dem Beginn."));
  auto s = open();
  const bool writable = std::any_of(s->calendars.begin(), s->calendars.end(),
                                    [&](const auto& c) { return c.id == event.calendar_id && c.writable; });
  if (!writable) return backend::fail(backend::failed("In diesen Kalender können Sie nichts eintragen."));
  model::Event w = event;
  if (!w.organizer && !w.attendees.empty()) w.organizer = model::Person{s->me.name, s->me.email};
  s->news.push_back(model::push::Calendar{});

  if (w.id.empty()) {
    w.id = s->id("e");
    w.series_id.reset();
    w.planned_start.reset();
    s->events.push_back(w);
    return w;
  }
  const std::string key = w.series_id.value_or(w.id);
  auto stored = find_event(s->events, key);
  if (stored == s->events.end()) return backend::fail(backend::not_found());
  if (!w.series_id || !w.planned_start) {
    *stored = w;
    return w;
  }
  const model::Time o = *w.planned_start;
  switch (scope) {
    case model::Scope::This: {
      w.recurrence = stored->recurrence;
      s->exceptions[{key, o}] = w;
      return w;
    }
    case model::Scope::Following: {
      const auto rule = stored->recurrence;
      cut(*stored, o);
      model::Event next = w;
      next.id = s->id("e");
      next.series_id.reset();
      next.planned_start.reset();
      if (!next.recurrence && rule) {
        model::Recurrence r;
        r.frequency = rule->frequency;
        r.interval = rule->interval;
        r.weekdays = rule->weekdays;
        next.recurrence = r;
      }
      s->events.push_back(next);
      return next;
    }
    case model::Scope::All: {
      model::Event series = w;
      series.id = key;
      series.series_id.reset();
      series.planned_start.reset();
      series.start = stored->start + (w.start - o);
      series.end = series.start + (w.end - w.start);
      if (!series.recurrence) series.recurrence = stored->recurrence;
      *stored = series;
      std::erase_if(s->exceptions, [&](const auto& entry) { return entry.first.first == key; });
      return series;
    }
  }
  return backend::fail(backend::not_found());
}

backend::Result<void> Demo::delete_event(const model::Event& event, model::Scope scope) {
  auto s = open();
  const std::string key = event.series_id.value_or(event.id);
  auto stored = find_event(s->events, key);
  if (stored == s->events.end()) return backend::fail(backend::not_found());
  s->news.push_back(model::push::Calendar{});
  if (event.series_id && event.planned_start) {
    const model::Time o = *event.planned_start;
    if (scope == model::Scope::This) {
      s->exceptions[{key, o}] = std::nullopt;
      return {};
    }
    if (scope == model::Scope::Following && stored->start < o) {
      cut(*stored, o);
      return {};
    }
  }
  drop_series(s.state, stored);
  return {};
}

backend::Result<void> Demo::answer(std::string_view event_id, model::Response response) {
  auto s = open();
  const std::string key(event_id.substr(0, event_id.find('@')));
  auto stored = find_event(s->events, key);
  if (stored == s->events.end()) return backend::fail(backend::not_found());
  if (!stored->response) return backend::fail(backend::failed("Zu diesem Termin wurden Sie nicht eingeladen."));
  stored->response = response;
  stored->show_as = response == model::Response::Tentative ? model::ShowAs::Tentative : model::ShowAs::Busy;
  for (auto& a : stored->attendees) {
    if (a.person.address == s->me.email) a.response = response;
  }
  if (response == model::Response::Declined) std::erase_if(s->events, [&](const auto& e) { return e.id == key; });
  for (auto& st : s->messages) {
    if (st.message.invite && st.message.invite->event_id == key) st.message.invite->response = response;
  }
  s->news.push_back(model::push::Calendar{});
  return {};
}

backend::Result<std::vector<model::Busy>> Demo::busy(const std::vector<std::string>& addresses, model::Time from,
                                                     model::Time to) {
  const std::string me = open()->me.email;
  const auto listed = *events(from, to);
  const auto team = sample::colleagues();
  std::vector<model::Busy> out;
  for (const auto& address : addresses) {
    model::Busy b;
    b.address = address;
    if (address == me) {
      for (const auto& e : listed) {
        if (e.show_as != model::ShowAs::Free) b.intervals.push_back({e.start, e.end, e.show_as});
      }
    } else if (std::any_of(team.begin(), team.end(), [&](const auto& p) { return p.address == address; })) {
      auto d = local_date(from);
      // A day that cannot be placed (far from today) ends the list, as does a span of years.
      for (int n = 0; n < busy_days_cap; ++n, d = date::year_month_day{date::sys_days{d} + date::days{1}}) {
        const model::Time midnight = day_at(d, 0, 0);
        if (midnight == 0 || midnight >= to) break;
        b.intervals.push_back({day_at(d, 0, 600), day_at(d, 0, 690), model::ShowAs::Busy});
      }
    } else {
      b.no_calendar = true;
    }
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace postiva::demo
