// The calendar views' drawing helpers and the painting of one event chip or box: colour by
// category or calendar, fill by availability and answer, the bar, icons and one or two lines.
#include "draw_internal.h"

#include <algorithm>
#include <cmath>

#include "look/framed.h"
#include "postiva/ui/calendar/state.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar::draw {

Vec2 measure(Cut cut, float size, std::string_view s) {
  const ImVec2 v = theme::face(cut, size)->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size());
  return {v.x, v.y};
}

void text(Painter& p, Vec2 at, Align a, Cut cut, float size, Color c, std::string_view s) {
  const Vec2 m = measure(cut, size, s);
  Vec2 pos = at;
  if (a == Align::left_centre) pos.y -= m.y / 2;
  if (a == Align::right_centre) pos = {at.x - m.x, at.y - m.y / 2};
  if (a == Align::centre) pos = {at.x - m.x / 2, at.y - m.y / 2};
  p.text({std::round(pos.x), std::round(pos.y)}, c, s, size, theme::face(cut, size));
}

look::Response spot(std::string_view id, Rect r, bool overlap) {
  ImGui::SetCursorScreenPos({r.min.x, r.min.y});
  const ImVec2 size{std::max(r.max.x - r.min.x, 1.0f), std::max(r.max.y - r.min.y, 1.0f)};
  look::Response got = look::hit_area(id, size, ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  if (overlap) ImGui::SetItemAllowOverlap();
  got.secondary_clicked = got.hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
  if (got.clicked && ImGui::IsMouseReleased(ImGuiMouseButton_Right) && !ImGui::IsMouseReleased(ImGuiMouseButton_Left))
    got.clicked = false;
  return got;
}

std::string key(std::string_view name, std::size_t index) { return std::string(name) + "." + std::to_string(index); }
std::string key(std::string_view name, std::string_view id, std::size_t index) {
  return std::string(name) + "." + std::string(id) + "." + std::to_string(index);
}

std::string person(const model::Person& p) {
  const bool blank = std::all_of(p.name.begin(), p.name.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
  return blank ? p.address : p.name;
}

std::int64_t colour_index(const MailApp& app, const model::Event& e) {
  if (e.category && app.start)
    for (const model::Category& c : app.start->categories)
      if (c.name == *e.category) return c.color;
  for (const model::Calendar& c : app.calendar.calendars)
    if (c.id == e.calendar_id) return c.color;
  return 0;
}

void paint_event(const MailApp& app, Painter& p, Rect r, const model::Event& e, bool compact) {
  const Lang l = app.prefs.lang;
  const Colours c = colours(colour_index(app, e));
  const Color paper = theme::PAPER;
  const bool open_invite = e.response == model::Response::Open && e.show_as != model::ShowAs::Free;
  if (e.show_as == model::ShowAs::Free) {
    p.rect_filled(r, paper, 6);
    const Color s = c.strong;
    auto scaled = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * 0.55)); };
    p.rect_stroke(r, Color::premultiplied(scaled(s.r), scaled(s.g), scaled(s.b), scaled(s.a)), 6, 1);
  } else if (e.show_as == model::ShowAs::Tentative || open_invite) {
    auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a * 0.55 + b * 0.45)); };
    p.rect_filled(r, Color::rgb(mix(c.light.r, paper.r), mix(c.light.g, paper.g), mix(c.light.b, paper.b)), 6);
  } else {
    p.rect_filled(r, c.light, 6);
  }
  p.rect_filled({r.min, {r.min.x + 3, r.max.y}}, c.strong, 2);

  std::string title = e.title;
  if (e.private_ && title.empty()) title = std::string(text::t(l, "Privat", "Private"));

  int icons = 0;
  if (!compact && r.max.x - r.min.x > 90) {
    auto icon = [&](Icon i) {
      const float x = r.max.x - 16 - 14 * static_cast<float>(icons);
      paint(i, p, {{x, r.min.y + 4}, {x + 11, r.min.y + 15}}, c.strong);
      ++icons;
    };
    if (e.recurrence || e.series_id) icon(Icon::Repeat);
    if (e.private_) icon(Icon::Lock);
    if (!e.attendees.empty()) icon(Icon::People);
  }
  const float gap = icons > 0 ? 14.0f * static_cast<float>(icons) + 6 : 0;
  ImDrawList* list = p.list();
  list->PushClipRect({r.min.x + 2, r.min.y + 1}, {std::max(r.min.x + 2, r.max.x - 2 - gap), r.max.y - 1}, true);
  const float h = r.max.y - r.min.y;
  const Color ink = theme::INK;
  if (!compact && h >= 34) {
    text(p, {r.min.x + 8, r.min.y + 3}, Align::left_top, Cut::semibold, 12.5f, ink, title);
    const std::string second = e.location.empty() ? clock_range(l, e.start, e.end) : clock(e.start) + " \u00b7 " + e.location;
    text(p, {r.min.x + 8, r.min.y + 19}, Align::left_top, Cut::regular, 11.5f, theme::SECONDARY, second);
  } else {
    const bool with_time = (!compact || h >= 22) && !e.all_day && !(compact && h < 22);
    const std::string line = with_time ? clock(e.start) + " " + title : title;
    text(p, {r.min.x + 8, (r.min.y + r.max.y) / 2}, Align::left_centre, Cut::semibold, 12, ink, line);
  }
  list->PopClipRect();
}

}  // namespace postiva::ui::calendar::draw
