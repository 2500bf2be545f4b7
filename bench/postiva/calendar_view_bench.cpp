// The calendar page's frame over many events, laid out and drawn into a headless toolkit
// context: a month holding 5,000 events and a week holding 500 that overlap.
#include <benchmark/benchmark.h>

#include <imgui/imgui.h>

#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/mail_app.h"
#include "testsupport/imgui.h"

namespace {

namespace cal = postiva::ui::calendar;
using postiva::model::Time;

void fill(postiva::ui::MailApp& app, cal::View view, int count, Time spread, Time length) {
  app.start = postiva::model::Start{};
  app.now = postiva::model::now();
  app.calendar = cal::State::fresh(view, app.now);
  app.calendar.calendars = {{"c", "Kalender", 0, true, true, true, {}}};
  const cal::Span s = cal::span(app.calendar.anchor, view, app.prefs.lang);
  const Time first = cal::midnight(s.first) + 8 * cal::HOUR_MS;
  app.calendar.loaded_from = 1;  // loaded: the frame asks nothing
  for (int i = 0; i < count; ++i) {
    postiva::model::Event e;
    e.id = "e" + std::to_string(i);
    e.calendar_id = "c";
    e.title = "Termin " + std::to_string(i);
    e.start = first + (spread * i) / count;
    e.end = e.start + length;
    app.calendar.events.push_back(std::move(e));
  }
}

void frame(postiva::ui::MailApp& app) {
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({1440, 900});
  ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
  cal::page(app, {{232, 0}, {1440, 900}});
  ImGui::End();
  ImGui::Render();
}

void run(benchmark::State& state, cal::View view, int count, Time spread, Time length) {
  const testsupport::HeadlessImGui context({.display = {1440, 900}});
  postiva::ui::MailApp app;
  fill(app, view, count, spread, length);
  for (auto _ : state) {
    ImGui::GetIO().DeltaTime = 1.0f / 60;
    frame(app);
    benchmark::DoNotOptimize(ImGui::GetDrawData());
  }
}

void MonthOf5000(benchmark::State& state) { run(state, cal::View::Month, 5000, 40 * cal::DAY_MS, cal::HOUR_MS); }
void WeekOf500Overlapping(benchmark::State& state) { run(state, cal::View::Week, 500, 7 * cal::DAY_MS, 6 * cal::HOUR_MS); }

BENCHMARK(MonthOf5000)->Unit(benchmark::kMillisecond);
BENCHMARK(WeekOf500Overlapping)->Unit(benchmark::kMillisecond);

}  // namespace
