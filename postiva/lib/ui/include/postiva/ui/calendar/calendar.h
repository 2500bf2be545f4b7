// The calendar page as the mail window reaches it: navigation and the load cycle, the reminder
// pass, and the views the shell draws (page, side column, the event window, reminder pop-ups).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "plattform/gui/basics.h"
#include "postiva/ui/calendar/layout.h"
#include "postiva/ui/calendar/state.h"

namespace plattform::gui {
class Context;
}

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::calendar {

// [SECTION] Navigation and loading

// One or more pages back (negative) or forward; a month step lands on the month's first day.
void shift(MailApp& app, int steps);
// Shows the day holding `time` in the current view and reloads.
void go_to(MailApp& app, Time time);
// The anchor moved to `day` by a jump (Today, a day click): the grid scrolls again.
void jump(MailApp& app, LocalDate day);
// Another view chosen with the switch: kept in the preferences, and reloaded.
void choose_view(MailApp& app, View view);
// Asks for the shown span widened by a week on each side, under a new load number; nothing
// without start data.
void reload(MailApp& app);
// The answer of a load: applied only when it is the latest one. `cut`: the span held more
// events than were kept.
void loaded(MailApp& app, std::uint64_t generation, backend::Result<std::vector<model::Event>> result,
            bool cut = false);
// The events of a load as the views keep them: at most MAX_SHOWN, those nearest to the shown
// days [from, to); whether any was left out.
bool keep_shown(std::vector<model::Event>& events, Time from, Time to);
// The answer of saving an event.
void saved(MailApp& app, backend::Result<model::Event> result);
// Back to today with nothing loaded, after the account went or changed.
void forget(MailApp& app);
// The loaded events the views show: not cancelled, not of a hidden calendar.
std::vector<model::Event> visible(const MailApp& app);

// [SECTION] Events

// Opens the event editor for the event; an open editor with changes first asks to discard them.
void open_editor(MailApp& app, model::Event event);
// A new event at the given time, or at the calendar's default time; a toast without a writable
// calendar.
void new_event(MailApp& app, std::optional<NewEvent> when);
// A save or delete: a stored occurrence of a series asks for its scope first, anything else
// goes straight to commit.
void submit(MailApp& app, const model::Event& event, bool remove);
// Saves or deletes through a worker job; the shown events change at once.
void commit(MailApp& app, const model::Event& event, model::Scope scope, bool remove);
// Answers an invitation through a worker job.
void answer(MailApp& app, const std::string& event_id, model::Response response);

// [SECTION] Reminders

// The pass run from the per-frame logic: at most every 20 s (and at once after the clock went
// back); follows the present on the mail page, fires each due occurrence once. The seconds
// after which the window should draw again.
std::optional<double> tick(MailApp& app);

// [SECTION] Views (drawn into the current toolkit window)

// The whole calendar page in `area`: header strip, the chosen view, the calendar dialog.
// `window`: the strip's double click maximises or restores it.
void page(MailApp& app, plattform::gui::Rect area, plattform::gui::Context* window = nullptr);
// The side column in the sidebar's area: new event, mini month, calendar list.
void column(MailApp& app, plattform::gui::Rect area);
// The event editor when one is open, and the question pending over it or over the page.
void editor(MailApp& app, plattform::gui::Context& ctx);
// The reminder pop-ups that fired and wait for Open or Dismiss.
void reminders(MailApp& app, plattform::gui::Context& ctx);

}  // namespace postiva::ui::calendar
