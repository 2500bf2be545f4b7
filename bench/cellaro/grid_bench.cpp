// Frame time of the sheet grid: a styled sheet of 1,000,000 cells (20,000 rows × 50
// columns) scrolled to its middle; CPU time to build the frame's draw lists, standing and
// while scrolling through it.
#include <benchmark/benchmark.h>
#include <imgui/imgui.h>

#include <string>

#include "app/app.h"
#include "grid/grid.h"

namespace {

constexpr std::uint32_t ROWS = 20'000;
constexpr std::uint32_t COLS = 50;

cellaro::kern::Workbook styled_sheet(bool rules) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  pmap::Map<cellaro::kern::Pos, cellaro::kern::Cell>::Builder b;
  for (std::uint32_t r = 0; r < ROWS; ++r) {
    for (std::uint32_t c = 0; c < COLS; ++c) {
      cellaro::kern::Cell cell;
      if (c % 7 == 0) cell.input = cellaro::kern::Input{cellaro::kern::Value::text("Artikel " + std::to_string(r))};
      else cell.input = cellaro::kern::Input{cellaro::kern::Value::number(r * 1.25 + c)};
      cellaro::kern::Style st;
      if (c % 3 == 1) st.format = cellaro::kern::Text("#,##0.00");
      if (r % 2 == 0) st.fill = cellaro::kern::Rgb{240, 246, 255};
      if (c % 5 == 0) st.bold = true;
      if (r % 10 == 0) st.borders.bottom = {0, {80, 80, 80}};
      cell.style = st;
      b.push(cellaro::kern::Pos{r, c}, std::move(cell));
    }
  }
  s.cells = std::move(b).finish();
  s.frozen_rows = 1;
  s.frozen_cols = 1;
  s.merges.push_back({ROWS / 2 + 3, 2, ROWS / 2 + 4, 4});
  s.notes.set({ROWS / 2 + 5, 3}, cellaro::kern::Text("Notiz"));
  if (rules) {
    s.rules.push_back({cellaro::kern::rule::ColorScale{{248, 105, 107}, cellaro::kern::Rgb{255, 235, 132}, {99, 190, 123}},
                       {0, 2, ROWS - 1, 2}});
    s.rules.push_back({cellaro::kern::rule::DataBar{{99, 142, 198}}, {0, 3, ROWS - 1, 3}});
  }
  return wb;
}

struct Frame {
  plattform::gui::Context ctx{[] {}};
  app::App app;
  ImGuiContext* im = nullptr;

  explicit Frame(bool rules) : app(app::App::with_ctx(ctx, cellaro::doc::Doc::new_(styled_sheet(rules)))) {
    app.view = app::View::Grid;
    app.doc.sel = {{ROWS / 2 + 2, 3}, {ROWS / 2 + 6, 5}};
    app.grid.scroll[0] = {0, 22.0f * (ROWS / 2)};
    im = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // tests and benchmarks leave no settings file behind
    io.Fonts->AddFontDefault();
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    io.DisplaySize = {1240, 780};
    io.DeltaTime = 1.0f / 60;
  }
  ~Frame() { ImGui::DestroyContext(im); }

  void run() {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({964, 560});
    ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration);
    app::grid_frame(app, ctx, {{0, 0}, {964, 560}});
    ImGui::End();
    ImGui::Render();
  }
};

void frame(benchmark::State& state, bool rules, bool scrolling = false) {
  Frame f(rules);
  float y = 22.0f * (ROWS / 2);
  for (auto _ : state) {
    if (scrolling) f.app.grid.scroll[0].y = y += 7;  // a new part of the sheet every frame
    f.run();
  }
  ImDrawData* d = ImGui::GetDrawData();
  state.counters["vertices"] = d ? d->TotalVtxCount : 0;
}

void BM_GridFrameStyledMillion(benchmark::State& state) { frame(state, false); }
void BM_GridFrameStyledMillionWithRules(benchmark::State& state) { frame(state, true); }
void BM_GridFrameStyledMillionScrolling(benchmark::State& state) { frame(state, true, true); }

BENCHMARK(BM_GridFrameStyledMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFrameStyledMillionWithRules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFrameStyledMillionScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
