// The icons of a mail window's frame painted into a draw list: the mail window paints some forty
// a frame (the bars' tools, the folders, the rows' marks), each stroked once per size and then
// placed where it shows, in every frame, the one of a wheel step and the one after it.
#include <benchmark/benchmark.h>

#include <imgui/imgui.h>

#include <cstddef>

#include "plattform/gui/painter.h"
#include "postiva/ui/icons.h"
#include "testsupport/imgui.h"

// Its own namespace: the other view benchmarks of this program are built in one unit with it.
namespace icons_view_bench {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;

// Forty icons of the set at the sizes the mail window draws them, in a frame of their own.
void BM_IconsFrame(benchmark::State& state) {
  const testsupport::HeadlessImGui h({.display = {1280, 800}, .default_font = true, .large_meshes = true});
  constexpr float SIZES[] = {16, 18, 20};
  for (auto _ : state) {
    ImGui::GetIO().DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    gui::Painter p(ImGui::GetBackgroundDrawList());
    for (std::size_t i = 0; i < 40; ++i) {
      const float size = SIZES[i % 3];
      const float x = 20 + static_cast<float>(i % 10) * 40, y = 30 + static_cast<float>(i / 10) * 37;
      ui::paint(static_cast<ui::Icon>(i % ui::ICON_COUNT), p, {{x, y}, {x + size, y + size}}, gui::Color::rgb(60, 60, 70));
    }
    ImGui::Render();
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}
BENCHMARK(BM_IconsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace icons_view_bench
