// CPU time of building one frame's draw lists for a 1360x860 window with 2,000 shapes and
// 500 text runs (no GL: draw-list building only).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <imgui/imgui.h>

#include "testsupport/imgui.h"
#include "plattform/gui/painter.h"

using namespace plattform::gui;

namespace {


void frame(int shapes, int texts) {
  ImGui::NewFrame();
  Painter p(ImGui::GetBackgroundDrawList());
  for (int i = 0; i < shapes; ++i) {
    float x = static_cast<float>((i * 37) % 1300), y = static_cast<float>((i * 53) % 820);
    Color c = Color::unmultiplied(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), 200, 230);
    switch (i % 4) {
      case 0: p.rect_filled(Rect::from_size({x, y}, {40, 24}), c, 4); break;
      case 1: p.rect_stroke(Rect::from_size({x, y}, {40, 24}), c, 0, 1.5f); break;
      case 2: p.circle_filled({x + 12, y + 12}, 10, c); break;
      case 3: p.line({x, y}, {x + 40, y + 20}, c, 2); break;
    }
  }
  std::string label = "Umsatz 2026 – Zelle ";
  for (int i = 0; i < texts; ++i) {
    float x = static_cast<float>((i * 97) % 1250), y = static_cast<float>((i * 29) % 840);
    p.text({x, y}, Color::rgb(20, 20, 20), label + std::to_string(i));
  }
  ImGui::Render();
  benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
}

void BM_Frame2000Shapes500Texts(benchmark::State& state) {
  const testsupport::HeadlessImGui h({.display = {1360, 860}, .large_meshes = true});
  for (auto _ : state) frame(2000, 500);
}
BENCHMARK(BM_Frame2000Shapes500Texts)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_TessellateStarAndDashes(benchmark::State& state) {
  Path star;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 40.0f : 100.0f;
    float a = static_cast<float>(-M_PI / 2 + i * M_PI / 5);
    Vec2 pt{200 + r * std::cos(a), 200 + r * std::sin(a)};
    i == 0 ? star.move_to(pt) : star.line_to(pt);
  }
  star.close();
  Polyline outline{{{10, 10}, {500, 10}, {500, 300}, {10, 300}}, true};
  Stroke dashed{2, LineCap::round, LineJoin::round, 4, {12, 6}, 0};
  for (auto _ : state) {
    auto t = tessellate(star.flatten(0.2f));
    auto d = stroke_triangles(outline, dashed);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_TessellateStarAndDashes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
