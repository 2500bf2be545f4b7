// The day, work-week and week views: day headings, the all-day band, and the scrolling grid of
// 24 hours where boxes sit in their lanes and ranges are drawn, events moved and resized.
#include <algorithm>
#include <cmath>

#include "draw_internal.h"
#include "look/items.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/text.h"
#include "views_internal.h"

namespace postiva::ui::calendar {

namespace {

using namespace draw;

constexpr float HEAD_HEIGHT = 54;
const Color NOW_COLOUR = theme::AMBER;

// What the view asks of the page after it has drawn, applied in this order.
struct Asked {
  std::optional<model::Event> changed;
  std::optional<LocalDate> day;
  std::optional<NewEvent> fresh;
  std::optional<model::Event> open;
};

std::string tooltip_of(const MailApp& app, const model::Event& e, Time start, Time end) {
  std::string t = e.title + "\n" + clock_range(app.prefs.lang, start, end);
  if (!e.location.empty()) t += "\n" + e.location;
  if (!e.attendees.empty()) {
    std::string names;
    for (const model::Attendee& a : e.attendees) names += (names.empty() ? "" : ", ") + person(a.person);
    t += "\n" + names;
  }
  return t;
}

void heading(MailApp& app, const Grid& g, Span shown, Rect row, Asked& asked) {
  const Lang l = app.prefs.lang;
  Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(row, theme::PAPER);
  const LocalDate now_day = today(app.now);
  const float w = g.column_width();
  for (int i = 0; i < g.columns(); ++i) {
    const LocalDate day = add_days(shown.first, i);
    const float x = g.column_left(i);
    const look::Response r = spot(key("day-head", static_cast<std::size_t>(i)), {{x, row.min.y}, {x + w, row.max.y}});
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const bool is_today = day == now_day;
    text(p, {x + 10, row.min.y + 10}, Align::left_top, Cut::bold, 11.5f, is_today ? theme::BLUE : theme::FAINT,
         plattform::weekday_abbr(l, weekday(day)));
    const Color ink = is_today ? theme::BLUE : r.hovered ? theme::INK_HOVER : theme::INK;
    text(p, {x + 10, row.min.y + 24}, Align::left_top, Cut::extrabold, 20, ink, std::to_string(day.day));
    if (is_today) p.rect_filled({{x, row.max.y - 3}, {x + w, row.max.y}}, theme::BLUE);
    if (r.clicked && g.columns() >= 2) asked.day = day;
  }
}

float band(MailApp& app, const Grid& g, const std::vector<model::Event>& all_day, float top, Asked& asked) {
  const Lang l = app.prefs.lang;
  Painter p(ImGui::GetWindowDrawList());
  const auto rows = band_rows(all_day, g.days);
  const float h = band_height(rows.size());
  const Rect area{{g.left, top}, {g.left + g.width, top + h}};
  const look::Response whole = spot("all-day-band", area, true);
  p.rect_filled(area, theme::PAPER);
  text(p, {g.left + 46 - measure(Cut::regular, 10.5f, text::t(l, "ganztägig", "all day")).x, top + 8}, Align::left_top,
       Cut::regular, 10.5f, theme::FAINT, text::t(l, "ganztägig", "all day"));
  const float w = g.column_width();
  bool on_chip = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (top + 25 + 24 * static_cast<float>(r) > area.max.y) break;
    for (const Chip& c : rows[r]) {
      const model::Event& e = all_day[c.index];
      const Rect chip{{g.left + GUTTER + static_cast<float>(c.first) * w + 2, top + 3 + 24 * static_cast<float>(r)},
                      {g.left + GUTTER + static_cast<float>(c.last + 1) * w - 3, top + 25 + 24 * static_cast<float>(r)}};
      const look::Response got = spot(key("all-day", e.id, 0), chip, true);
      if (got.hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        on_chip = true;
      }
      paint_event(app, p, chip, e, true);
      if (got.clicked) asked.open = e;
    }
  }
  if (whole.double_clicked && !on_chip) asked.fresh = double_click_day(g, ImGui::GetIO().MousePos.x);
  p.line({area.min.x, area.max.y}, {area.max.x, area.max.y}, theme::CONTROL_LINE, 1);
  return h;
}

void grid_background(const MailApp& app, const Grid& g, Span shown) {
  Painter p(ImGui::GetWindowDrawList());
  const std::uint32_t from = work_start(app.prefs.day_start), to = work_end(app.prefs.day_end);
  const float w = g.column_width();
  for (int i = 0; i < g.columns(); ++i) {
    const float x = g.column_left(i);
    p.rect_filled({{x, g.top}, {x + w, g.top + GRID_HEIGHT}}, theme::BACKGROUND);
    if (weekday(add_days(shown.first, i)) < 5)
      p.rect_filled({{x, g.top + static_cast<float>(from) * HOUR_HEIGHT}, {x + w, g.top + static_cast<float>(to) * HOUR_HEIGHT}},
                    theme::PAPER);
    p.line({x, g.top}, {x, g.top + GRID_HEIGHT}, theme::OUTLINE, 1);
  }
  const Color half = Color::premultiplied(103, 100, 95, 115);  // the grid line at 45 %
  for (int h = 0; h < 24; ++h) {
    const float y = g.top + HOUR_HEIGHT * static_cast<float>(h);
    p.line({g.left + GUTTER, y}, {g.left + g.width, y}, theme::OUTLINE, 1);
    p.line({g.left + GUTTER, y + 24}, {g.left + g.width, y + 24}, half, 1);
    if (h >= 1) {
      const std::string label = (h < 10 ? "0" : "") + std::to_string(h) + ":00";
      text(p, {g.left + 46, y}, Align::right_centre, Cut::regular, 11, theme::FAINT, label);
    }
  }
}

void range_preview(const MailApp& app, const Grid& g) {
  const RangeDrag& r = *app.calendar.range_drag;
  auto at = std::find(g.days.begin(), g.days.end(), r.column_day);
  int c = at == g.days.end() ? 0 : static_cast<int>(at - g.days.begin());
  c = std::min(c, g.columns() - 1);
  const Time lo = std::min(r.anchor, r.end), hi = std::max(r.anchor, r.end);
  const float x = g.column_left(c);
  const Rect box{{x + 2, g.y(c, lo)}, {x + g.column_width() - 3, g.y(c, hi)}};
  Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(box, theme::PRESSED, 6);
  p.rect_stroke(box, theme::BLUE, 6, 1);
  text(p, {box.min.x + 8, box.min.y + 3}, Align::left_top, Cut::semibold, 11.5f, theme::BLUE,
       clock_range(app.prefs.lang, lo, hi));
}

void grid(MailApp& app, const Grid& g, Span shown, const std::vector<model::Event>& timed, Asked& asked) {
  State& s = app.calendar;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const Vec2 at{mouse.x, mouse.y};
  const bool known = ImGui::IsMousePosValid();

  // Each column's boxes first as rectangles, so that the background knows what lies over it.
  struct Box {
    const model::Event* event;
    int column;
    Time start, end;
    Rect rect;
  };
  std::vector<Box> boxes;
  std::vector<std::vector<const model::Event*>> per_column(static_cast<std::size_t>(g.columns()));
  for (int i = 0; i < g.columns(); ++i) {
    const Time d = g.days[static_cast<std::size_t>(i)], e = g.days[static_cast<std::size_t>(i) + 1];
    auto& col = per_column[static_cast<std::size_t>(i)];
    for (const model::Event& v : timed)
      if (meets(v, d, e)) col.push_back(&v);
    const std::vector<Placement> placed = lanes(col);
    for (std::size_t k = 0; k < col.size(); ++k) {
      Time from = col[k]->start, to = col[k]->end;
      if (s.event_drag && s.event_drag->event.id == col[k]->id) {
        from = s.event_drag->start;
        to = s.event_drag->end;
        if (!(from < e && std::max(to, from + 1) > d)) continue;
      }
      boxes.push_back({col[k], i, from, to, box_rect(g, i, from, to, placed[k].lane, placed[k].count)});
    }
  }
  auto over_box = [&] {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
      return at.x >= b.rect.min.x && at.x < b.rect.max.x && at.y >= b.rect.min.y && at.y < b.rect.max.y;
    });
  };

  grid_background(app, g, shown);
  const Rect whole{{g.left, g.top}, {g.left + g.width, g.top + GRID_HEIGHT}};
  const look::Response bg = spot("grid", whole, true);
  if (bg.dragged && !s.range_drag && !s.event_drag) range_begin(s, g, {ImGui::GetIO().MouseClickedPos[0].x, ImGui::GetIO().MouseClickedPos[0].y});
  if (s.range_drag && ImGui::IsMouseDown(ImGuiMouseButton_Left) && known) range_follow(s, g, at);
  if (s.range_drag && !ImGui::IsMouseDown(ImGuiMouseButton_Left))
    if (auto made = range_end(s)) asked.fresh = made;
  if (bg.double_clicked && known && at.x > g.left + GUTTER && !over_box()) asked.fresh = double_click_hour(g, at);
  if (s.range_drag) range_preview(app, g);

  Painter p(ImGui::GetWindowDrawList());
  const Time now = app.now;
  for (int i = 0; i < g.columns(); ++i) {
    const Time d = g.days[static_cast<std::size_t>(i)], e = g.days[static_cast<std::size_t>(i) + 1];
    bool dragged_here = false;
    for (const Box& b : boxes) {
      if (b.column != i) continue;
      if (s.event_drag && s.event_drag->event.id == b.event->id) dragged_here = true;
      const look::Response r = spot(key("event", b.event->id, static_cast<std::size_t>(i)), b.rect, true);
      const bool can = editable(*b.event, s.calendars);
      const bool grip = r.hovered && known && at.y > b.rect.max.y - 6 && can;
      if (r.hovered) {
        ImGui::SetMouseCursor(grip ? ImGuiMouseCursor_ResizeNS : ImGuiMouseCursor_Hand);
        look::tooltip(tooltip_of(app, *b.event, b.start, b.end));
      }
      paint_event(app, p, b.rect, *b.event, false);
      if (r.clicked && !s.event_drag) asked.open = *b.event;
      if (r.dragged && can && !s.event_drag && !s.range_drag) {
        const ImVec2 press = ImGui::GetIO().MouseClickedPos[0];
        const bool resize = press.y > b.rect.max.y - 6;
        event_begin(s, g, *b.event, b.start, b.end, {press.x, press.y}, resize);
      }
    }
    if (s.event_drag && !dragged_here) {
      const EventDrag& dr = *s.event_drag;
      if (dr.start < e && std::max(dr.end, dr.start + 1) > d) {
        model::Event ghost = dr.event;
        ghost.start = dr.start;
        ghost.end = dr.end;
        const float x = g.column_left(i);
        paint_event(app, p, {{x + 2, g.y(i, std::max(dr.start, d)) + 1}, {x + g.column_width() - 3, g.y(i, std::min(dr.end, e)) - 1}},
                    ghost, false);
      }
    }
    if (d <= now && now < e) {
      const float y = g.y(i, now), x = g.column_left(i);
      p.line({x, y}, {x + g.column_width(), y}, NOW_COLOUR, 1.5f);
      p.circle_filled({x, y}, 4, NOW_COLOUR);
    }
  }
  if (s.event_drag && ImGui::IsMouseDown(ImGuiMouseButton_Left) && known) event_follow(s, g, at);
  if (s.event_drag && !ImGui::IsMouseDown(ImGuiMouseButton_Left))
    if (auto moved = event_end(s)) asked.changed = std::move(moved);
}

}  // namespace

void days_view(MailApp& app, Rect area) {
  State& s = app.calendar;
  const Span shown = span(s.anchor, s.view, app.prefs.lang);
  const float left = std::floor(area.min.x * 32) / 32, width = std::floor((area.max.x - area.min.x) * 32) / 32;
  const std::vector<model::Event> events = visible(app);
  std::vector<model::Event> all_day, timed;
  for (const model::Event& e : events) (in_band(e) ? all_day : timed).push_back(e);
  look::ItemScope scope("days");
  Asked asked;

  Grid head(left, area.min.y, width, shown.first, shown.days);
  heading(app, head, shown, {{left, area.min.y}, {left + width, area.min.y + HEAD_HEIGHT}}, asked);
  const float band_h = band(app, head, all_day, area.min.y + HEAD_HEIGHT, asked);

  const float scroll_top = area.min.y + HEAD_HEIGHT + band_h + 1;
  ImGui::SetCursorScreenPos({left, scroll_top});
  {
    const ImVec2 size{width, std::max(area.max.y - scroll_top, 1.0f)};
    const theme::ScrollArea handle(size);
    ImGui::BeginChild("calendar-hours", size, false, ImGuiWindowFlags_NoBackground);
  }
  float scroll = ImGui::GetScrollY();
  if (!s.scrolled) {
    scroll = first_scroll(app.prefs.day_start);
    ImGui::SetScrollY(scroll);
    s.scrolled = true;
  }
  if (s.reveal) {
    const float top = static_cast<float>(*s.reveal - midnight(date_of(*s.reveal))) / static_cast<float>(HOUR_MS) * HOUR_HEIGHT;
    ImGui::SetScrollY(reveal_scroll(scroll, ImGui::GetWindowHeight(), top));
    s.reveal.reset();
  }
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const Grid g(left, origin.y, width, shown.first, shown.days);
  grid(app, g, shown, timed, asked);
  ImGui::SetCursorScreenPos({left, origin.y + GRID_HEIGHT});
  ImGui::Dummy({1, 0});
  ImGui::EndChild();

  if (asked.changed) submit(app, *asked.changed, false);
  if (asked.day) {
    s.anchor = *asked.day;
    s.scrolled = false;
    s.view = View::Day;
    reload(app);
  }
  if (asked.fresh) new_event(app, asked.fresh);
  if (asked.open) open_editor(app, std::move(*asked.open));
}

}  // namespace postiva::ui::calendar
