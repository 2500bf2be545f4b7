// A hundred characters typed into the middle of a 1,000-page document in the window: the
// window's own layout step after each keystroke, with the layout kept and brought up to date
// (`typing`), the same with the texts kept shaped around the typed page after each keystroke
// as the window's frame does (`typing_kept`), and, as the window did before, laid out whole
// each time (`typing_whole`).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app.h"
#include "app/draw.h"
#include "app/window.h"
#include "document.h"
#include "penmoro/editor/typing.h"
#include "penmoro/layout/shapes.h"

namespace {

constexpr int PAGES = 1000;
constexpr int CHARACTERS = 100;

app::App window() {
  app::Services s;
  s.settings_file = std::filesystem::temp_directory_path() / "penmoro-window-bench.json";
  app::App a = app::App::make(app::Launch{app::Launch::Blank{}}, penmoro::settings::Settings::defaults(), std::move(s));
  int sections = PAGES;
  for (;;) {
    a.editor.doc = bench_penmoro::report(sections);
    a.layout_cache.stale = true;
    app::ensure_layout(a, 1);
    if (a.layout_cache.layout->page_count >= PAGES) break;
    sections += PAGES / 20;
  }
  return a;
}

void type_into_middle(benchmark::State& state, bool whole, bool keep = false) {
  app::App a = window();
  const std::size_t middle = a.editor.doc.body.size() / 2;
  const std::uint64_t page = a.layout_cache.layout->boxes[middle].pieces.front().page;
  for (auto _ : state) {
    penmoro::editor::settle(a.editor, {middle, 0});
    for (int i = 0; i < CHARACTERS; ++i) {
      penmoro::editor::type_text(a.editor, "x");
      a.layout_cache.stale = whole;
      app::ensure_layout(a, 1);
      // What the frame after the keystroke adds: shaped text kept around the painted pages.
      if (keep) penmoro::layout::keep_near(*a.layout_cache.layout, app::text_kit().context, page, page + 1);
    }
    benchmark::DoNotOptimize(a.layout_cache.layout->page_count);
  }
  state.counters["pages"] = static_cast<double>(a.layout_cache.layout->page_count);
  state.counters["ms_per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * CHARACTERS / 1000.0,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_typing(benchmark::State& state) { type_into_middle(state, false); }
void BM_typing_whole(benchmark::State& state) { type_into_middle(state, true); }
void BM_typing_kept(benchmark::State& state) { type_into_middle(state, false, true); }

BENCHMARK(BM_typing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_typing_kept)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_typing_whole)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The window program's own allocator settings, not the engine's.
BENCHMARK_MAIN();
