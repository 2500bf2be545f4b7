// A wheel step over a mail list in a real window drawn by the processor (hidden, needs a
// display: run under xvfb-run -s "-screen 0 1920x1200x24"): from the step to the pixels handed
// to the X server, at 1280x800 and 1920x1200. The window is laid out as a mail program's: folders,
// the list of conversations (rows of 80 points with an avatar, two lines of text and a preview,
// the row under the pointer lit) and the open message beside it. A 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <imgui/imgui.h>

#include "plattform/gui/loop.h"
#include "mail_rows.h"
#include "plattform/gui/painter.h"

using namespace plattform::gui;

namespace {

constexpr float ROW = 80, STEP = 70;  // a row, and what one wheel step scrolls

struct MailApp : App {
  float width = 1280, height = 800;
  float scroll = 0;
  float pointer_y = 300;
  bool panes = false;  // the folders and the open message in windows of their own, as a toolkit program's

  // A window of its own, without a frame, over `r`: its draw list.
  static ImDrawList* pane(const char* name, const Rect& r) {
    ImGui::SetNextWindowPos({r.min.x, r.min.y});
    ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y});
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                    ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    return ImGui::GetWindowDrawList();
  }

  void draw(Context&) override {
    Painter p(ImGui::GetBackgroundDrawList());
    const float folders = 220, list_right = folders + 440;
    p.rect_filled(Rect::from_size({0, 0}, {width, height}), Color::rgb(250, 250, 252));
    if (panes) {
      Painter f(pane("folders", Rect::from_size({0, 0}, {folders, height})));
      f.rect_filled(Rect::from_size({0, 0}, {folders, height}), Color::rgb(236, 238, 243));
      for (int i = 0; i < 14; ++i)
        f.text({24, 80.0f + 30 * static_cast<float>(i)}, Color::rgb(40, 40, 60), "Ordner " + std::to_string(i));
      ImGui::End();
    } else {
      p.rect_filled(Rect::from_size({0, 0}, {folders, height}), Color::rgb(236, 238, 243));
      for (int i = 0; i < 14; ++i)
        p.text({24, 80.0f + 30 * static_cast<float>(i)}, Color::rgb(40, 40, 60), "Ordner " + std::to_string(i));
    }
    p.rect_filled(Rect::from_size({folders + 12, 10}, {list_right - folders - 24, 28}), Color::rgb(255, 255, 255), 7);
    p.text({folders + 24, 16}, Color::rgb(130, 130, 140), "Suchen");

    // The list, clipped below its filter row.
    const float top = 50;
    bench_mail::draw_rows(ImGui::GetBackgroundDrawList(), folders, list_right, top, height, ROW, scroll, pointer_y);
    const float grab = top + scroll * 0.01f;
    p.rect_filled(Rect::from_size({list_right - 10, grab}, {6, 80}), Color::rgb(180, 180, 190), 3);

    // The open message.
    Painter m(panes ? pane("message", Rect::from_size({list_right, 0}, {width - list_right, height})) : ImGui::GetBackgroundDrawList());
    m.text({list_right + 30, 30}, Color::rgb(20, 20, 30), "Angebot Dachsanierung Ahornweg");
    for (int i = 0; 90.0f + 22 * static_cast<float>(i) < height - 20; ++i)
      m.text({list_right + 30, 90.0f + 22 * static_cast<float>(i)}, Color::rgb(40, 40, 50),
             "Sehr geehrte Frau Brandt, anbei wie besprochen die Unterlagen zum Vorgang, Zeile " + std::to_string(i));
    if (panes) ImGui::End();
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

void wheel_steps(benchmark::State& state, bool panes) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display (xvfb-run)");
    return;
  }
  const float w = static_cast<float>(state.range(0)), h = static_cast<float>(state.range(1));
  MailApp* app = nullptr;
  WindowOptions o;
  o.visible = false;
  o.title = "Post";
  o.inner_size = {w, h};
  LoopOptions options;
  options.vsync = false;
  options.render_path = RenderPath::software;
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<MailApp>();
    app = a.get();
    app->width = w;
    app->height = h;
    app->panes = panes;
    return a;
  }, options);
  if (!loop) {
    state.SkipWithError(loop.error().message.c_str());
    return;
  }
  for (int i = 0; i < 20 && !(*loop)->idle(); ++i) (*loop)->step(0);
  int steps = 0;
  for (auto _ : state) {
    // Down a hundred steps, then back up.
    app->scroll += (steps++ / 100) % 2 == 0 ? STEP : -STEP;
    (*loop)->context().request_repaint();
    for (int i = 0; i < 10 && !(*loop)->idle(); ++i) (*loop)->step(0);
  }
  state.counters["frame_60hz_ms"] = 1000.0 / 60;
}

void BM_WheelStep(benchmark::State& state) { wheel_steps(state, false); }
BENCHMARK(BM_WheelStep)->Args({1280, 800})->Args({1920, 1200})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same beside panes of their own draw lists that stay as they are while the list scrolls.
void BM_WheelStepBesidePanes(benchmark::State& state) { wheel_steps(state, true); }
BENCHMARK(BM_WheelStepBesidePanes)->Args({1280, 800})->Args({1920, 1200})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
