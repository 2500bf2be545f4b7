// CPU time of one frame in a real window (hidden, needs a display: run under xvfb-run) whose
// only change is a blinking caret, against a frame that changes the whole window. The window
// shows 2,000 shapes and 500 text runs at 1360x860, drawn with OpenGL and by the processor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <imgui/imgui.h>

#include "plattform/gui/loop.h"
#include "plattform/gui/painter.h"

using namespace plattform::gui;

namespace {

struct BusyApp : App {
  bool caret = false;
  bool tinted = false;

  void draw(Context&) override {
    Painter p(ImGui::GetBackgroundDrawList());
    if (tinted) p.rect_filled(Rect::from_size({0, 0}, {1360, 860}), Color::rgb(250, 248, 240));
    for (int i = 0; i < 2000; ++i) {
      const float x = static_cast<float>((i * 37) % 1300), y = static_cast<float>((i * 53) % 820);
      const Color c = Color::unmultiplied(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), 200, 230);
      switch (i % 4) {
        case 0: p.rect_filled(Rect::from_size({x, y}, {40, 24}), c, 4); break;
        case 1: p.rect_stroke(Rect::from_size({x, y}, {40, 24}), c, 0, 1.5f); break;
        case 2: p.circle_filled({x + 12, y + 12}, 10, c); break;
        case 3: p.line({x, y}, {x + 40, y + 20}, c, 2); break;
      }
    }
    const std::string label = "Umsatz 2026 – Zelle ";
    for (int i = 0; i < 500; ++i) {
      const float x = static_cast<float>((i * 97) % 1250), y = static_cast<float>((i * 29) % 840);
      p.text({x, y}, Color::rgb(20, 20, 20), label + std::to_string(i));
    }
    if (caret) p.line({640, 400}, {640, 418}, Color::rgb(0, 0, 0), 1.5f);
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

// Runs one frame after each change `step` makes; skipped without a display.
void frames(benchmark::State& state, void (*step)(BusyApp&), RenderPath path) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display (xvfb-run)");
    return;
  }
  BusyApp* app = nullptr;
  WindowOptions o;
  o.visible = false;
  o.title = "Blinken";
  o.inner_size = {1360, 860};
  LoopOptions options;
  options.vsync = false;
  options.render_path = path;
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<BusyApp>();
    app = a.get();
    return a;
  }, options);
  if (!loop) {
    state.SkipWithError(loop.error().message.c_str());
    return;
  }
  for (int i = 0; i < 20 && !(*loop)->idle(); ++i) (*loop)->step(0);
  for (auto _ : state) {
    step(*app);
    (*loop)->context().request_repaint();
    for (int i = 0; i < 10 && !(*loop)->idle(); ++i) (*loop)->step(0);
  }
}

void BM_BlinkFrame(benchmark::State& state, RenderPath path) {
  frames(state, [](BusyApp& a) { a.caret = !a.caret; }, path);
}
BENCHMARK_CAPTURE(BM_BlinkFrame, gl, RenderPath::opengl)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_BlinkFrame, software, RenderPath::software)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_WholeFrame(benchmark::State& state, RenderPath path) {
  frames(state, [](BusyApp& a) {
    a.caret = !a.caret;
    a.tinted = !a.tinted;
  }, path);
}
BENCHMARK_CAPTURE(BM_WholeFrame, gl, RenderPath::opengl)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeFrame, software, RenderPath::software)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
