// The event editor's attendees: completion of the typed name or address, adding and removing
// people, their answer and free/busy badges, and the numbered requests behind them.
#include "postiva/ui/calendar/attendees.h"

#include <algorithm>
#include <utility>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/marks.h"
#include "plattform/chars.h"
#include "postiva/ui/calendar/state.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

using plattform::gui::Color;

constexpr Color BADGE_GREEN = Color::rgb(0x3e, 0x70, 0x48), BADGE_GREEN_FILL = Color::rgb(0xe6, 0xee, 0xe5);
constexpr Color BADGE_AMBER = Color::rgb(0xc8, 0x86, 0x1a), BADGE_AMBER_FILL = Color::rgb(0xf8, 0xef, 0xde);
constexpr Color BADGE_RED = Color::rgb(0xa2, 0x44, 0x2c), BADGE_RED_FILL = Color::rgb(0xf6, 0xe9, 0xe4);
constexpr Color BADGE_MUTED = Color::rgb(0x5c, 0x6b, 0x83);
constexpr float ATTENDEE_INDENT = 26;

std::string suggestion_text(const model::Person& p) {
  if (plattform::trim(p.name).empty()) return p.address;
  return p.name + " <" + p.address + ">";
}

}  // namespace

std::optional<std::string> typed(Editor& e, std::uint64_t& counter) {
  const std::string t(plattform::trim(e.invite_text));
  if (t.empty() || t == e.asked_text) return std::nullopt;
  e.asked_text = t;
  e.asked = COMPLETION_BIT | ++counter;
  return t;
}

std::optional<model::Person> candidate(const Editor& e) {
  const std::string_view t = plattform::trim(e.invite_text);
  if (auto p = model::Person::parse(t)) return p;
  if (!e.suggestions.empty() && t == e.asked_text) return e.suggestions.front().person;
  return std::nullopt;
}

bool invite(Editor& e, const model::Person& p, std::string_view own_address) {
  auto& list = e.event.attendees;
  const bool there = std::any_of(list.begin(), list.end(), [&](const model::Attendee& a) { return a.person.address == p.address; });
  const bool add = !there && p.address != own_address;
  if (add) list.push_back(model::Attendee{p, false, model::Response::Open});
  e.invite_text.clear();
  e.suggestions.clear();
  return add;
}

Availability availability(const Editor& e, const model::Attendee& a) {
  auto found = std::find_if(e.busy.begin(), e.busy.end(), [&](const model::Busy& b) { return b.address == a.person.address; });
  if (found == e.busy.end()) return Availability::unknown;
  const Time from = e.event.start, to = e.event.end;
  const bool busy = std::any_of(found->intervals.begin(), found->intervals.end(), [&](const model::Interval& i) {
    return i.from < to && i.until > from && i.show_as != model::ShowAs::Free;
  });
  if (busy) return Availability::busy;
  return found->no_calendar ? Availability::unknown : Availability::free;
}

std::optional<Badge> answer_badge(const model::Event& e, const model::Attendee& a, Lang l) {
  if (e.id.empty()) return std::nullopt;
  switch (a.response) {
    case model::Response::Accepted: return Badge{std::string(text::t(l, "zugesagt", "accepted")), BADGE_GREEN, BADGE_GREEN_FILL};
    case model::Response::Tentative: return Badge{std::string(text::t(l, "mit Vorbehalt", "tentative")), BADGE_AMBER, BADGE_AMBER_FILL};
    case model::Response::Declined: return Badge{std::string(text::t(l, "abgesagt", "declined")), BADGE_RED, BADGE_RED_FILL};
    case model::Response::Open: break;
  }
  return Badge{std::string(text::t(l, "offen", "no answer")), BADGE_MUTED, std::nullopt};
}

std::optional<Badge> busy_badge(const Editor& e, const model::Attendee& a, Lang l) {
  switch (availability(e, a)) {
    case Availability::busy: return Badge{std::string(text::t(l, "belegt", "busy")), BADGE_RED, BADGE_RED_FILL};
    case Availability::free: return Badge{std::string(text::t(l, "frei", "free")), BADGE_GREEN, BADGE_GREEN_FILL};
    case Availability::unknown: break;
  }
  return std::nullopt;
}

void busy_step(MailApp& app, Editor& e) {
  if (read_times(e, app.prefs.lang)) return;
  std::vector<std::string> addresses;
  for (const model::Attendee& a : e.event.attendees) addresses.push_back(a.person.address);
  if (addresses == e.busy_for && e.event.start == e.busy_from && e.event.end == e.busy_to) return;
  e.busy_for = addresses;
  e.busy_from = e.event.start;
  e.busy_to = e.event.end;
  e.busy_asked = ++app.calendar.busy_requests;
  app.worker.run([addresses = std::move(addresses), from = e.busy_from, to = e.busy_to, n = e.busy_asked](backend::Backend& b) {
    auto got = b.busy(addresses, from, to);
    return Answer{answer::Busy{got ? std::move(*got) : std::vector<model::Busy>{}, n}};
  });
}

void contacts_arrived(MailApp& app, std::vector<model::Contact> contacts, std::uint64_t request) {
  auto& open = app.calendar.editor;
  if (open && open->asked == request && request != 0) open->suggestions = std::move(contacts);
}

void busy_arrived(MailApp& app, std::vector<model::Busy> busy, std::uint64_t request) {
  auto& open = app.calendar.editor;
  if (open && open->busy_asked == request && request != 0) open->busy = std::move(busy);
}

// [SECTION] Drawing

void attendees(MailApp& app, Editor& e, const std::string& own_address, Requests& r) {
  using namespace draw;
  const Lang l = app.prefs.lang;
  const look::Palette& pal = theme::palette();
  look::ItemScope scope("attendees");

  // The input row.
  {
    Painter p(ImGui::GetWindowDrawList());
    const ImVec2 at = ImGui::GetCursorScreenPos();
    paint(Icon::People, p, {{at.x, at.y + 7}, {at.x + 18, at.y + 25}}, theme::SECONDARY);
    ImGui::Dummy({18, 32});
    ImGui::SameLine(0, 8);
  }
  look::TextField f;
  f.width = 506;
  f.hint = std::string(text::t(l, "Teilnehmer einladen (Name oder Adresse)", "Invite attendees (name or address)"));
  f.submit_on_enter = true;
  f.look = &pal;
  f.take_focus = std::exchange(e.focus_invite, false);
  const ImVec2 field_at = ImGui::GetCursorScreenPos();
  const look::Response field = look::text_field("##invite", e.invite_text, f);
  if (field.changed) {
    if (auto q = typed(e, app.calendar.completions)) r.completion = std::move(q);
  }
  std::optional<model::Person> picked;
  if (field.clicked) picked = candidate(e);

  // The completion list under the field while it has the keyboard (or the pointer is on it).
  const std::string t(plattform::trim(e.invite_text));
  const float list_h = 30.0f * static_cast<float>(e.suggestions.size()) + 8;
  const Rect list{{field_at.x, field.rect.max.y + 2}, {field_at.x + 340, field.rect.max.y + 2 + list_h}};
  const bool pointed = ImGui::IsMouseHoveringRect({list.min.x, list.min.y}, {list.max.x, list.max.y}, false);
  if (!t.empty() && t == e.asked_text && !e.suggestions.empty() && (field.active || pointed)) {
    ImGui::SetCursorScreenPos({list.min.x, list.min.y});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, theme::PAPER.to_im());
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, theme::POPUP_ROUNDING);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
    ImGui::BeginChild("invite-completion", {340, list_h}, true, ImGuiWindowFlags_NoScrollbar);
    look::ItemScope inner("completion");
    for (std::size_t i = 0; i < e.suggestions.size(); ++i) {
      const model::Person& who = e.suggestions[i].person;
      const std::string label = suggestion_text(who) + "##" + std::to_string(i);
      look::MenuRow row;
      row.icon = painter(Icon::Person);
      row.label = label;
      row.colour = theme::INK;
      if (look::menu_row(pal, row).clicked) picked = who;
    }
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
  }
  if (picked) {
    invite(e, *picked, own_address);
    e.focus_invite = true;
  }

  // One row per attendee.
  std::optional<std::size_t> removed;
  for (std::size_t i = 0; i < e.event.attendees.size(); ++i) {
    model::Attendee& a = e.event.attendees[i];
    ImGui::PushID(static_cast<int>(i));
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ATTENDEE_INDENT);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    look::avatar(dl, pal, text::initials(a.person.name, a.person.address), a.person.address, {at.x + 12, at.y + 14}, 22);
    ImGui::Dummy({24, 28});
    ImGui::SameLine(0, 8);
    {
      Painter p(dl);
      const std::string name = person(a.person);
      const ImVec2 c = ImGui::GetCursorScreenPos();
      text(p, {c.x, c.y + 14}, Align::left_centre, Cut::semibold, 13.5f, theme::INK,
           look::fit_line(look::Face{face(Cut::semibold, 13.5f), 13.5f}, name, 220));
      ImGui::Dummy({224, 28});
    }
    for (const auto& b : {answer_badge(e.event, a, l), busy_badge(e, a, l)}) {
      if (!b) continue;
      ImGui::SameLine(0, 6);
      ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, at.y + 4});
      look::badge(pal, b->text + "##" + b->text + "-" + std::to_string(i), b->ink, b->fill);
    }
    const float right = at.x - ATTENDEE_INDENT + 540;
    ImGui::SameLine(0, 0);
    ImGui::SetCursorScreenPos({right - 28 - 8 - 90, at.y + 4});
    look::check(pal, std::string(text::t(l, "optional", "optional")) + "##optional-" + std::to_string(i), a.optional);
    ImGui::SameLine(0, 0);
    ImGui::SetCursorScreenPos({right - 28, at.y});
    if (look::tool(pal, painter(Icon::Close), std::string(text::t(l, "Entfernen", "Remove")) + "##remove-" + std::to_string(i),
                   theme::SECONDARY, 28)
            .clicked)
      removed = i;
    ImGui::SetCursorScreenPos({at.x - ATTENDEE_INDENT, at.y + 30});
    ImGui::Dummy({1, 0});
    ImGui::PopID();
  }
  if (removed) e.event.attendees.erase(e.event.attendees.begin() + static_cast<std::ptrdiff_t>(*removed));

  // The mail row.
  if (!e.event.attendees.empty() && !e.event.id.empty()) {
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ATTENDEE_INDENT);
    if (look::button(pal, look::ButtonKind::quiet,
                     std::string(text::t(l, "E-Mail an die Teilnehmer", "Mail the attendees")) + "##mail",
                     painter(Icon::Mail), 26)
            .clicked)
      r.mail = true;
  }
}

}  // namespace postiva::ui::calendar
