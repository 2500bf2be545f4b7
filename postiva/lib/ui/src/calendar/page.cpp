// The calendar page: the header strip with the span's title, Today, back and forward, the
// loading mark and the view switch; the month view; and the chosen view below the strip.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/items.h"
#include "plattform/format.h"
#include "postiva/ui/calendar/calendar.h"
#include "views_internal.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

using namespace draw;

constexpr float STRIP_HEIGHT = 56;  // the list's strip
constexpr float CROWDED_HEIGHT = 30;

std::string title_of(const MailApp& app, Span shown) {
  const Lang l = app.prefs.lang;
  const State& s = app.calendar;
  switch (s.view) {
    case View::Day: return text::date_long(l, s.anchor);
    case View::Month: return plattform::fill("{} {}", {plattform::month_name(l, s.anchor.month), std::to_string(s.anchor.year)});
    case View::WorkWeek:
    case View::Week:
    case View::Agenda: break;
  }
  return text::days(l, shown.first, add_days(shown.first, shown.days - 1));
}

// The strip, the mail list's own: title, Today, back, forward, the loading mark; the view
// switch at the right.
void strip(MailApp& app, plattform::gui::Context* window, Span shown) {
  const Lang l = app.prefs.lang;
  const look::Palette& pal = theme::palette();
  list::strip(window, "calendar-top", [&](Rect inner) {
    Painter p(ImGui::GetWindowDrawList());
    const float mid = (inner.min.y + inner.max.y) / 2;
    const std::string title = title_of(app, shown);
    text(p, {inner.min.x, mid}, Align::left_centre, Cut::extrabold, 20, theme::INK, title);
    float x = inner.min.x + measure(Cut::extrabold, 20, title).x + 10;

    ImGui::SetCursorScreenPos({x, mid - 15});
    if (look::button(pal, look::ButtonKind::secondary, std::string(text::t(l, "Heute", "Today")) + "##today", nullptr, 30).clicked)
      jump(app, today(app.now));
    x = ImGui::GetItemRectMax().x + 6;
    ImGui::SetCursorScreenPos({x, mid - 14});
    if (look::tool(pal, painter(Icon::ChevronLeft), text::t(l, "Zurück", "Back"), theme::SECONDARY, 28).clicked) shift(app, -1);
    ImGui::SetCursorScreenPos({x + 30, mid - 14});
    if (look::tool(pal, painter(Icon::ChevronRight), text::t(l, "Weiter", "Forward"), theme::SECONDARY, 28).clicked) shift(app, 1);
    if (app.calendar.loading) {
      // A turning arc while a load is outstanding.
      const float t = static_cast<float>(ImGui::GetTime());
      ImDrawList* dl = p.list();
      dl->PathArcTo({x + 76, mid}, 7, t * 6, t * 6 + 4.2f, 16);
      dl->PathStroke(IM_COL32(0x5c, 0x6b, 0x83, 255), 0, 2);
    }

    // The switch at its own width, from the right end, on its sand track.
    const std::array<std::string_view, 5> labels{text::t(l, "Tag", "Day"), text::t(l, "Arbeitswoche", "Work week"),
                                                 text::t(l, "Woche", "Week"), text::t(l, "Monat", "Month"),
                                                 text::t(l, "Liste", "Agenda")};
    std::size_t chosen = static_cast<std::size_t>(app.calendar.view);
    const float room = std::max(inner.max.x - x - 100, 200.0f);
    const look::SegmentsFit fit = look::fit_segments(labels, room, [](std::string_view s, float size) {
      return measure(Cut::semibold, size, s).x;
    });
    float width = 4;
    for (const float w : fit.widths) width += w;
    width = std::min(width, room);
    ImGui::SetCursorScreenPos({inner.max.x - width, mid - 14});
    ImGui::BeginChild("view", {width, 28}, false, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
    const look::Response r = look::segmented(pal, "view", labels, chosen);
    ImGui::EndChild();
    if (r.changed && chosen < labels.size()) choose_view(app, static_cast<View>(chosen));
  });
}

void month(MailApp& app, Rect area) {
  const Lang l = app.prefs.lang;
  State& s = app.calendar;
  const LocalDate now_day = today(app.now);
  const Span shown = span(s.anchor, View::Month, l);
  const std::vector<model::Event> events = visible(app);
  look::ItemScope scope("month");
  Painter p(ImGui::GetWindowDrawList());

  const float width = std::floor((area.max.x - area.min.x) * 32) / 32;
  p.rect_filled({area.min, {area.min.x + width, area.min.y + 28}}, theme::PAPER);
  const float cw = width / 7;
  for (int c = 0; c < 7; ++c) {
    const int wd = (week_start(l) + c) % 7;
    text(p, {area.min.x + static_cast<float>(c) * cw + 10, area.min.y + 14}, Align::left_centre, Cut::bold, 11.5f,
         theme::FAINT, plattform::weekday_name(l, wd));
  }
  const float top = area.min.y + 28;
  const float ch = std::max((area.max.y - top) / 6, 70.0f);
  const std::size_t max_rows = month_max_rows(ch);

  std::optional<LocalDate> go;
  std::optional<NewEvent> fresh;
  std::optional<model::Event> open;
  ImGui::PushClipRect({area.min.x, area.min.y}, {area.max.x, area.max.y}, true);
  for (int i = 0; i < 42; ++i) {
    const LocalDate day = add_days(shown.first, i);
    const Time from = midnight(day), to = midnight(add_days(day, 1));
    const Rect cell{{area.min.x + static_cast<float>(i % 7) * cw, top + static_cast<float>(i / 7) * ch},
                    {area.min.x + static_cast<float>(i % 7 + 1) * cw, top + static_cast<float>(i / 7 + 1) * ch}};
    const bool in_month = day.month == s.anchor.month;
    p.rect_filled(cell, in_month ? theme::PAPER : theme::BACKGROUND);
    p.rect_stroke(cell, theme::OUTLINE, 0, 1);
    const look::Response whole = spot(key("month-cell", static_cast<std::size_t>(i)), cell, true);

    const Rect number{{cell.min.x + 6, cell.min.y + 4}, {cell.min.x + 32, cell.min.y + 26}};
    const look::Response num = spot(key("month-day", static_cast<std::size_t>(i)), number, true);
    if (num.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const Vec2 centre{(number.min.x + number.max.x) / 2, (number.min.y + number.max.y) / 2};
    if (day == now_day) {
      p.circle_filled(centre, 12, theme::BLUE);
      text(p, centre, Align::centre, Cut::bold, 12.5f, Color::rgb(255, 255, 255), std::to_string(day.day));
    } else {
      text(p, centre, Align::centre, Cut::semibold, 12.5f, in_month ? theme::INK : theme::FAINT, std::to_string(day.day));
    }
    if (day.day == 1)
      text(p, {number.max.x + 4, centre.y}, Align::left_centre, Cut::regular, 11.5f, theme::FAINT,
           plattform::month_abbr(l, day.month));

    const std::vector<const model::Event*> listed = day_events(events, from, to);
    const CellRows rows = month_rows(listed.size(), max_rows);
    for (std::size_t k = 0; k < rows.shown; ++k) {
      const float y = cell.min.y + 28 + 21 * static_cast<float>(k);
      const Rect row{{cell.min.x + 3, y}, {cell.max.x - 3, y + 19}};
      const look::Response r = spot(key("month-event", listed[k]->id, static_cast<std::size_t>(i)), row, true);
      if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      paint_event(app, p, row, *listed[k], true);
      if (r.clicked) open = *listed[k];
    }
    if (rows.more > 0) {
      const float y = cell.min.y + 28 + 21 * static_cast<float>(max_rows);
      const Rect row{{cell.min.x + 3, y}, {cell.max.x - 3, y + 19}};
      const look::Response r = spot(key("month-more", static_cast<std::size_t>(i)), row, true);
      if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      text(p, {row.min.x + 6, (row.min.y + row.max.y) / 2}, Align::left_centre, Cut::semibold, 11.5f,
           r.hovered ? theme::BLUE : theme::SECONDARY,
           plattform::fill("+{} {}", {std::to_string(rows.more), text::t(l, "weitere", "more")}));
      if (r.clicked) go = day;
    }
    if (num.clicked) go = day;
    else if (whole.double_clicked && !num.hovered) fresh = NewEvent{from, to, true};
  }
  ImGui::PopClipRect();

  if (go) {
    s.anchor = *go;
    s.view = View::Day;
    s.scrolled = false;
    reload(app);
  }
  if (fresh) new_event(app, fresh);
  if (open) open_editor(app, std::move(*open));
}

// The line over a view whose span held more events than it keeps; the view starts below it.
float crowded(const MailApp& app, Rect area) {
  Painter p(ImGui::GetWindowDrawList());
  const Rect line{area.min, {area.max.x, area.min.y + CROWDED_HEIGHT}};
  p.rect_filled(line, theme::FAINT_FILL);
  p.line({line.min.x, line.max.y - 0.5f}, {line.max.x, line.max.y - 0.5f}, theme::OUTLINE, 1);
  const std::string said = plattform::fill(
      text::t(app.prefs.lang, "Hier liegen zu viele Termine; gezeigt werden nur die {} nächsten.",
              "There are too many events here; only the nearest {} are shown."),
      {plattform::number_text(MAX_SHOWN, app.prefs.lang)});
  text(p, {line.min.x + 20, (line.min.y + line.max.y) / 2}, Align::left_centre, Cut::semibold, 12.5f, theme::AMBER_HOVER,
       said);
  return line.max.y;
}

}  // namespace

void page(MailApp& app, Rect area, plattform::gui::Context* window) {
  State& s = app.calendar;
  const Span shown = span(s.anchor, s.view, app.prefs.lang);
  if (s.loaded_from == 0 && s.loaded_to == 0 && !s.loading) reload(app);

  ImGui::SetCursorScreenPos({area.min.x, area.min.y});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground;
  ImGui::BeginChild("calendar-page", {area.max.x - area.min.x, area.max.y - area.min.y}, false, flags);
  ImGui::PopStyleVar(2);
  look::ItemScope scope("calendar");
  ImGui::SetCursorScreenPos({area.min.x, area.min.y});
  strip(app, window, shown);
  Rect body{{area.min.x, area.min.y + STRIP_HEIGHT}, area.max};
  if (s.cut) body.min.y = crowded(app, body);
  if (s.view == View::Month || s.view == View::Agenda) s.reveal.reset();  // only the time grid scrolls to it
  switch (s.view) {
    case View::Month: month(app, body); break;
    case View::Agenda: agenda(app, body); break;
    case View::Day:
    case View::WorkWeek:
    case View::Week: days_view(app, body); break;
  }
  if (s.editing_calendar) calendar_window(app);
  ImGui::EndChild();
}

}  // namespace postiva::ui::calendar
