// The calendar page on the demonstration calendar in a real window, rendered to PNGs a person
// looks at: month, work week, week, day and agenda, a reminder pop-up, and drawing, moving and
// resizing events in the week grid with the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include <imgui/imgui.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/demo.h"
#include "look/items.h"
#include "plattform/gui/context.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "ui/calendar/calendar.h"
#include "ui/dates.h"
#include "ui/mail_app.h"
#include "ui/theme.h"

namespace calendar_page_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace cal = postiva::ui::calendar;
namespace theme = postiva::ui::theme;

// The local hour of a time.
int hour_of(postiva::model::Time t) { return postiva::ui::text::local(t).hour; }

constexpr float SIDE = 232;

// The calendar page and the side column as the shell lays them out, over one mail state.
class Page final : public gui::App {
 public:
  explicit Page(ui::MailApp& app) : app_(app) {}
  void logic(gui::Context& ctx) override {
    app_.logic(ui::Frame{postiva::model::now(), ctx.time()});
  }
  void draw(gui::Context& ctx) override {
    if (!styled_) {
      theme::apply(ImGui::GetStyle());
      ImGui::GetIO().IniFilename = nullptr;
      styled_ = true;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("shell", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(vp->Pos, {vp->Pos.x + SIDE, vp->Pos.y + vp->Size.y}, IM_COL32(0x15, 0x26, 0x41, 255));
    dl->AddRectFilled({vp->Pos.x + SIDE, vp->Pos.y}, {vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y},
                      IM_COL32(0xf4, 0xf1, 0xea, 255));
    cal::column(app_, {{vp->Pos.x, vp->Pos.y + 20}, {vp->Pos.x + SIDE, vp->Pos.y + vp->Size.y}});
    ImGui::SetCursorScreenPos({vp->Pos.x + SIDE, vp->Pos.y});
    ImGui::BeginChild("central", {vp->Size.x - SIDE, vp->Size.y}, false, ImGuiWindowFlags_NoBackground);
    cal::page(app_, {{vp->Pos.x + SIDE, vp->Pos.y}, {vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y}});
    ImGui::EndChild();
    ImGui::End();
    cal::editor(app_, ctx);
    cal::reminders(app_, ctx);
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }

 private:
  ui::MailApp& app_;
  bool styled_ = false;
};

class CalendarPage : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = theme::install_fonts(loop.fonts(), library_, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "postiva_ui_shots"); }

  void open_page(ui::CalendarView view) {
    postiva::worker::Options o;
    o.wait_seconds = 1;
    ui::Prefs prefs;
    prefs.page = ui::Page::Calendar;
    prefs.calendar_view = view;
    ui::Services services;
    services.notify = [this](const std::string& title, const std::string&) { notified.push_back(title); };
    app = ui::MailApp::make(postiva::demo::Demo::sample(), services, prefs, [] {}, postiva::model::now(), o);
    gui::WindowOptions w;
    w.inner_size = {1440, 900};
    open(w, [this](gui::Context&) { return std::make_unique<Page>(*app); });
    repaint_frames_ = true;
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return app->start && !app->calendar.loading && app->calendar.generation > 0;
    }));
    run(4);
  }
  // Frames until the calendar's latest load has answered.
  bool settle() {
    return testsupport::eventually([&] {
      run(1);
      return !app->calendar.loading;
    });
  }
  // The y of a local time of day in the grid of the last frame, from the grid item's rectangle.
  float y_of(int hour, int minute) {
    const auto grid = look::item(grid_path());
    return grid->min.y + (static_cast<float>(hour) + static_cast<float>(minute) / 60) * 48;
  }
  std::string grid_path() {
    for (const std::string& p : look::items_under("calendar/days/"))
      if (p.ends_with("/grid")) return p;
    return "calendar/days/grid";
  }
  float column_x(int column) {
    const auto grid = look::item(grid_path());
    const float w = (grid->max.x - grid->min.x - 64) / static_cast<float>(cal::span(app->calendar.anchor, app->calendar.view, app->prefs.lang).days);
    return grid->min.x + 54 + (static_cast<float>(column) + 0.5f) * w;
  }

  std::unique_ptr<ui::MailApp> app;
  std::vector<std::string> notified;
  plattform::text::FontLibrary library_;
};

TEST_F(CalendarPage, EveryViewOnTheDemonstrationCalendar) {
  open_page(ui::CalendarView::Month);
  ASSERT_FALSE(app->calendar.events.empty()) << "the sample calendar has events";
  shot("calendar-month");
  EXPECT_FALSE(look::items_under("calendar/month/month-event.").empty()) << "month rows are drawn";
  const std::string head = testsupport::drawn_text({{SIDE, 52}, {1440, 80}});
  EXPECT_NE(head.find("Montag"), std::string::npos) << head;

  struct Shot {
    ui::CalendarView view;
    const char* name;
  };
  for (const Shot& s : {Shot{ui::CalendarView::WorkWeek, "calendar-work-week"}, Shot{ui::CalendarView::Week, "calendar-week"},
                        Shot{ui::CalendarView::Day, "calendar-day"}, Shot{ui::CalendarView::Agenda, "calendar-agenda"}}) {
    cal::choose_view(*app, s.view);
    ASSERT_TRUE(settle());
    run(3);
    shot(s.name);
    EXPECT_GT(testsupport::ink(last_shot_, {{SIDE, 60}, {1440, 900}}, theme::PAPER), 0.01) << s.name;
  }
  EXPECT_FALSE(look::items_under("calendar/agenda/agenda-row.").empty());
  EXPECT_EQ(app->prefs.calendar_view, ui::CalendarView::Agenda) << "the chosen view is kept";
}

TEST_F(CalendarPage, ClickingADayNumberShowsThatDay) {
  open_page(ui::CalendarView::Month);
  const cal::LocalDate eleventh = cal::add_days(cal::span(app->calendar.anchor, ui::CalendarView::Month, app->prefs.lang).first, 10);
  click_item("calendar/month/month-day.10");
  EXPECT_EQ(app->calendar.view, ui::CalendarView::Day);
  EXPECT_EQ(app->prefs.calendar_view, ui::CalendarView::Month) << "the preference keeps the month";
  EXPECT_EQ(app->calendar.anchor, eleventh);
  click_item("calendar/calendar-top/today");
  EXPECT_EQ(app->calendar.anchor, cal::today());
}

TEST_F(CalendarPage, DragsInTheWeekGridCreateMoveAndResize) {
  open_page(ui::CalendarView::Week);
  app->calendar.events.clear();  // an empty week to draw in; the demo answers again on reloads
  app->prefs.hidden_calendars.clear();
  run(3);

  // Drawing from 09:10 to 10:20 over free time of the third column.
  drag({column_x(2), y_of(9, 10)}, {column_x(2), y_of(10, 20)});
  run(3);
  ASSERT_TRUE(app->calendar.editor) << "the new event's window opens";
  const cal::Span week = cal::span(app->calendar.anchor, ui::CalendarView::Week, app->prefs.lang);
  const postiva::model::Time day = cal::midnight(cal::add_days(week.first, 2));
  EXPECT_EQ(app->calendar.editor->event.start, day + 9 * cal::HOUR_MS + 15 * 60'000);
  EXPECT_EQ(app->calendar.editor->event.end, day + 10 * cal::HOUR_MS + 15 * 60'000);
  app->calendar.editor.reset();

  // A stored single event of a writable calendar in this week: moved an hour later by its
  // middle, then its lower edge drawn an hour down; the service keeps both.
  app->calendar.loading = false;
  cal::reload(*app);
  ASSERT_TRUE(settle());
  const postiva::model::Event* found = nullptr;
  int column = 0;
  for (const auto& v : app->calendar.events) {
    if (v.series_id || v.all_day || v.end - v.start != cal::HOUR_MS || !cal::editable(v, app->calendar.calendars)) continue;
    const int c = cal::days_between(week.first, cal::date_of(v.start));
    if (c < 0 || c > 6 || hour_of(v.start) < 8 || hour_of(v.start) > 16) continue;
    found = &v;
    column = c;
    break;
  }
  ASSERT_NE(found, nullptr) << "the sample week has a movable event";
  const postiva::model::Event e = *found;
  app->prefs.day_start = 0;  // the grid shows midnight at the top, so that every hour is reachable
  app->calendar.scrolled = false;
  run(3);
  const int h = hour_of(e.start);
  drag({column_x(column), y_of(h, 30)}, {column_x(column), y_of(h + 1, 30)});
  ASSERT_TRUE(settle());
  run(2);
  auto now_stored = [&] {
    for (const auto& v : app->calendar.events)
      if (v.id == e.id) return v;
    return postiva::model::Event{};
  };
  EXPECT_EQ(now_stored().start, e.start + cal::HOUR_MS) << "moved by an hour";
  EXPECT_EQ(now_stored().end, e.end + cal::HOUR_MS);
  EXPECT_FALSE(app->calendar.event_drag);
  shot("calendar-week-moved");

  drag({column_x(column), y_of(h + 2, 0) - 3}, {column_x(column), y_of(h + 3, 0)});
  ASSERT_TRUE(settle());
  run(2);
  EXPECT_EQ(now_stored().start, e.start + cal::HOUR_MS) << "a resize keeps the start";
  EXPECT_EQ(now_stored().end, e.end + 2 * cal::HOUR_MS);
}

TEST_F(CalendarPage, AReminderPopsUpOnceAndOpensTheEvent) {
  open_page(ui::CalendarView::Week);
  postiva::model::Event e;
  e.id = "soon";
  for (const auto& c : app->calendar.calendars)
    if (c.own) {
      e.calendar_id = c.id;
      break;
    }
  e.title = "Kundentermin";
  e.location = "Raum 3";
  e.start = app->now + 10 * 60'000;
  e.end = e.start + cal::HOUR_MS;
  e.reminder = 15;
  app->calendar.events = {e};
  app->calendar.last_tick = 0;
  app->calendar.loaded_from = app->now - cal::DAY_MS;
  app->calendar.loaded_to = app->now + 2 * cal::DAY_MS;
  run(3);
  // The sample calendar's own events follow the clock and may be due now too: only this one counts.
  auto ours = [&] { return std::count(notified.begin(), notified.end(), std::string("Kundentermin")); };
  ASSERT_EQ(app->reminders.size(), 1u);
  EXPECT_EQ(ours(), 1);
  shot("calendar-reminder");
  const std::string card = testsupport::drawn_text({{1000, 60}, {1440, 260}});
  EXPECT_NE(card.find("Kundentermin"), std::string::npos) << card;
  click_item("reminders/open-0");
  EXPECT_TRUE(app->reminders.empty());
  ASSERT_TRUE(app->calendar.editor);
  EXPECT_EQ(app->calendar.editor->event.id, "soon");
  run(3);
  shot("calendar-event-window");
  app->calendar.last_tick = 0;
  run(3);
  EXPECT_EQ(ours(), 1) << "an occurrence fires once";
}

}  // namespace
}  // namespace calendar_page_test
