// Converting mail bodies to display documents: deeply nested markup (which must stay linear,
// however deep) and a long newsletter-like body.
#include <benchmark/benchmark.h>

#include <string>

#include "postiva/html/dom.h"

namespace html = postiva::html;

namespace {

std::string nested(std::size_t depth, std::string_view open) {
  std::string s;
  s.reserve(depth * open.size() + 16);
  for (std::size_t i = 0; i < depth; ++i) s += open;
  s += "bottom";
  return s;
}

void run(benchmark::State& state, const std::string& body) {
  for (auto _ : state) {
    html::Document d = html::dom::parse_html(body);
    benchmark::DoNotOptimize(d);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void DeepDivs(benchmark::State& state) {
  run(state, nested(static_cast<std::size_t>(state.range(0)), "<div>"));
}
BENCHMARK(DeepDivs)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity()->Unit(benchmark::kMillisecond);

// Tables inside cells: each level is a table, a row and a cell.
void DeepTables(benchmark::State& state) {
  run(state, nested(static_cast<std::size_t>(state.range(0)) / 3, "<table border=1><tr><td>"));
}
BENCHMARK(DeepTables)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity()->Unit(benchmark::kMillisecond);

// Unclosed formatting elements, as broken mail writers leave them.
void DeepBold(benchmark::State& state) {
  run(state, nested(static_cast<std::size_t>(state.range(0)), "<b><p>x"));
}
BENCHMARK(DeepBold)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity()->Unit(benchmark::kMillisecond);

void Newsletter(benchmark::State& state) {
  std::string body = "<html><body><table width=600>";
  for (int i = 0; i < state.range(0); ++i)
    body += "<tr><td style='padding:10px;font-size:14px;color:#333'><h2>Artikel</h2><p>Ein "
            "<b>kurzer</b> Text mit <a href='https://example.com/a?id=1'>Link</a> und "
            "<span style='background:#ffeeaa'>Markierung</span>.</p><img "
            "src='https://cdn.example.com/b.png' width=200 alt='Bild'></td></tr>";
  body += "</table></body></html>";
  run(state, body);
}
BENCHMARK(Newsletter)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
