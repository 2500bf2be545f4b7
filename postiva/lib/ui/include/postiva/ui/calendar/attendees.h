// The event editor's attendees: the invite field with completion from the service, adding and
// removing people, their answers and free/busy for the event's time, and the two requests
// behind it, numbered so that only the latest answer is used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"
#include "postiva/ui/calendar/editor.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::calendar {

// The typed invite text changed in this frame: the text to ask completion for, when it is not
// empty and not the text asked last; the editor takes a new request number from `counter`,
// which grows across editors.
std::optional<std::string> typed(Editor& e, std::uint64_t& counter);

// The person Enter in the invite field adds: the typed person, else the first suggestion for
// exactly the asked text.
std::optional<model::Person> candidate(const Editor& e);

// Adds the person unless the address is already an attendee or the user's own; the field and the
// suggestions are emptied either way. Whether it was added.
bool invite(Editor& e, const model::Person& p, std::string_view own_address);

// The free/busy of an attendee during the event: busy, free, or nothing known.
enum class Availability { unknown, busy, free };
Availability availability(const Editor& e, const model::Attendee& a);

// A badge: its text and colours.
struct Badge {
  std::string text;
  plattform::gui::Color ink;
  std::optional<plattform::gui::Color> fill;
};
// The answer badge (only for stored events) and the free/busy badge of a row.
std::optional<Badge> answer_badge(const model::Event& e, const model::Attendee& a, Lang lang);
std::optional<Badge> busy_badge(const Editor& e, const model::Attendee& a, Lang lang);

// Each frame of an editable editor with attendees: reads the times and asks for free/busy when
// the addresses or the range changed since the last request.
void busy_step(MailApp& app, Editor& e);

// The answers, applied only to the open editor whose latest request has that number.
void contacts_arrived(MailApp& app, std::vector<model::Contact> contacts, std::uint64_t request);
void busy_arrived(MailApp& app, std::vector<model::Busy> busy, std::uint64_t request);

// Draws the attendee section into the form: the input row, one row per attendee, the mail row.
void attendees(MailApp& app, Editor& e, const std::string& own_address, Requests& r);

}  // namespace postiva::ui::calendar
