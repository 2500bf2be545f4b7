// The agenda: the next 30 days from the anchor, a heading for each day with events and a row
// per event, or one line saying that nothing is planned.
#include <algorithm>

#include "draw_internal.h"
#include "look/items.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/text.h"
#include "views_internal.h"

namespace postiva::ui::calendar {

using namespace draw;

void agenda(MailApp& app, Rect area) {
  const Lang l = app.prefs.lang;
  const State& s = app.calendar;
  const std::vector<model::Event> events = visible(app);
  const LocalDate now_day = today(app.now);
  look::ItemScope scope("agenda");
  ImGui::SetCursorScreenPos({area.min.x, area.min.y});
  {
    const ImVec2 size{area.max.x - area.min.x, area.max.y - area.min.y};
    const theme::ScrollArea handle(size);
    ImGui::BeginChild("agenda", size, false, ImGuiWindowFlags_NoBackground);
  }
  const float left = ImGui::GetCursorScreenPos().x + 20;
  const float width = std::max(ImGui::GetContentRegionAvail().x - 40, 820.0f);
  float y = ImGui::GetCursorScreenPos().y + 10;
  Painter p(ImGui::GetWindowDrawList());
  std::optional<model::Event> open;
  bool any = false;
  for (int i = 0; i < 30; ++i) {
    const LocalDate day = add_days(s.anchor, i);
    const Time d = midnight(day), e = midnight(add_days(day, 1));
    const std::vector<const model::Event*> listed = day_events(events, d, e);
    if (listed.empty()) continue;
    any = true;
    y += 6;
    const bool is_today = day == now_day;
    const std::string head = is_today ? std::string(text::t(l, "Heute", "Today")) + " \u00b7 " + text::date_long(l, day)
                                      : text::date_long(l, day);
    text(p, {left, y}, Align::left_top, Cut::bold, 13, is_today ? theme::BLUE : theme::SECONDARY, head);
    y += measure(Cut::bold, 13, head).y + 2;
    const ImVec2 clip_min = ImGui::GetWindowDrawList()->GetClipRectMin(), clip_max = ImGui::GetWindowDrawList()->GetClipRectMax();
    for (const model::Event* v : listed) {
      const Rect row{{left, y}, {left + width, y + 46}};
      // Only the rows in sight are laid out; the others only take their room.
      if (row.max.y < clip_min.y || row.min.y > clip_max.y) {
        y += 48;
        continue;
      }
      const look::Response r = spot(key("agenda-row", v->id, static_cast<std::size_t>(i)), row);
      if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      p.rect_filled(row, r.hovered ? Color::rgb(255, 255, 255) : theme::PAPER, 12);
      p.rect_stroke(row, theme::OUTLINE, 12, 1);
      p.rect_filled({{row.min.x, row.min.y + 6}, {row.min.x + 3, row.max.y - 6}}, colours(colour_index(app, *v)).strong, 2);
      const std::string when = v->all_day ? std::string(text::t(l, "ganztägig", "all day"))
                                          : clock_range(l, std::max(v->start, d), std::min(v->end, e));
      text(p, {row.min.x + 16, (row.min.y + row.max.y) / 2}, Align::left_centre, Cut::regular, 13, theme::SECONDARY, when);
      text(p, {row.min.x + 130, row.min.y + 7}, Align::left_top, Cut::semibold, 14, theme::INK, v->title);
      std::string cal;
      for (const model::Calendar& c : s.calendars)
        if (c.id == v->calendar_id) {
          cal = c.name;
          break;
        }
      const std::string second = v->location.empty() ? cal : v->location + " \u00b7 " + cal;
      text(p, {row.min.x + 130, row.min.y + 25}, Align::left_top, Cut::regular, 12, theme::FAINT, second);
      if (r.clicked) open = *v;
      y += 48;
    }
  }
  if (!any) {
    y += 40;
    text(p, {left, y}, Align::left_top, Cut::regular, 13.5f, theme::SECONDARY,
         text::t(l, "In den nächsten 30 Tagen steht nichts an.", "Nothing in the next 30 days."));
    y += 20;
  }
  ImGui::SetCursorScreenPos({left, y + 10});
  ImGui::Dummy({width, 1});
  ImGui::EndChild();
  if (open) open_editor(app, std::move(*open));
}

}  // namespace postiva::ui::calendar
