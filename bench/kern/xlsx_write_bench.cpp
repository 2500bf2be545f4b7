// Saving a workbook of 100,000 rows × 20 columns (numbers, repeated texts, formulas, a few
// styles) as .xlsx. With XLSX_WRITE_BENCH_FILE set, the file is also written there, to time other
// programs on the same data.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/xlsx/write.h"
#include "../grid_workbook.h"

namespace cellaro::kern {
namespace {

constexpr std::uint32_t kWriteRows = bench::GRID_ROWS;
constexpr std::uint32_t kWriteCols = bench::GRID_COLS;

struct Data {
  Workbook wb;
  Calc calc;
};

const Data& data() {
  static const Data d = [] {
    Data out;
    out.wb = bench::grid_workbook();
    out.calc = eval::recalc(out.wb, Calc{}, Clock{45000, 1});
    return out;
  }();
  return d;
}

void BM_XlsxWrite(benchmark::State& state) {
  const Data& d = data();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = xlsx::write(d.wb, d.calc);
    if (!bytes) state.SkipWithError(bytes.error().message.c_str());
    size = bytes ? bytes->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(kWriteRows) * kWriteCols, benchmark::Counter::kIsIterationInvariantRate);
  if (const char* out = std::getenv("XLSX_WRITE_BENCH_FILE"))
    if (auto bytes = xlsx::write(d.wb, d.calc)) std::ofstream(out, std::ios::binary) << *bytes;
}
BENCHMARK(BM_XlsxWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

// 20,000 rows × 20 columns of numbers in `range(0)` distinct styles (fill colours), the
// style changing from cell to cell as in a formatted report: the cost a cell must not grow
// with the number of styles.
void BM_XlsxWriteManyStyles(benchmark::State& state) {
  constexpr std::uint32_t kRows = 20'000, kCols = 20;
  const auto styles = static_cast<std::uint32_t>(state.range(0));
  Workbook wb;
  wb.sheets.emplace_back(Text("Bericht"));
  Sheet& sh = wb.sheets[0];
  for (std::uint32_t r = 0; r < kRows; ++r)
    for (std::uint32_t c = 0; c < kCols; ++c) {
      std::uint32_t k = (r * 7 + c * 13) % styles;
      Style st;
      st.fill = Rgb{static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(k >> 8), 200};
      sh.set_input(r, c, Value::number(r + c * 0.5));
      sh.set_style(r, c, st);
    }
  const Calc calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
  for (auto _ : state) {
    auto bytes = xlsx::write(wb, calc);
    if (!bytes) state.SkipWithError(bytes.error().message.c_str());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(kRows) * kCols, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_XlsxWriteManyStyles)->Arg(10)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
// 200,000 rows × 20 columns of numbers and repeated texts, written in a child process so that
// "peak MB" is the resident memory the save adds at its most: near one block of rows and the
// file, not the whole sheet's text.
void BM_XlsxWriteLargePeak(benchmark::State& state) {
  constexpr std::uint32_t kRows = 200'000, kCols = 20;
  Workbook wb;
  wb.sheets.emplace_back(Text("Daten"));
  Sheet& sh = wb.sheets[0];
  std::vector<Text> words;
  for (int i = 0; i < 1000; ++i) words.emplace_back(fmt::format("Artikel {} – Lager {}", i, i % 17));
  for (std::uint32_t r = 0; r < kRows; ++r)
    for (std::uint32_t c = 0; c < kCols; ++c) {
      Cell cell;
      if (c < 14)
        cell.input = Value::number((r * 31 + c * 7) % 10007 * 0.25);
      else
        cell.input = Value::text(words[(r + c) % 1000]);
      sh.put(r, c, std::move(cell));
    }
  const Calc calc;
  auto resident = [] {
    unsigned long size = 0, pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%lu %lu", &size, &pages) != 2) pages = 0;
      std::fclose(f);
    }
    return static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE));
  };
  double peak_mb = 0;
  for (auto _ : state) {
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      const double start = resident();
      auto bytes = xlsx::write(wb, calc);
      rusage u{};
      ::getrusage(RUSAGE_SELF, &u);
      double mb = (static_cast<double>(u.ru_maxrss) * 1024 - start) / (1024.0 * 1024.0);
      if (!bytes) mb = -1;
      (void)!::write(pipe_fd[1], &mb, sizeof mb);
      ::_exit(0);
    }
    double mb = -1;
    (void)!::read(pipe_fd[0], &mb, sizeof mb);
    ::close(pipe_fd[0]);
    ::close(pipe_fd[1]);
    ::waitpid(pid, nullptr, 0);
    if (mb < 0) state.SkipWithError("write failed");
    peak_mb = std::max(peak_mb, mb);
  }
  state.counters["peak MB"] = peak_mb;
}
BENCHMARK(BM_XlsxWriteLargePeak)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace cellaro::kern
