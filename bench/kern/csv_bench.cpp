// Reading a 100 MB CSV file the way opening a document does (decode, cut, typed entry),
// and writing a large sheet back. The text is generated: numbers, decimals, dates, plain
// and quoted texts, as in a typical export.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"

namespace {

// About `bytes` of comma-separated English data, 11 columns per row (fewer rows than a
// sheet holds, so that every program reads all of it).
std::string make_csv(std::size_t bytes) {
  std::string s;
  s.reserve(bytes + 256);
  s += "id,name,amount,price,date,city,comment,count,ratio,flag,street\r\n";
  for (std::uint64_t i = 1; s.size() < bytes; ++i) {
    s += std::to_string(i);
    s += ",Customer ";
    s += std::to_string(i % 9973);
    s += ',';
    s += std::to_string((i * 7919) % 100000);
    s += ',';
    s += std::to_string((i * 31) % 1000);
    s += '.';
    s += std::to_string(10 + i % 90);
    s += ",2021-";
    s += std::to_string(1 + i % 12);
    s += '-';
    s += std::to_string(1 + i % 28);
    s += i % 3 == 0 ? ",\"Berlin, Mitte\"" : ",Hamburg";
    s += i % 5 == 0 ? ",\"said \"\"yes\"\"\"" : ",";
    s += ',';
    s += std::to_string(i % 17);
    s += ",0.";
    s += std::to_string(i % 1000);
    s += i % 2 ? ",TRUE" : ",FALSE";
    s += ",Hauptstrasse ";
    s += std::to_string(i % 211);
    s += " Hinterhaus links\r\n";
  }
  return s;
}

const std::string& big() {
  static const std::string text = [] {
    std::string t = make_csv(std::size_t{100} << 20);
    // Kept for comparing with other programs' import of the very same file.
    if (const char* out = std::getenv("CSV_BENCH_FILE")) std::ofstream(out, std::ios::binary) << t;
    return t;
  }();
  return text;
}

void BM_CsvRead100MB(benchmark::State& state) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  const std::string& bytes = big();
  for (auto _ : state) {
    auto wb = cellaro::kern::csv::load(bytes, "Data", 2024);
    benchmark::DoNotOptimize(wb);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CsvRead100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CsvFields10MB(benchmark::State& state) {
  static const std::string text = make_csv(std::size_t{10} << 20);
  for (auto _ : state) benchmark::DoNotOptimize(cellaro::kern::csv::fields(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CsvFields10MB)->Unit(benchmark::kMillisecond);

void BM_CsvWrite10MB(benchmark::State& state) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  static const cellaro::kern::Workbook wb = cellaro::kern::csv::read(make_csv(std::size_t{10} << 20), "S", 2024);
  const cellaro::kern::Calc calc;
  std::size_t out = 0;
  for (auto _ : state) {
    std::string bytes = cellaro::kern::csv::write(wb, calc, 0);
    out = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out));
}
BENCHMARK(BM_CsvWrite10MB)->Unit(benchmark::kMillisecond);

}  // namespace
