// The software rasteriser drawing a scrolled mail list's damage over its kept picture, headless:
// 1440x900, the list's rows (an avatar, three lines of text, a rule, the row under the pointer
// lit) beside an open message, and as a wheel step leaves them to draw again, the rows that
// were and are under the pointer and the rows come into view at the bottom, in bands of eight
// rows whose columns follow what the band holds. Drawn as given and joined into boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "mail_rows.h"
#include "plattform/gui/painter.h"
#include "soft_atlas.h"
#include "soft_raster.h"
#include "testsupport/imgui.h"

using namespace plattform::gui;

namespace list_damage {

constexpr int W = 1440, H = 900;
constexpr float FOLDERS = 220, LIST_RIGHT = 620, TOP = 50, ROW = 84;

const ImDrawData& mail_frame(float scroll, float pointer_y) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {W, H};
  io.DisplayFramebufferScale = {1, 1};
  io.DeltaTime = 1 / 60.0f;
  ImGui::NewFrame();
  ImDrawList* l = ImGui::GetBackgroundDrawList();
  Painter p(l);
  p.rect_filled(Rect::from_size({0, 0}, {W, H}), Color::rgb(250, 250, 252));
  p.rect_filled(Rect::from_size({0, 0}, {FOLDERS, H}), Color::rgb(236, 238, 243));
  for (int i = 0; i < 20; ++i) p.text({24, 80.0f + 30 * static_cast<float>(i)}, Color::rgb(40, 40, 60), "Ordner " + std::to_string(i));
  bench_mail::draw_rows(l, FOLDERS, LIST_RIGHT, TOP, H, ROW, scroll, pointer_y);
  for (int i = 0; 90.0f + 22 * static_cast<float>(i) < H - 20; ++i)
    p.text({LIST_RIGHT + 30, 90.0f + 22 * static_cast<float>(i)}, Color::rgb(40, 40, 50),
           "Sehr geehrte Frau Brandt, anbei wie besprochen die Unterlagen zum Vorgang, Zeile " + std::to_string(i));
  ImGui::Render();
  return *ImGui::GetDrawData();
}

// The rows `y0` to `y1` in bands of eight, each as wide as the list's vertices inside it.
void bands_of(const ImDrawData& data, int y0, int y1, std::vector<PixelRect>& out) {
  for (int y = y0; y < y1; y += 8) {
    const int b1 = std::min(y1, y + 8);
    float lo = LIST_RIGHT, hi = FOLDERS;
    const ImDrawList* l = data.CmdLists[0];
    for (const ImDrawVert& v : l->VtxBuffer)
      if (v.pos.x >= FOLDERS && v.pos.x <= LIST_RIGHT && v.pos.y >= static_cast<float>(y) && v.pos.y < static_cast<float>(b1)) {
        lo = std::min(lo, v.pos.x);
        hi = std::max(hi, v.pos.x);
      }
    if (lo < hi) out.push_back({static_cast<int>(lo) - 1, y, static_cast<int>(hi) + 2, b1});
  }
}

void BM_ScrolledListDamage(benchmark::State& state) {
  const testsupport::HeadlessImGui imgui({.display = {W, H}, .large_meshes = true});
  use_soft_font_atlas();
  const float pointer = 400, scroll = 3 * ROW + 70;
  const ImDrawData& data = mail_frame(scroll, pointer);
  std::vector<PixelRect> rects;
  // The row under the pointer and the one that was, and the rows come into view.
  const int row = static_cast<int>(TOP + std::floor((pointer - TOP + scroll) / ROW) * ROW - scroll);
  bands_of(data, std::max(static_cast<int>(TOP), row - static_cast<int>(ROW)), row + static_cast<int>(ROW), rects);
  bands_of(data, H - 84, H, rects);
  SoftRenderer soft;
  soft.init(4);
  soft.join_rectangles(state.range(0) != 0);
  soft.render(data, W, H, Color::rgb(255, 255, 255));
  long drawn = 0;
  size_t drawn_rects = 0;
  for (auto _ : state) {
    drawn_rects = soft.render(data, W, H, Color::rgb(255, 255, 255), std::optional<Damage>(Damage{rects, {}})).size();
    drawn = soft.last_work().drawn;
  }
  state.counters["rects"] = static_cast<double>(rects.size());
  state.counters["drawn_rects"] = static_cast<double>(drawn_rects);
  state.counters["drawn_px"] = static_cast<double>(drawn);
  soft_textures_clear();
}
BENCHMARK(BM_ScrolledListDamage)->ArgName("joined")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace list_damage
