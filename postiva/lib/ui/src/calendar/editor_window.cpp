// The event editor's window: a modal form of the event's fields with its pickers, the error
// line and the buttons, or the read-only card; the question pending over it; and the frame step
// that hands the window's requests on.
#include <algorithm>
#include <array>
#include <utility>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/notice.h"
#include "plattform/gui/context.h"
#include "postiva/ui/calendar/attendees.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/card.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar {

namespace {

using namespace draw;

constexpr float FORM_WIDTH = 540;
constexpr float FIELD_INDENT = 26;
constexpr Color PICKER_LINE = Color::rgb(0xd5, 0xcd, 0xbb);

const look::Palette& pal() { return theme::palette(); }

std::string say(Lang l, std::string_view de, std::string_view en) { return std::string(text::t(l, de, en)); }

// A row icon, 18 × 18 in the muted colour, with the gap to the field after it.
void row_icon(Icon icon, float height = 32) {
  Painter p(ImGui::GetWindowDrawList());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float top = at.y + (height - 18) / 2;
  paint(icon, p, {{at.x, top}, {at.x + 18, top + 18}}, theme::SECONDARY);
  ImGui::Dummy({18, height});
  ImGui::SameLine(0, 8);
}

// A muted word between the fields of a row, centred on the 32 high fields.
void muted_word(std::string_view s) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const Vec2 size = measure(Cut::regular, 13.5f, s);
  Painter p(ImGui::GetWindowDrawList());
  text(p, {at.x, at.y + 16}, Align::left_centre, Cut::regular, 13.5f, theme::SECONDARY, s);
  ImGui::Dummy({size.x, 32});
}

bool field(std::string_view id, std::string& value, std::string hint, float width, bool focus = false) {
  look::TextField f;
  f.width = width;
  f.hint = std::move(hint);
  f.look = &pal();
  f.take_focus = focus;
  return look::text_field(id, value, f).changed;
}

// The picker: a box showing the current option's text; a click lists every option under it.
template <class T>
std::optional<T> choose(std::string_view id, const T& current, const std::vector<std::pair<T, std::string>>& options,
                        float width) {
  std::string shown;
  for (const auto& [v, label] : options)
    if (v == current) {
      shown = label;
      break;
    }
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const Rect box{{at.x, at.y}, {at.x + width, at.y + 32}};
  const look::Response r = spot(id, box);
  Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(box, Color::rgb(0xff, 0xff, 0xff), 8);
  p.rect_stroke(box, r.hovered ? theme::BLUE : PICKER_LINE, 8, 1);
  const std::string cut = look::fit_line(look::Face{face(Cut::regular, 14), 14}, shown, width - 34);
  text(p, {box.min.x + 10, (box.min.y + box.max.y) / 2}, Align::left_centre, Cut::regular, 14, theme::INK, cut);
  const float cx = box.max.x - 14, cy = (box.min.y + box.max.y) / 2;
  paint(Icon::ChevronDown, p, {{cx - 5.5f, cy - 5.5f}, {cx + 5.5f, cy + 5.5f}}, theme::SECONDARY);
  const std::string popup = std::string(id) + "-list";
  if (r.clicked) ImGui::OpenPopup(popup.c_str());
  std::optional<T> chosen;
  ImGui::SetNextWindowPos({box.min.x, box.max.y + 2});
  ImGui::SetNextWindowSizeConstraints({width, 0}, {width, 10'000});
  if (ImGui::BeginPopup(popup.c_str())) {
    look::ItemScope scope(popup);
    for (std::size_t i = 0; i < options.size(); ++i) {
      const std::string label = options[i].second + "##" + std::to_string(i);
      look::MenuRow row;
      row.label = label;
      row.checked = options[i].first == current;
      row.colour = theme::INK;
      row.min_width = 0;  // the list is as wide as its box, the current option's tick inside it
      row.plain = true;
      if (look::menu_row(pal(), row).clicked) {
        chosen = options[i].first;
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
  ImGui::SetCursorScreenPos({box.max.x, box.min.y});
  ImGui::Dummy({0, 32});
  return chosen;
}

std::vector<std::pair<Repeat, std::string>> repeat_options(Lang l) {
  using F = model::Frequency;
  return {{std::nullopt, say(l, "Einmalig", "Does not repeat")},
          {std::pair{F::Daily, model::Count{1}}, say(l, "Täglich", "Daily")},
          {std::pair{F::Weekly, model::Count{1}}, say(l, "Wöchentlich", "Weekly")},
          {std::pair{F::Weekly, model::Count{2}}, say(l, "Alle 2 Wochen", "Every 2 weeks")},
          {std::pair{F::Monthly, model::Count{1}}, say(l, "Monatlich", "Monthly")},
          {std::pair{F::Yearly, model::Count{1}}, say(l, "Jährlich", "Yearly")}};
}

std::vector<std::pair<std::optional<model::Count>, std::string>> reminder_options(Lang l) {
  return {{std::nullopt, say(l, "Keine Erinnerung", "No reminder")},
          {0, say(l, "Zum Beginn", "At the start")},
          {5, say(l, "5 Minuten vorher", "5 minutes before")},
          {15, say(l, "15 Minuten vorher", "15 minutes before")},
          {30, say(l, "30 Minuten vorher", "30 minutes before")},
          {60, say(l, "1 Stunde vorher", "1 hour before")},
          {1440, say(l, "1 Tag vorher", "1 day before")}};
}

std::vector<std::pair<model::ShowAs, std::string>> show_as_options(Lang l) {
  return {{model::ShowAs::Busy, say(l, "Gebucht", "Busy")},
          {model::ShowAs::Free, say(l, "Frei", "Free")},
          {model::ShowAs::Tentative, say(l, "Mit Vorbehalt", "Tentative")},
          {model::ShowAs::Away, say(l, "Abwesend", "Away")}};
}

void gap(float h) { ImGui::Dummy({1, h}); }

// The rows of an editable event.
void form(MailApp& app, Editor& e, const Choices& c, Requests& r) {
  const Lang l = app.prefs.lang;
  model::Event& ev = e.event;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 4});

  // 1. Title.
  field("##title", ev.title, say(l, "Titel", "Title"), FORM_WIDTH, std::exchange(e.focus_title, false));
  gap(8);

  // 2. Dates and times.
  const std::string day_hint = say(l, "TT.MM.JJJJ", "DD.MM.YYYY");
  field("##start-date", e.texts.start_date, day_hint, 100);
  if (!ev.all_day) {
    ImGui::SameLine();
    field("##start-time", e.texts.start_time, "HH:MM", 54);
  }
  ImGui::SameLine();
  muted_word(text::t(l, "bis", "to"));
  if (!ev.all_day) {
    ImGui::SameLine();
    field("##end-time", e.texts.end_time, "HH:MM", 54);
  }
  ImGui::SameLine();
  field("##end-date", e.texts.end_date, day_hint, 100);
  ImGui::SameLine();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7);
  if (look::check(pal(), say(l, "Ganztägig", "All day") + "##all-day", ev.all_day).changed && ev.all_day) ev.reminder.reset();
  {
    const auto first = parse_date(e.texts.start_date), last = parse_date(e.texts.end_date);
    if (first && last && days_between(*first, *last) < 0) e.texts.end_date = e.texts.start_date;
  }
  gap(8);

  // 3. Repeat, and 4. its weekdays.
  row_icon(Icon::Repeat);
  if (auto got = choose<Repeat>("repeat", repeat_of(ev), repeat_options(l), 170)) choose_repeat(ev, *got);
  if (ev.recurrence) {
    ImGui::SameLine();
    muted_word(text::t(l, "bis", "until"));
    ImGui::SameLine();
    field("##until", e.texts.until, say(l, "ohne Ende", "no end"), 100);
  }
  if (ev.recurrence && ev.recurrence->frequency == model::Frequency::Weekly) {
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + FIELD_INDENT);
    const auto start = parse_date(e.texts.start_date);
    const std::optional<int> s = start ? std::optional<int>(weekday(*start)) : std::nullopt;
    for (int d = 0; d < 7; ++d) {
      if (d > 0) ImGui::SameLine(0, 6);
      const bool on = weekday_on(*ev.recurrence, d, s);
      const std::string label = std::string(weekday_label(d, l)) + "##weekday-" + std::to_string(d);
      if (look::button(pal(), on ? look::ButtonKind::active : look::ButtonKind::secondary, label, nullptr, 26).clicked)
        toggle_weekday(*ev.recurrence, d, s);
    }
  }
  gap(8);

  // 5. Location.
  row_icon(Icon::Location);
  field("##location", ev.location, say(l, "Ort", "Location"), FORM_WIDTH - FIELD_INDENT);
  gap(8);

  // 6. Attendees.
  attendees(app, e, c.own_address, r);
  gap(8);

  // 7. Reminder, show as, private.
  row_icon(Icon::Bell);
  if (auto got = choose<std::optional<model::Count>>("reminder", ev.reminder, reminder_options(l), 170)) ev.reminder = *got;
  ImGui::SameLine();
  if (auto got = choose<model::ShowAs>("show-as", ev.show_as, show_as_options(l), 150)) ev.show_as = *got;
  ImGui::SameLine();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7);
  look::check(pal(), say(l, "Privat", "Private") + "##private", ev.private_);
  gap(8);

  // 8. Calendar and category.
  row_icon(Icon::Calendar);
  if (auto got = choose<std::string>("calendar", ev.calendar_id, c.calendars, 170)) ev.calendar_id = *got;
  ImGui::SameLine();
  if (auto got = choose<std::optional<std::string>>("category", ev.category, c.categories, 170)) ev.category = *got;
  gap(8);

  // 9. Notes.
  look::TextArea notes;
  notes.size = {FORM_WIDTH, std::max(4 * ImGui::GetTextLineHeightWithSpacing() + 14,
                                      ImGui::CalcTextSize(ev.notes.c_str(), nullptr, false, FORM_WIDTH - 16).y + 20)};
  notes.hint = say(l, "Notizen", "Notes");
  look::text_area("##notes", ev.notes, notes);
  ImGui::PopStyleVar();
}

// The editor's body inside the modal frame.
void body(MailApp& app, Editor& e, const Choices& c, Requests& r) {
  const Lang l = app.prefs.lang;
  const float most = std::max(ImGui::GetMainViewport()->WorkSize.y - 220, 260.0f);
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const ImGuiID tall = ImGui::GetID("form-height");
  const float want = memory->GetFloat(tall, most);
  {
    const theme::ScrollArea handle({FORM_WIDTH + 12, std::min(want, most)});
    ImGui::BeginChild("form", {FORM_WIDTH + 12, std::min(want, most)}, false, ImGuiWindowFlags_NoBackground);
  }
  if (e.read_only) {
    read_only(app, e.event, r.answer);
  } else {
    form(app, e, c, r);
  }
  const float used = ImGui::GetCursorPosY() + 4;
  ImGui::EndChild();
  memory->SetFloat(tall, used);

  if (e.error) {
    gap(8);
    look::notice(pal(), look::InkOnFill{theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning),
                 text::error_text(l, *e.error));
  }
  gap(14);
  if (e.read_only) {
    if (look::button(pal(), look::ButtonKind::secondary, say(l, "Schließen", "Close") + "##close", nullptr, 32).clicked)
      r.close = true;
    return;
  }
  ImGui::BeginDisabled(e.saving);
  if (look::button(pal(), look::ButtonKind::primary, std::string(primary_text(e.event, l)) + "##save", nullptr, 32).clicked)
    r.save = true;
  ImGui::EndDisabled();
  ImGui::SameLine(0, 8);
  if (look::button(pal(), look::ButtonKind::secondary, say(l, "Abbrechen", "Cancel") + "##cancel", nullptr, 32).clicked)
    r.close = true;
  if (!e.event.id.empty()) {
    const std::string label = say(l, "Löschen", "Delete") + "##delete";
    const float w = look::button_width(pal(), look::ButtonKind::danger, label, true);
    ImGui::SameLine(0, 0);
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - w);
    if (look::button(pal(), look::ButtonKind::danger, label, painter(Icon::Trash), 32).clicked) r.remove = true;
  }
  const ImGuiIO& io = ImGui::GetIO();
  if (look::dialog_keys().enter && (io.KeyCtrl || io.KeySuper) && !e.saving) r.save = true;
}

// The pending question as a dialog: the index of the button chosen, the last (cancel) for
// Escape or a click beside it.
std::optional<std::size_t> ask(const MailApp& app, const Question& q) {
  const Asking a = asking(q, app.prefs.lang);
  look::DialogFrame frame;
  frame.width = 460;
  frame.colours = &pal();
  frame.measures = theme::style().measures;
  frame.box = theme::PAPER;
  bool open = true;
  look::ItemScope scope("event-question");
  const auto got = look::modal(pal(), "event-question", a.title, frame, open, [&]() -> std::optional<std::size_t> {
    if (!a.text.empty()) {
      look::dialog_note(pal(), a.text, 460);
      look::dialog_gap(14);
    }
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
      const bool last = i + 1 == a.buttons.size();
      if (i > 0) ImGui::SameLine(0, 8);
      const look::ButtonKind kind = last ? look::ButtonKind::secondary : look::ButtonKind::danger;
      if (look::button(pal(), kind, a.buttons[i] + "##answer-" + std::to_string(i), nullptr, 32).clicked) chosen = i;
    }
    return chosen;
  });
  if (got.value) return got.value;
  if (got.close_asked || !open) return a.buttons.size() - 1;
  return std::nullopt;
}

}  // namespace

void editor(MailApp& app, plattform::gui::Context& ctx) {
  State& s = app.calendar;
  if (!s.editor) {
    if (s.question) {
      if (auto chosen = ask(app, *s.question)) answer_question(app, *chosen);
    }
    return;
  }
  Editor e = std::move(*s.editor);
  s.editor.reset();
  const Choices c = choices(app, e);
  Requests r;
  std::optional<std::size_t> answered;
  // The mail window's modal frame: its margins, corners and shadow, and its fade.
  look::DialogFrame frame;
  frame.width = 560;
  frame.colours = &pal();
  frame.measures = theme::style().measures;
  frame.box = theme::PAPER;
  frame.appear = 0.22f;
  bool open = true;
  const bool asking = s.question || app.dialog;
  bool closed = false;
  {
    look::ItemScope scope("event-editor");
    const auto got = look::modal(pal(), "event-editor", c.heading, frame, open, [&] {
      body(app, e, c, r);
      if (s.question) {
        answered = ask(app, *s.question);
      } else if (app.dialog) {
        // The pending dialog (the series question) lies over the editor, inside its window; its
        // decision may save through the editor or close it.
        s.editor = std::move(e);
        dialogs::show_over(app, ctx);
        if (s.editor) e = std::move(*std::exchange(s.editor, std::nullopt));
        else closed = true;
      }
    });
    r.close_asked = got.close_asked && !asking;
  }
  if (closed) return;
  step(app, std::move(e), r);
  if (answered) answer_question(app, *answered);
}

}  // namespace postiva::ui::calendar
