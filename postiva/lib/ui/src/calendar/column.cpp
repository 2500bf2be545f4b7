// The side column of the calendar page on the navy sidebar: New event, the mini month, the
// calendar list with its visibility switches, and the calendar dialog for name and colour.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/framed.h"
#include "look/items.h"
#include "plattform/format.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/text.h"
#include "views_internal.h"

namespace postiva::ui::calendar {

namespace {

using namespace draw;

const Color OTHER_MONTH = Color::rgb(0x5f, 0x6e, 0x85);
const Color WHITE = Color::rgb(255, 255, 255);

// Two letters a weekday, Monday first, a row a language in the catalogue's column order.
constexpr std::array<std::array<std::string_view, 7>, 4> INITIALS{{
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
    {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"},
    {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pa"},
    {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"},
}};

// The swatch colour on the navy column: the strong colour lightened.
Color lightened(Color c) {
  auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255.0, std::floor(0.65 * v + 89.25 + 0.5))); };
  return Color::rgb(up(c.r), up(c.g), up(c.b));
}

void arrow(Painter& p, const look::Response& r, Icon icon) {
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  paint(icon, p, {{r.rect.min.x + 5, r.rect.min.y + 5}, {r.rect.max.x - 5, r.rect.max.y - 5}}, r.hovered ? WHITE : theme::SIDE_MUTED);
}

void mini_month(MailApp& app, Rect block) {
  const Lang l = app.prefs.lang;
  State& s = app.calendar;
  Painter p(ImGui::GetWindowDrawList());
  const LocalDate shown_month{s.anchor.year, s.anchor.month, 1};
  const float header = block.min.y + 12;
  text(p, {block.min.x + 20, header}, Align::left_centre, Cut::semibold, 13, WHITE,
       plattform::fill("{} {}", {plattform::month_name(l, shown_month.month), std::to_string(shown_month.year)}));
  const look::Response back = spot("mini.0", {{block.max.x - 59, header - 11}, {block.max.x - 37, header + 11}});
  const look::Response next = spot("mini.1", {{block.max.x - 35, header - 11}, {block.max.x - 13, header + 11}});
  arrow(p, back, Icon::ChevronLeft);
  arrow(p, next, Icon::ChevronRight);

  const float cw = (block.max.x - block.min.x - 28) / 7;
  for (int k = 0; k < 7; ++k) {
    const int wd = (week_start(l) + k) % 7;
    text(p, {block.min.x + 14 + (static_cast<float>(k) + 0.5f) * cw, block.min.y + 36}, Align::centre, Cut::bold, 10.5f,
         theme::SIDE_MUTED, INITIALS[plattform::text_column(l)][static_cast<std::size_t>(wd)]);
  }
  const Span view_span = span(s.anchor, s.view, l);
  const int marked = std::min(view_span.days, 7);
  const LocalDate first = span(shown_month, View::Month, l).first;
  const LocalDate now_day = today(app.now);
  std::optional<LocalDate> picked;
  for (int i = 0; i < 42; ++i) {
    const LocalDate day = add_days(first, i);
    const Vec2 c{block.min.x + 14 + (static_cast<float>(i % 7) + 0.5f) * cw, block.min.y + 59 + static_cast<float>(i / 7) * 26};
    const float hw = std::min(cw, 26.0f) / 2;
    const Rect hit{{c.x - hw, c.y - 12}, {c.x + hw, c.y + 12}};
    const look::Response r = spot(key("mini-day", static_cast<std::size_t>(i)), hit);
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const int offset = days_between(view_span.first, day);
    if (day == now_day) {
      p.circle_filled(c, 11, theme::AMBER);
      text(p, c, Align::centre, Cut::bold, 12, WHITE, std::to_string(day.day));
    } else {
      if (s.view != View::Month && offset >= 0 && offset < marked)
        p.rect_filled(hit, theme::SIDE_LIT, 7);
      else if (r.hovered)
        p.rect_filled(hit, theme::SIDE_HOVER, 7);
      text(p, c, Align::centre, Cut::regular, 12, day.month == shown_month.month ? theme::SIDE_TEXT : OTHER_MONTH,
           std::to_string(day.day));
    }
    if (r.clicked) picked = day;
  }
  if (back.clicked || next.clicked) {
    s.anchor = add_months(shown_month, back.clicked ? -1 : 1);
    if (!picked) reload(app);
  }
  if (picked) {
    s.anchor = *picked;
    reload(app);
  }
}

std::string label_of(const model::Calendar& c) {
  if (c.own || !c.owner) return c.name;
  const std::string& n = c.owner->name;
  const bool blank = std::all_of(n.begin(), n.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
  return blank ? c.owner->address : n;
}

void calendar_list(MailApp& app, Rect area, float top) {
  const Lang l = app.prefs.lang;
  State& s = app.calendar;
  Painter p(ImGui::GetWindowDrawList());
  const float mid = top + 12;
  text(p, {area.min.x + 20, mid}, Align::left_centre, Cut::bold, 11, theme::SIDE_MUTED, text::t(l, "Kalender", "Calendars"));
  const look::Response add = spot("add-calendar", {{area.max.x - 35, mid - 11}, {area.max.x - 13, mid + 11}});
  arrow(p, add, Icon::Plus);
  if (add.hovered) look::tooltip(text::t(l, "Neuer Kalender", "New calendar"));
  if (add.clicked) {
    model::Calendar fresh;
    fresh.own = fresh.writable = true;
    fresh.color = static_cast<std::uint8_t>(s.calendars.size() % 8);
    s.editing_calendar = fresh;
  }

  auto& hidden = app.prefs.hidden_calendars;
  std::optional<std::string> toggle, remove;
  const std::vector<model::Calendar> rows = s.calendars;
  float y = top + 24;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const model::Calendar& c = rows[i];
    const Rect row{{area.min.x, y}, {area.max.x, y + 30}};
    const look::Response r = spot(key("calendar-row", i), row);
    if (r.hovered) p.rect_filled({{row.min.x + 10, row.min.y + 1}, {row.max.x - 10, row.max.y - 1}}, theme::SIDE_HOVER, 8);
    const bool shown = std::find(hidden.begin(), hidden.end(), c.id) == hidden.end();
    const Color swatch = lightened(colours(c.color).strong);
    const Vec2 centre{row.min.x + 28, (row.min.y + row.max.y) / 2};
    const Rect sq{{centre.x - 7, centre.y - 7}, {centre.x + 7, centre.y + 7}};
    if (shown) {
      p.rect_filled(sq, swatch, 3);
      paint(Icon::Check, p, {{sq.min.x + 2, sq.min.y + 2}, {sq.max.x - 2, sq.max.y - 2}}, theme::INK);
    } else {
      p.rect_stroke(sq, swatch, 3, 1.5f);
    }
    ImDrawList* dl = p.list();
    dl->PushClipRect({row.min.x + 44, row.min.y}, {row.min.x + 44 + std::max(row.max.x - row.min.x - 60, 0.0f), row.max.y}, true);
    text(p, {row.min.x + 44, centre.y}, Align::left_centre, Cut::regular, 13.5f, theme::SIDE_TEXT, label_of(c));
    dl->PopClipRect();
    if (r.clicked) toggle = c.id;
    if (c.own) {
      const std::string menu = key("calendar-menu", i);
      if (r.secondary_clicked) ImGui::OpenPopup(menu.c_str());
      if (ImGui::BeginPopup(menu.c_str())) {
        look::ItemScope inside(menu);
        if (look::menu_row(theme::palette(), look::MenuRow{painter(Icon::Edit), text::t(l, "Name und Farbe", "Name and colour"),
                                                            false, theme::INK})
                .clicked) {
          s.editing_calendar = c;
          ImGui::CloseCurrentPopup();
        }
        if (!c.main && look::menu_row(theme::palette(), look::MenuRow{painter(Icon::Trash), text::t(l, "Kalender löschen", "Delete calendar"),
                                                                     false, theme::DANGER})
                           .clicked) {
          remove = c.id;
          ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
      }
    }
    y += 30;
  }
  if (toggle) {
    if (std::find(hidden.begin(), hidden.end(), *toggle) != hidden.end())
      std::erase(hidden, *toggle);
    else
      hidden.push_back(*toggle);
  }
  if (remove) dialogs::confirm_delete_calendar(app, std::move(*remove));
}

}  // namespace

void column(MailApp& app, Rect area) {
  const Lang l = app.prefs.lang;
  look::ItemScope scope("calendar-column");
  ImGui::SetCursorScreenPos({area.min.x + 14, area.min.y});
  if (look::button(theme::palette(), look::ButtonKind::highlight, std::string(text::t(l, "Neuer Termin", "New event")) + "##new-event",
                   painter(Icon::Plus), 32)
          .clicked)
    new_event(app, std::nullopt);
  const float top = area.min.y + 32 + 14;
  mini_month(app, {{area.min.x, top}, {area.max.x, top + 202}});
  calendar_list(app, area, top + 202 + 14);
}

void calendar_window(MailApp& app) {
  const Lang l = app.prefs.lang;
  State& s = app.calendar;
  model::Calendar c = std::move(*s.editing_calendar);
  s.editing_calendar.reset();
  const std::string title(c.id.empty() ? text::t(l, "Neuer Kalender", "New calendar") : text::t(l, "Kalender", "Calendar"));
  look::DialogFrame frame;
  frame.width = 360;
  frame.colours = &theme::palette();
  frame.measures = theme::style().measures;
  frame.box = theme::PAPER;
  frame.appear = 0.22f;
  bool open = true;
  enum class Outcome { none, save, cancel };
  look::ItemScope scope("calendar-edit");
  const auto shown = look::modal(theme::palette(), "calendar-edit", title, frame, open, [&] {
    ImGui::TextUnformatted("Name");
    look::TextField f;
    f.width = 360;
    f.look = &theme::palette();
    look::text_field("##calendar-name", c.name, f);
    ImGui::Dummy({1, 10});
    ImGui::TextUnformatted(std::string(text::t(l, "Farbe", "Colour")).c_str());
    Painter p(ImGui::GetWindowDrawList());
    const ImVec2 at = ImGui::GetCursorScreenPos();
    for (std::uint8_t i = 0; i < 8; ++i) {
      const Rect cell{{at.x + 26.0f * i, at.y}, {at.x + 26.0f * (i + 1), at.y + 26}};
      const look::Response r = spot(key("swatch", i), cell);
      if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      const Vec2 centre{(cell.min.x + cell.max.x) / 2, (cell.min.y + cell.max.y) / 2};
      p.circle_filled(centre, 10, colours(i).strong);
      if (c.color % 8 == i) p.circle_stroke(centre, 12.5f, theme::INK, 2);
      if (r.clicked) c.color = i;
    }
    ImGui::SetCursorScreenPos({at.x, at.y + 26 + 16});
    const bool blank = std::all_of(c.name.begin(), c.name.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
    Outcome out = Outcome::none;
    ImGui::BeginDisabled(blank);
    if (look::button(theme::palette(), look::ButtonKind::primary, std::string(text::t(l, "Speichern", "Save")) + "##save", nullptr, 32)
            .clicked)
      out = Outcome::save;
    ImGui::EndDisabled();
    ImGui::SameLine(0, 8);
    if (look::button(theme::palette(), look::ButtonKind::secondary, std::string(text::t(l, "Abbrechen", "Cancel")) + "##cancel",
                     nullptr, 32)
            .clicked)
      out = Outcome::cancel;
    return out;
  });
  if (shown.value == Outcome::save) {
    Refresh then;
    then.start = then.calendar = true;
    app.run([c](backend::Backend& b) -> backend::Result<void> {
      auto stored = b.save_calendar(c);
      if (!stored) return backend::fail(stored.error());
      return {};
    }, std::nullopt, then);
    return;
  }
  if (shown.value == Outcome::cancel || shown.close_asked || !open) return;
  s.editing_calendar = std::move(c);
}

}  // namespace postiva::ui::calendar
