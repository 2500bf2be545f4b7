// The read-only card of an event the user may not change (an invitation, a calendar that is
// not writable): its facts as rows and, for invitations, the three answers.
#pragma once

#include <optional>
#include <string>

#include "postiva/engine/model.h"
#include "postiva/ui/calendar/state.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::calendar {

// The local date of an instant as 05.03.2025 in every language.
std::string fmt_date(Time t);
// The card's time row: dates for an all-day event (its last day, not the midnight after), else
// the long date of the start and the two clock times.
std::string card_time(Lang lang, const model::Event& e);
// "Eingeladen von Anna", the organiser's name unless blank, else the address.
std::string invited_by(Lang lang, const model::Person& organizer);

// Draws the card into the current window; `chosen` gets an answer other than the current one
// when its button is pressed.
void read_only(const MailApp& app, const model::Event& e, std::optional<model::Response>& chosen);

}  // namespace postiva::ui::calendar
