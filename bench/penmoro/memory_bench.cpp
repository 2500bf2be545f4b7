// What a document holds once read, per element: bytes per empty paragraph and per empty
// table cell of a Word document, and per cell of a sheet read from CSV, at 1,000, 100,000
// and 1,000,000 of them. Measured as the growth of the heap while the document lives; a
// document that the reading budget refuses says so instead.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "penmoro/doc/docx.h"
#include "cellaro/kern/csv.h"
#include "plattform/zip/archive.h"

namespace {

std::size_t heap() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

std::string docx_of(const std::string& body) {
  auto zip = plattform::zip::Writer::create();
  (void)zip->add("word/document.xml",
                 "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
                     "</w:body></w:document>");
  return zip->finish().value_or("");
}

template <class Read>
void measure(benchmark::State& state, const char* counter, Read read) {
  const auto n = static_cast<double>(state.range(0));
  double per = 0;
  for (auto _ : state) {
    const std::size_t before = heap();
    auto held = read();
    const std::size_t after = heap();
    if (!held) {
      state.SkipWithError(held.error().message.c_str());
      return;
    }
    per = (static_cast<double>(after) - static_cast<double>(before)) / n;
    benchmark::DoNotOptimize(held);
  }
  state.counters[counter] = per;
}

void EmptyParagraphs(benchmark::State& state) {
  std::string body;
  for (std::int64_t i = 0; i < state.range(0); ++i) body += "<w:p/>";
  const std::string bytes = docx_of(body);
  measure(state, "bytes_per_paragraph", [&] { return penmoro::doc::docx::read(bytes); });
}

void EmptyTableCells(benchmark::State& state) {
  std::string row = "<w:tr>";
  for (int c = 0; c < 10; ++c) row += "<w:tc><w:p/></w:tc>";
  row += "</w:tr>";
  std::string body = "<w:tbl>";
  for (std::int64_t r = 0; r < state.range(0) / 10; ++r) body += row;
  body += "</w:tbl>";
  const std::string bytes = docx_of(body);
  measure(state, "bytes_per_cell", [&] { return penmoro::doc::docx::read(bytes); });
}

void SheetCells(benchmark::State& state) {
  std::string text;
  for (std::int64_t r = 0; r < state.range(0) / 10; ++r) text += "1,2,3,4,5,6,7,8,9,10\n";
  measure(state, "bytes_per_cell", [&] { return cellaro::kern::csv::load(text, "Sheet1", 2024); });
}

}  // namespace

BENCHMARK(EmptyParagraphs)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyTableCells)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SheetCells)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
