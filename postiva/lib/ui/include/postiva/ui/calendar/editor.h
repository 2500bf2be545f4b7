// The event editor: the record of the one open editor, the reading of its typed dates and
// times, the frame's requests and what the frame step does with them, and the questions the
// editor puts before it closes, deletes or saves part of a series.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/lang.h"
#include "plattform/local_time.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::calendar {

using model::Time;
using plattform::Lang;
using plattform::LocalDate;

// The editor's typed fields in one place, so that what was opened can be compared.
struct Texts {
  std::string start_date, end_date, start_time, end_time, until;
  bool operator==(const Texts&) const = default;
};

struct Editor {
  model::Event event;  // the working copy the window edits and that is saved
  Texts texts;
  // Attendee input, completion and free/busy.
  std::string invite_text;
  std::vector<model::Contact> suggestions;  // for `asked_text`
  std::string asked_text;
  std::uint64_t asked = 0;  // the latest completion request; carries the bit 2^40
  std::vector<model::Busy> busy;
  std::vector<std::string> busy_for;
  Time busy_from = 0, busy_to = 0;
  std::uint64_t busy_asked = 0;  // the latest free/busy request
  std::optional<plattform::Error> error;  // the line above the buttons, worded where it is drawn
  bool read_only = false;
  bool focus_title = false;  // the title field takes the keyboard once
  bool focus_invite = false;  // the invite field takes the keyboard back after adding
  bool saving = false;       // a save of this editor is at the service
  // What the editor was opened with: closing asks only when something differs from it.
  model::Event opened;
  Texts opened_texts;
};

// The completion requests of the event editor carry this bit; the mail editor's stay below it.
inline constexpr std::uint64_t COMPLETION_BIT = std::uint64_t{1} << 40;

// [SECTION] Typed dates and times
// The editor's own readers: its date and clock are two fields, it takes years from 1990 and
// clock times like "14.30" or "9", so the mail editor's reader of one date-and-time text
// (`compose::parse_time`, years from 2000 only) cannot stand in for them.

// 05.03.2025, 5.3.25 (2000 to 2069 below 70, else 19xx), 2025-03-05; years 1990 to 2199 only.
std::optional<LocalDate> parse_date(std::string_view text);
// 14:30, 14.30, or a whole hour below 24 ("9", "+9"); seconds are always 0.
struct Clock {
  int hour = 0, minute = 0, second = 0;
  bool operator==(const Clock&) const = default;
};
std::optional<Clock> parse_clock(std::string_view text);

// The field forms: 05.03.2025 and 09:05, in the system zone.
std::string date_text(Time t);
std::string clock_text(Time t);

// Reads the date, time and series-end fields into the event's start, end and until time; each
// is written as soon as it is known. The first failing check's failure, or none.
std::optional<plattform::Error> read_times(Editor& e, Lang lang);

// [SECTION] Opening

// A record for `event`: read-only for invitations and events of calendars that are not known
// and writable; the fields in their typed forms.
Editor make_editor(model::Event event, const std::vector<model::Calendar>& calendars);
// Whether the user changed anything since the editor opened (times by their typed texts).
bool changed(const Editor& e);

// [SECTION] The frame's requests

struct Requests {
  bool save = false;
  bool remove = false;
  bool close = false;
  std::optional<model::Response> answer{};
  bool mail = false;
  std::optional<std::string> completion{};  // a text to complete
  bool close_asked = false;  // Escape or a click beside the window
};

// The choices of the window's pickers, made each frame: (id, name) of every writable calendar,
// none then every category of the start data, the user's own address and the heading.
struct Choices {
  std::vector<std::pair<std::string, std::string>> calendars;
  std::vector<std::pair<std::optional<std::string>, std::string>> categories;
  std::string own_address;
  std::string heading;
};
Choices choices(const MailApp& app, const Editor& e);

// The step after the window drew: completion and free/busy requests, then answer, mail, delete,
// save or close. The editor is put back unless a request closes it.
void step(MailApp& app, Editor e, const Requests& r);

// [SECTION] Questions
// Asked in a dialog over the editor (or over the page when no editor is open).

// Closing an editor with changes: `next` is the event whose opening asked; with `mail`, the
// mail to the attendees that asked follows.
struct DiscardQuestion {
  std::optional<model::Event> next{};
  bool mail = false;
  std::vector<model::Person> to{};
  std::string subject{};
};
// Deleting an event.
struct DeleteQuestion {
  model::Event event;
};
using Question = std::variant<DiscardQuestion, DeleteQuestion>;

// The question's texts in `lang`: title, explanation and the buttons, the first the one that
// carries the question out, the last the one that leaves everything as it was.
struct Asking {
  std::string title, text;
  std::vector<std::string> buttons;
};
Asking asking(const Question& q, Lang lang);
// Carries out button `index` of the pending question (the last one cancels).
void answer_question(MailApp& app, std::size_t index);

// Closes the editor unless it has changes; then the discard question is put up and false
// returned. `next` opens after a confirmed discard.
bool leave(MailApp& app, std::optional<model::Event> next = std::nullopt);

// [SECTION] Mail to the attendees

// A new mail to `persons` with `subject` in the mail editor, saved only once it is edited;
// nothing without a mailbox.
void mail_to(MailApp& app, std::vector<model::Person> persons, const std::string& subject);

// The weekday row's shown state and a click on day `d` (0 Monday to 6 Sunday); `start` is the
// weekday of the typed start date when it reads.
bool weekday_on(const model::Recurrence& r, int day, std::optional<int> start);
void toggle_weekday(model::Recurrence& r, int day, std::optional<int> start);

// The repeat picker's value: frequency and interval (0 counts as 1), none without a rule; and
// what choosing one does to the event.
using Repeat = std::optional<std::pair<model::Frequency, model::Count>>;
Repeat repeat_of(const model::Event& e);
void choose_repeat(model::Event& e, Repeat r);

// The primary button's text by attendees and whether the event is stored.
std::string_view primary_text(const model::Event& e, Lang lang);

// The weekday labels of the weekly rule in `lang`.
std::string_view weekday_label(int day, Lang lang) noexcept;

}  // namespace postiva::ui::calendar
