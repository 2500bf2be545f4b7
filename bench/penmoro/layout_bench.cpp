// Whole-document layout: cold (every paragraph shaped and broken) at 300 pages; a keystroke
// laid out incrementally at 20, 100, 300 and 1,000 pages, and as a whole from the galley
// cache at 20 and 300; PDF export of 100 pages.
#include <benchmark/benchmark.h>

#include <map>

#include "document.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/pdf.h"

namespace {

struct Fonts {
  plattform::text::FontLibrary library;
  penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  penmoro::layout::FontContext context{library};
  Fonts() { set.install(library); }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

// Document lengths by target pages, tuned once so that the layout has at least that many.
const penmoro::doc::Doc& document(int pages) {
  static std::map<int, penmoro::doc::Doc> docs;
  auto it = docs.find(pages);
  if (it != docs.end()) return it->second;
  int sections = pages;
  penmoro::doc::Doc d = bench_penmoro::report(sections);
  while (penmoro::layout::layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1).page_count <
         static_cast<std::uint64_t>(pages)) {
    sections += std::max(1, pages / 20);
    d = bench_penmoro::report(sections);
  }
  return docs.emplace(pages, std::move(d)).first->second;
}

void cold(benchmark::State& state) {
  const penmoro::doc::Doc& d = document(static_cast<int>(state.range(0)));
  std::uint64_t pages = 0;
  for (auto _ : state) {
    penmoro::layout::GalleyCache cache;
    penmoro::layout::Layout l = penmoro::layout::layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1, &cache);
    pages = l.page_count;
    benchmark::DoNotOptimize(l);
  }
  state.counters["pages"] = static_cast<double>(pages);
}

// A keystroke: one character typed into a paragraph in the middle, then the layout brought up
// to date: the paragraph laid out again, those after moved where needed.
void keystroke(benchmark::State& state) {
  penmoro::doc::Doc d = document(static_cast<int>(state.range(0)));
  penmoro::layout::Layout l = penmoro::layout::layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
  const std::size_t para = d.body.size() / 2 + 1;
  int n = 0;
  for (auto _ : state) {
    d.insert(para, 10, (n++ % 2) ? "a" : "e", penmoro::doc::CharFormat{});
    penmoro::layout::relayout(l, fonts().context, fonts().set, d, para, 1, 1);
    benchmark::DoNotOptimize(l);
  }
  state.counters["pages"] = static_cast<double>(l.page_count);
}

// The same keystroke with the whole document laid out again from the galley cache.
void keystroke_full(benchmark::State& state) {
  penmoro::doc::Doc d = document(static_cast<int>(state.range(0)));
  penmoro::layout::GalleyCache cache;
  penmoro::layout::Layout l = penmoro::layout::layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1, &cache);
  const std::size_t para = d.body.size() / 2 + 1;
  int n = 0;
  for (auto _ : state) {
    d.insert(para, 10, (n++ % 2) ? "a" : "e", penmoro::doc::CharFormat{});
    l = penmoro::layout::layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1, &cache);
    benchmark::DoNotOptimize(l);
  }
  state.counters["pages"] = static_cast<double>(l.page_count);
}

// The whole export: layout at scale 1, drawing, font subsetting and the finished file.
void pdf_export(benchmark::State& state) {
  const penmoro::doc::Doc& d = document(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto pdf = penmoro::layout::export_pdf(fonts().context, fonts().set, d);
    if (!pdf) state.SkipWithError(pdf.error().message.c_str());
    bytes = pdf ? pdf->size() : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(cold)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(pdf_export)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(keystroke)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(keystroke_full)->Arg(20)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
