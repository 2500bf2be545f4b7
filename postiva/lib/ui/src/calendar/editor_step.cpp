// What the event editor does after its window drew: the requests of the frame in their order,
// and the questions it puts before changes are lost, an event is deleted or part of a series
// is changed.
#include <algorithm>
#include <utility>

#include "plattform/chars.h"
#include "plattform/format.h"
#include "postiva/ui/calendar/attendees.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

std::vector<model::Person> persons(const model::Event& e) {
  std::vector<model::Person> out;
  for (const model::Attendee& a : e.attendees) out.push_back(a.person);
  return out;
}

void ask_completion(MailApp& app, const std::string& query, std::uint64_t request) {
  app.worker.run([query, request](backend::Backend& b) {
    auto found = b.contacts(query);
    return Answer{answer::Contacts{found ? std::move(*found) : std::vector<model::Contact>{}, request}};
  });
}

}  // namespace

Choices choices(const MailApp& app, const Editor& e) {
  const Lang l = app.prefs.lang;
  Choices c;
  for (const model::Calendar& k : app.calendar.calendars)
    if (k.writable) c.calendars.emplace_back(k.id, k.name);
  c.categories.emplace_back(std::nullopt, std::string(text::t(l, "Keine Kategorie", "No category")));
  if (app.start) {
    for (const model::Category& k : app.start->categories) c.categories.emplace_back(k.name, k.name);
    c.own_address = app.start->me.email;
  }
  if (e.read_only) c.heading = e.event.title;
  else if (e.event.id.empty()) c.heading = text::t(l, "Neuer Termin", "New event");
  else c.heading = text::t(l, "Termin", "Event");
  return c;
}

void step(MailApp& app, Editor e, const Requests& r) {
  State& s = app.calendar;
  const Lang l = app.prefs.lang;
  if (r.completion) ask_completion(app, *r.completion, e.asked);
  if (!e.read_only && !e.event.attendees.empty()) busy_step(app, e);

  if (r.answer) {
    answer(app, e.event.id, *r.answer);
    return;
  }
  if (r.mail) {
    if (changed(e)) {
      s.question = DiscardQuestion{std::nullopt, true, persons(e.event), e.event.title};
      s.editor = std::move(e);
      return;
    }
    mail_to(app, persons(e.event), e.event.title);
    return;
  }
  if (r.remove && !e.event.id.empty()) {
    // An occurrence of a series: the series dialog asks which events go, and the editor closes.
    if (e.event.series_id) {
      dialogs::ask_series(app, e.event, true);
      return;
    }
    // The editor stays open behind the question; confirming deletes and closes it.
    s.question = DeleteQuestion{e.event};
    s.editor = std::move(e);
    return;
  }
  if (r.save && !e.saving && !e.read_only) {
    e.error = read_times(e, l);
    if (plattform::trim(e.event.title).empty())
      e.error = text::failure(plattform::ErrorKind::Invalid, l, "Bitte einen Titel für den Termin angeben.",
                              "Please give the event a title.");
    if (!e.error) {
      const model::Event copy = e.event;
      s.editor = std::move(e);
      submit(app, copy, false);
      return;
    }
  }
  const bool close = r.close || (r.close_asked && !r.save);
  if (close && !e.read_only && changed(e)) {
    s.question = DiscardQuestion{};
    s.editor = std::move(e);
    return;
  }
  if (close) return;
  s.editor = std::move(e);
}

bool leave(MailApp& app, std::optional<model::Event> next) {
  State& s = app.calendar;
  if (!s.editor) return true;
  if (s.editor->read_only || !changed(*s.editor)) {
    s.editor.reset();
    return true;
  }
  s.question = DiscardQuestion{std::move(next), false, {}, {}};
  return false;
}

Asking asking(const Question& q, Lang l) {
  auto t = [l](std::string_view de, std::string_view en) { return std::string(text::t(l, de, en)); };
  Asking a;
  if (std::holds_alternative<DiscardQuestion>(q)) {
    a.title = t("Änderungen verwerfen?", "Discard changes?");
    a.text = t("Ihre Änderungen an diesem Termin gehen verloren.", "Your changes to this event will be lost.");
    a.buttons = {t("Verwerfen", "Discard"), t("Weiter bearbeiten", "Keep editing")};
    return a;
  }
  const model::Event& e = std::get<DeleteQuestion>(q).event;
  const std::string name = plattform::trim(e.title).empty() ? t("(ohne Titel)", "(no title)") : e.title;
  a.title = plattform::fill(t("Termin „{}“ löschen?", "Delete event “{}”?"), {name});
  a.text = e.attendees.empty()
               ? t("Es gibt keine Teilnehmer, die benachrichtigt werden.", "There are no attendees to be told.")
               : t("Die Teilnehmer erfahren, dass der Termin entfällt.", "The attendees will be told that the event is cancelled.");
  a.buttons = {t("Löschen", "Delete"), t("Abbrechen", "Cancel")};
  return a;
}

void answer_question(MailApp& app, std::size_t index) {
  State& s = app.calendar;
  if (!s.question) return;
  Question q = std::move(*s.question);
  s.question.reset();
  if (auto* discard = std::get_if<DiscardQuestion>(&q)) {
    if (index != 0) return;
    s.editor.reset();
    if (discard->mail) mail_to(app, std::move(discard->to), discard->subject);
    if (discard->next) open_editor(app, std::move(*discard->next));
    return;
  }
  if (index != 0) return;
  const model::Event e = std::get<DeleteQuestion>(q).event;
  if (e.series_id && !e.id.empty()) {
    s.editor.reset();
    dialogs::ask_series(app, e, true);
    return;
  }
  commit(app, e, model::Scope::All, true);
}

void mail_to(MailApp& app, std::vector<model::Person> to, const std::string& subject) {
  // A new mail, not a stored draft: closed untouched it leaves nothing behind.
  compose::mail_to(app, std::move(to), subject);
}

}  // namespace postiva::ui::calendar
