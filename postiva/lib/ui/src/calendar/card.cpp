// The read-only event card, and the reminder pop-ups at the
// top right of the window with Open and Dismiss.
#include "postiva/ui/calendar/card.h"

#include <array>

#include "draw_internal.h"
#include "look/dialog.h"
#include "look/items.h"
#include "plattform/gui/context.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

using namespace draw;

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void fact(Icon icon, std::string_view line) {
  Painter p(ImGui::GetWindowDrawList());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  paint(icon, p, {{at.x, at.y}, {at.x + 18, at.y + 18}}, theme::SECONDARY);
  ImGui::Dummy({18, 18});
  ImGui::SameLine(0, 8);
  ImGui::PushFont(theme::face(Cut::regular, 14));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0x15, 0x26, 0x41, 255));
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 400);
  ImGui::TextUnformatted(line.data(), line.data() + line.size());
  look::note_item(line, {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y}, {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}});
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

}  // namespace

std::string fmt_date(Time t) {
  const LocalDate d = date_of(t);
  return two_digits(d.day) + "." + two_digits(d.month) + "." + std::to_string(d.year);
}

std::string card_time(Lang lang, const model::Event& e) {
  if (e.all_day) return fmt_date(e.start) + std::string(range_dash(lang)) + fmt_date(std::max(e.end - 1, e.start));
  return text::date_long(lang, date_of(e.start)) + ", " + clock_range(lang, e.start, e.end);
}

std::string invited_by(Lang lang, const model::Person& organizer) {
  return std::string(text::t(lang, "Eingeladen von", "Invited by")) + " " + person(organizer);
}

void read_only(const MailApp& app, const model::Event& e, std::optional<model::Response>& chosen) {
  const Lang l = app.prefs.lang;
  fact(Icon::Clock, card_time(l, e));
  if (!e.location.empty()) fact(Icon::Location, e.location);
  if (e.organizer) fact(Icon::Person, invited_by(l, *e.organizer));
  if (!e.attendees.empty()) {
    std::string names;
    for (const model::Attendee& a : e.attendees) names += (names.empty() ? "" : ", ") + person(a.person);
    fact(Icon::People, names);
  }
  if (!e.notes.empty()) fact(Icon::List, e.notes);
  if (!e.response) return;
  ImGui::Dummy({1, 10});
  struct Choice {
    Icon icon;
    std::string_view de, en;
    model::Response answer;
  };
  const std::array<Choice, 3> choices{{{Icon::Check, "Zusagen", "Accept", model::Response::Accepted},
                                       {Icon::Clock, "Mit Vorbehalt", "Tentative", model::Response::Tentative},
                                       {Icon::Close, "Absagen", "Decline", model::Response::Declined}}};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) ImGui::SameLine(0, 8);
    const Choice& c = choices[i];
    const bool current = *e.response == c.answer;
    const std::string label = std::string(text::t(l, c.de, c.en)) + "##answer-" + std::to_string(i);
    if (look::button(theme::palette(), current ? look::ButtonKind::active : look::ButtonKind::secondary, label,
                     painter(c.icon), 32)
            .clicked &&
        !current)
      chosen = c.answer;
  }
}

void reminders(MailApp& app, plattform::gui::Context&) {
  if (app.reminders.empty()) return;
  const Lang l = app.prefs.lang;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos({vp->WorkPos.x + vp->WorkSize.x - 20, vp->WorkPos.y + 70}, ImGuiCond_Always, {1, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 8});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  std::optional<std::size_t> opened, dismissed;
  if (ImGui::Begin("reminders", nullptr, flags)) {
    look::ItemScope scope("reminders");
    for (std::size_t i = 0; i < app.reminders.size(); ++i) {
      const model::Event& e = app.reminders[i];
      ImDrawList* dl = ImGui::GetWindowDrawList();
      dl->ChannelsSplit(2);
      dl->ChannelsSetCurrent(1);
      const ImVec2 top = ImGui::GetCursorScreenPos();
      ImGui::BeginGroup();
      ImGui::Dummy({328, 12});
      ImGui::Indent(14);
      Painter p(dl);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      paint(Icon::Bell, p, {{at.x, at.y + 1}, {at.x + 16, at.y + 17}}, theme::AMBER);
      text(p, {at.x + 24, at.y}, Align::left_top, Cut::bold, 14, theme::INK, e.title);
      ImGui::Dummy({300, 20});
      ImGui::PushFont(theme::face(Cut::regular, 13.5f));
      ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0x5c, 0x6b, 0x83, 255));
      ImGui::TextUnformatted(card_line(l, e, app.now).c_str());
      ImGui::PopStyleColor();
      ImGui::PopFont();
      ImGui::Dummy({1, 6});
      const std::string n = std::to_string(i);
      if (look::button(theme::palette(), look::ButtonKind::secondary, std::string(text::t(l, "Öffnen", "Open")) + "##open-" + n,
                       nullptr, 28)
              .clicked)
        opened = i;
      ImGui::SameLine(0, 8);
      if (look::button(theme::palette(), look::ButtonKind::quiet, std::string(text::t(l, "Schließen", "Dismiss")) + "##dismiss-" + n,
                       nullptr, 28)
              .clicked)
        dismissed = i;
      ImGui::Unindent(14);
      ImGui::Dummy({328, 12});
      ImGui::EndGroup();
      const ImVec2 bottom = ImGui::GetItemRectMax();
      dl->ChannelsSetCurrent(0);
      Painter back(dl);
      const Rect card{{top.x, top.y}, {top.x + 328, bottom.y}};
      const theme::Shadow& sh = theme::POPUP_SHADOW;
      back.shadow(card, 12, sh.blur, sh.colour, {sh.dx, sh.dy}, sh.spread);
      back.rect_filled(card, theme::PAPER, 12);
      back.rect_stroke(card, theme::CONTROL_LINE, 12, 1);
      dl->ChannelsMerge();
    }
  }
  ImGui::End();
  ImGui::PopStyleVar(2);
  if (opened) {
    model::Event e = std::move(app.reminders[*opened]);
    app.reminders.erase(app.reminders.begin() + static_cast<std::ptrdiff_t>(*opened));
    app.prefs.page = Page::Calendar;
    app.calendar.anchor = date_of(e.start);
    app.calendar.scrolled = false;
    reload(app);
    open_editor(app, std::move(e));
    return;
  }
  if (dismissed) app.reminders.erase(app.reminders.begin() + static_cast<std::ptrdiff_t>(*dismissed));
}

}  // namespace postiva::ui::calendar
