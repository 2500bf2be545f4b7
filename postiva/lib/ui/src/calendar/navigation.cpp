// Moving through the calendar and its load cycle: the page's anchor and view, the load job
// whose newest answer wins, saved events, and the reset after the account went.
#include <algorithm>
#include <utility>

#include "postiva/engine/nearest.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

void shift(MailApp& app, int steps) {
  State& s = app.calendar;
  switch (s.view) {
    case View::Day: s.anchor = add_days(s.anchor, steps); break;
    case View::WorkWeek:
    case View::Week: s.anchor = add_days(s.anchor, 7 * steps); break;
    case View::Month: s.anchor = add_months(s.anchor, steps); break;
    case View::Agenda: s.anchor = add_days(s.anchor, 30 * steps); break;
  }
  reload(app);
}

void go_to(MailApp& app, Time time) {
  app.calendar.anchor = date_of(time);
  app.calendar.scrolled = false;
  reload(app);
}

void jump(MailApp& app, LocalDate day) {
  app.calendar.anchor = day;
  app.calendar.scrolled = false;
  reload(app);
}

void choose_view(MailApp& app, View view) {
  app.calendar.view = view;
  app.prefs.calendar_view = view;
  app.calendar.scrolled = false;
  reload(app);
}

void reload(MailApp& app) {
  if (!app.start) return;
  State& s = app.calendar;
  const Span shown = span(s.anchor, s.view, app.prefs.lang);
  const Time from = midnight(shown.first) - WEEK_MS;
  const Time to = midnight(add_days(shown.first, shown.days)) + WEEK_MS;
  ++s.generation;
  s.loading = true;
  s.loaded_from = from;
  s.loaded_to = to;
  const Time shown_from = midnight(shown.first), shown_to = midnight(add_days(shown.first, shown.days));
  app.worker.run([g = s.generation, from, to, shown_from, shown_to, key = app.account](backend::Backend& b) {
    // A crowded span is cut here, off the window's thread: the views only ever see what they show.
    auto events = b.events(from, to);
    const bool cut = events && keep_shown(*events, shown_from, shown_to);
    return Answer{answer::Events{std::move(events), g, key, cut}};
  });
}

void loaded(MailApp& app, std::uint64_t generation, backend::Result<std::vector<model::Event>> result, bool cut) {
  State& s = app.calendar;
  if (generation != s.generation) return;
  s.loading = false;
  if (!result) {
    app.alert(std::move(result.error()));
    return;
  }
  s.events = std::move(*result);
  // Whatever the backend gave, the views never hold more than they show.
  const Span shown = span(s.anchor, s.view, app.prefs.lang);
  const bool crowded = keep_shown(s.events, midnight(shown.first), midnight(add_days(shown.first, shown.days)));
  s.cut = crowded || cut;
}

bool keep_shown(std::vector<model::Event>& events, Time from, Time to) {
  if (events.size() <= MAX_SHOWN) return false;
  model::Nearest kept(from, to, MAX_SHOWN);
  for (model::Event& e : events) kept.offer(std::move(e));
  events = std::move(kept).take();
  return true;
}

void saved(MailApp& app, backend::Result<model::Event> result) {
  // Only an editor waiting for a save takes its answer: one opened after that save was closed
  // is not closed by it, nor shown its failure.
  std::optional<Editor>& open = app.calendar.editor;
  const bool waiting = open && open->saving;
  if (result) {
    if (waiting) open.reset();
  } else if (waiting) {
    open->error = result.error();
    open->saving = false;
  } else {
    app.alert(std::move(result.error()));
  }
  // A refused save is not left on screen as if it had worked: the stored form comes back.
  reload(app);
}

void forget(MailApp& app) {
  State& s = app.calendar;
  s.calendars.clear();
  s.events.clear();
  s.cut = false;
  s.editor.reset();
  s.question.reset();
  s.editing_calendar.reset();
  s.range_drag.reset();
  s.event_drag.reset();
  s.loaded_from = s.loaded_to = 0;
  s.last_tick = 0;
  s.loading = s.scrolled = false;
  s.anchor = today(app.now);
  s.view = app.prefs.calendar_view;
  ++s.generation;
}

std::vector<model::Event> visible(const MailApp& app) {
  std::vector<model::Event> out;
  const auto& hidden = app.prefs.hidden_calendars;
  for (const model::Event& e : app.calendar.events) {
    if (e.cancelled) continue;
    if (std::find(hidden.begin(), hidden.end(), e.calendar_id) != hidden.end()) continue;
    out.push_back(e);
  }
  return out;
}

// [SECTION] Events

void open_editor(MailApp& app, model::Event event) {
  // Another event never replaces an editor holding changes without asking.
  if (!leave(app, event)) return;
  app.calendar.editor = make_editor(std::move(event), app.calendar.calendars);
}

void new_event(MailApp& app, std::optional<NewEvent> when) {
  const auto& cals = app.calendar.calendars;
  auto chosen = std::find_if(cals.begin(), cals.end(), [](const model::Calendar& c) { return c.main && c.writable; });
  if (chosen == cals.end()) chosen = std::find_if(cals.begin(), cals.end(), [](const model::Calendar& c) { return c.writable; });
  if (chosen == cals.end()) {
    app.toast(std::string(
        text::t(app.prefs.lang, "Sie haben noch keinen Kalender in Orbela.", "You have no calendar in Orbela yet.")));
    return;
  }
  model::Event e;
  e.calendar_id = chosen->id;
  if (when) {
    e.start = when->start;
    e.end = when->end;
    e.all_day = when->all_day;
  } else {
    const LocalDate day = app.calendar.anchor;
    const Time night = midnight(day);
    const Time hour = day == date_of(app.now) ? std::min<Time>(text::local(app.now).hour, 22) + 1
                                              : Time{app.prefs.day_start} + 1;
    e.start = night + hour * HOUR_MS;
    e.end = e.start + HOUR_MS;
    // At night the next hour lies outside the working hours the grid shows: it scrolls there.
    app.calendar.reveal = e.start;
  }
  if (!e.all_day) e.reminder = 15;
  e.show_as = model::ShowAs::Busy;
  open_editor(app, std::move(e));
}

void submit(MailApp& app, const model::Event& event, bool remove) {
  if (!event.series_id || event.id.empty()) {
    commit(app, event, model::Scope::All, remove);
    return;
  }
  dialogs::ask_series(app, event, remove);
}

void commit(MailApp& app, const model::Event& event, model::Scope scope, bool remove) {
  State& s = app.calendar;
  if (remove) {
    s.editor.reset();
    std::erase_if(s.events, [&](const model::Event& e) { return e.id == event.id; });
    Refresh then;
    then.calendar = true;
    app.run([e = event, scope](backend::Backend& b) { return b.delete_event(e, scope); },
            std::string(text::t(app.prefs.lang, "Termin gelöscht", "Event deleted")), then);
    return;
  }
  if (s.editor) s.editor->saving = true;
  if (!event.id.empty()) {
    auto it = std::find_if(s.events.begin(), s.events.end(), [&](const model::Event& e) { return e.id == event.id; });
    if (it != s.events.end()) *it = event;
  }
  app.worker.run([e = event, scope, key = app.account](backend::Backend& b) {
    return Answer{answer::EventSaved{b.save_event(e, scope), key}};
  });
}

void answer(MailApp& app, const std::string& event_id, model::Response response) {
  const Lang l = app.prefs.lang;
  std::string_view said = text::t(l, "Abgesagt", "Declined");
  if (response == model::Response::Accepted) said = text::t(l, "Zugesagt", "Accepted");
  if (response == model::Response::Tentative) said = text::t(l, "Mit Vorbehalt zugesagt", "Tentatively accepted");
  Refresh then;
  then.thread = true;
  then.calendar = true;
  app.run([id = event_id, response](backend::Backend& b) { return b.answer(id, response); }, std::string(said), then);
}

}  // namespace postiva::ui::calendar
