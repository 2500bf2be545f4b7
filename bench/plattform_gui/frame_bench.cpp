// CPU time of building one frame's draw lists for a 1360x860 window with 2,000 shapes and
// 500 text runs (no GL: draw-list building only); and of the kit's bookkeeping for a wheel step
// over a mail list beside panes that stay as they are (the frames' scenes and what changed).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "damage.h"
#include "mail_rows.h"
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

// A mail program's window in windows of its own: the folders, a top bar, the list of
// conversations scrolled by `scroll`, the open message. Rows of 80 points, 1360x860.
const ImDrawData& mail_frame(float scroll) {
  constexpr float W = 1360, H = 860, FOLDERS = 220, LIST = 660, TOP = 50;
  ImGui::NewFrame();
  auto pane = [](const char* name, ImVec2 at, ImVec2 size) {
    ImGui::SetNextWindowPos(at);
    ImGui::SetNextWindowSize(size);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs);
    return Painter(ImGui::GetWindowDrawList());
  };
  Painter folders = pane("folders", {0, 0}, {FOLDERS, H});
  for (int i = 0; i < 20; ++i) folders.text({24, 80.0f + 30 * static_cast<float>(i)}, Color::rgb(40, 40, 60), "Ordner " + std::to_string(i));
  ImGui::End();
  Painter bar = pane("bar", {FOLDERS, 0}, {LIST - FOLDERS, TOP});
  bar.rect_filled(Rect::from_size({FOLDERS + 12, 10}, {LIST - FOLDERS - 24, 28}), Color::rgb(255, 255, 255), 7);
  bar.text({FOLDERS + 24, 16}, Color::rgb(130, 130, 140), "Suchen");
  ImGui::End();
  pane("list", {FOLDERS, TOP}, {LIST - FOLDERS, H - TOP});
  bench_mail::draw_rows(ImGui::GetWindowDrawList(), FOLDERS, LIST, TOP, H, 80, scroll, 400);
  ImGui::End();
  Painter message = pane("message", {LIST, 0}, {W - LIST, H});
  message.rect_filled(Rect::from_size({LIST + 10, 10}, {W - LIST - 20, H - 20}), Color::rgb(255, 255, 255), 10);
  for (int i = 0; 90.0f + 18 * static_cast<float>(i) < H - 20; ++i)
    message.text({LIST + 30, 90.0f + 18 * static_cast<float>(i)}, Color::rgb(40, 40, 50),
                 "Sehr geehrte Frau Brandt, anbei wie besprochen die Unterlagen zum Vorgang, Zeile " + std::to_string(i));
  ImGui::End();
  ImGui::Render();
  return *ImGui::GetDrawData();
}

// A wheel step's frames as the window builds them: the one with the step (its lists' bytes,
// its scene, what changed since the kept one) and the one after input (its bytes only).
void BM_SceneAndDamageOfAWheelStep(benchmark::State& state) {
  constexpr int W = 1360, H = 860;
  constexpr float STEP = 70;
  const testsupport::HeadlessImGui h({.display = {W, H}, .large_meshes = true});
  Scene kept, next;
  std::vector<ListBytes> bytes;
  float scroll = 0;
  list_bytes_of(mail_frame(scroll), bytes);
  scene_of(*ImGui::GetDrawData(), W, H, kept, nullptr, &bytes);
  int steps = 0;
  size_t redrawn = 0;
  for (auto _ : state) {
    const float dy = (steps++ / 100) % 2 == 0 ? STEP : -STEP;
    scroll += dy;
    // The program's drawing is not the kit's bookkeeping.
    state.PauseTiming();
    const ImDrawData& data = mail_frame(scroll);
    state.ResumeTiming();
    list_bytes_of(data, bytes);
    scene_of(data, W, H, next, &kept, &bytes);
    const std::optional<Damage> d = damage_of(kept, next, W, H, {{static_cast<int>(-dy), {220, 50, 660, H}}});
    redrawn += d ? d->redraw.size() : 0;
    std::swap(kept, next);
    state.PauseTiming();
    const ImDrawData& settled = mail_frame(scroll);
    state.ResumeTiming();
    list_bytes_of(settled, bytes);
  }
  benchmark::DoNotOptimize(redrawn);
}
BENCHMARK(BM_SceneAndDamageOfAWheelStep)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
