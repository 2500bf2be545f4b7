// The engine's side of bench/peers/ratios. Builds the workbooks that both the engine and
// the peer programs open, and times one engine step on such a file in-process, so process
// start-up and the untimed preparation stay out of the figure:
//   bench_peers make sums|kind-KIND-N|vlookup|xlookup|match|grid|empty OUT.xlsx
//                                        (KIND sum, sumifs or countif, N formulas of it)
//   bench_peers csv IN.xlsx OUT.csv      (untimed: the CSV the writing case starts from)
//   bench_peers recalc IN.xlsx           (times the first full recalculation, then the best
//                                         of three more in the same process)
//   bench_peers read IN.xlsx OUT.csv     (times reading, recalculating, writing CSV)
//   bench_peers write IN.csv OUT.xlsx    (times reading the CSV, recalculating, writing XLSX)
// The timed commands print one line: "seconds TOTAL" and the parts as name=seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"
#include "plattform/files.h"
#include "plattform/memory.h"
#include "../grid_workbook.h"

namespace {

using namespace cellaro::kern;
using Clk = std::chrono::steady_clock;

constexpr Clock kClock{45000, 1};

double since(Clk::time_point t0) { return std::chrono::duration<double>(Clk::now() - t0).count(); }

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "bench_peers: %s\n", what.c_str());
  std::exit(1);
}

std::string slurp(const char* path) {
  auto bytes = plattform::read_file(path);
  if (!bytes) fail(fmt::format("{}: {}", path, bytes.error().message));
  return std::move(*bytes);
}

void spill(const char* path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail(fmt::format("{}: cannot write", path));
}

Formula formula(const std::string& text) {
  auto f = Formula::parse(text, Notation::english());
  if (!f) fail("bad formula " + text);
  return *f;
}

const char* const kCategories[] = {"apple", "Banana", "cherry", "date", "elder"};

// A1:C1000000: numbers, five category texts, small numbers; the formulas go in E.
Workbook columns(const std::vector<std::string>& fs) {
  Workbook wb;
  wb.sheets.emplace_back(Text("Sheet1"));
  Sheet& s = wb.sheets[0];
  for (std::uint32_t r = 0; r < 1'000'000; ++r) {
    s.set_input(r, 0, Value::number((r * 7919) % 1000));
    s.set_input(r, 1, Value::text(Text(kCategories[r % 5])));
    s.set_input(r, 2, Value::number(r % 13));
  }
  for (std::uint32_t i = 0; i < fs.size(); ++i) s.set_input(i, 4, formula(fs[i]));
  return wb;
}

// 36 whole-column formulas, each with other criteria so none repeats another's work.
Workbook sums() {
  std::vector<std::string> fs = {"=SUM(A:A)", "=SUM(C:C)", "=SUM(A:A,C:C)", "=SUM(A:C)"};
  for (int k = 0; k < 12; ++k) fs.push_back(fmt::format("=SUMIFS(A:A,B:B,\"{}*\",C:C,\">{}\")", "bcde"[k % 4], k));
  for (int k = 0; k < 10; ++k) fs.push_back(fmt::format("=COUNTIF(A:A,\">{}\")", k * 100));
  for (const char* c : kCategories) fs.push_back(fmt::format("=COUNTIF(B:B,\"{}\")", c));
  for (const char* c : kCategories) fs.push_back(fmt::format("=COUNTIF(B:B,\"<>{}\")", c));
  return columns(fs);
}

// n formulas of one kind of case 1 over the same columns, each with its own text (its own
// criterion or added number) so that no program can hand one formula's result to another:
// so many that the peer's recalculation takes seconds and stands out of its loading.
//   sum:     =SUM(A:A)+k and =SUM(C:C)+k
//   sumifs:  =SUMIFS(A:A,B:B,"b*",C:C,">x") with a letter of b..e and a threshold x per k
//   countif: =COUNTIF(A:A,">x") with a threshold per k, and =COUNTIF(B:B,"cherry")+k
Workbook one_kind(std::string_view kind, int n) {
  std::vector<std::string> fs;
  for (int k = 0; k < n; ++k) {
    if (kind == "sum") {
      fs.push_back(fmt::format("=SUM({0}:{0})+{1}", k % 2 ? 'C' : 'A', k));
    } else if (kind == "sumifs") {
      fs.push_back(fmt::format("=SUMIFS(A:A,B:B,\"{}*\",C:C,\">{}\")", "bcde"[k % 4], (k % 1300) / 100.0));
    } else if (kind == "countif") {
      if (k % 2) fs.push_back(fmt::format("=COUNTIF(B:B,\"{}\")+{}", kCategories[k % 5], k));
      else fs.push_back(fmt::format("=COUNTIF(A:A,\">{}\")", (k * 37 % 10000) / 10.0));
    } else {
      fail(fmt::format("unknown formula kind {}", kind));
    }
  }
  return columns(fs);
}

// Data!A holds the keys 2, 4, 6 … of 100,000 rows, Data!B a text each; Q!A 10,000 keys
// spread over the table (every third one absent), Q!B the lookup of each.
Workbook lookups(std::string_view kind) {
  constexpr std::uint32_t kRows = 100'000;
  constexpr std::uint32_t kLookups = 10'000;
  std::string shape;
  if (kind == "vlookup") shape = "=VLOOKUP(A{0},Data!A1:B100000,2,FALSE)";
  else if (kind == "xlookup") shape = "=XLOOKUP(A{0},Data!A1:A100000,Data!B1:B100000)";
  else shape = "=MATCH(A{0},Data!A1:A100000,0)";
  Workbook wb;
  wb.sheets.emplace_back(Text("Q"));
  wb.sheets.emplace_back(Text("Data"));
  Sheet& data = wb.sheets[1];
  for (std::uint32_t r = 0; r < kRows; ++r) {
    data.set_input(r, 0, Value::number(2.0 * (r + 1)));
    data.set_input(r, 1, Value::text(Text("v" + std::to_string(r + 1))));
  }
  Sheet& q = wb.sheets[0];
  for (std::uint32_t i = 0; i < kLookups; ++i) {
    std::uint64_t key = (std::uint64_t{i} * 2 * kRows / kLookups) + (i % 3 == 0 ? 1 : 2);
    q.set_input(i, 0, Value::number(double(key)));
    q.set_input(i, 1, formula(fmt::format(fmt::runtime(shape), i + 1)));
  }
  return wb;
}

void make(std::string_view what, const char* out) {
  Workbook wb;
  if (what == "sums") wb = sums();
  else if (auto dash = what.rfind('-'); what.starts_with("kind-") && dash > 5)
    wb = one_kind(what.substr(5, dash - 5), std::atoi(std::string(what.substr(dash + 1)).c_str()));
  else if (what == "vlookup" || what == "xlookup" || what == "match") wb = lookups(what);
  else if (what == "grid") wb = bench::grid_workbook();
  else if (what == "empty") wb.sheets.emplace_back(Text("Sheet1"));
  else fail(fmt::format("unknown workbook {}", what));
  Calc calc = eval::recalc(wb, Calc{}, kClock);
  auto bytes = xlsx::write(wb, calc);
  if (!bytes) fail(bytes.error().message);
  spill(out, *bytes);
}

Workbook open_xlsx(const char* path) {
  auto wb = xlsx::read(slurp(path));
  if (!wb) fail(fmt::format("{}: {}", path, wb.error().message));
  return std::move(*wb);
}

}  // namespace

int main(int argc, char** argv) {
  plattform::start_with_huge_pages(argv);  // as the programs do
  plattform::keep_freed_memory();
  set_lang(Lang::En);
  std::string_view cmd = argc > 1 ? argv[1] : "";
  if (cmd == "make" && argc == 4) {
    make(argv[2], argv[3]);
  } else if (cmd == "csv" && argc == 4) {
    Workbook wb = open_xlsx(argv[2]);
    spill(argv[3], csv::write(wb, eval::recalc(wb, Calc{}, kClock), 0));
  } else if (cmd == "recalc" && argc == 3) {
    Workbook wb = open_xlsx(argv[2]);
    auto t0 = Clk::now();
    Calc calc = eval::recalc(wb, Calc{}, kClock);
    double t = since(t0);
    // Then full recalculations in the same process, as a document recalculates after its
    // first: every formula computed again, the column views of unchanged sheets kept.
    double again = 1e9;
    for (int i = 0; i < 3; ++i) {
      auto t1 = Clk::now();
      calc = eval::recalc(wb, calc, kClock);
      again = std::min(again, since(t1));
    }
    std::printf("seconds %.4f again=%.4f\n", t, again);
  } else if (cmd == "read" && argc == 4) {
    std::string bytes = slurp(argv[2]);
    auto t0 = Clk::now();
    auto wb = xlsx::read(bytes);
    if (!wb) fail(wb.error().message);
    double t_read = since(t0);
    auto t1 = Clk::now();
    Calc calc = eval::recalc(*wb, Calc{}, kClock);
    double t_recalc = since(t1);
    std::string out = csv::write(*wb, calc, 0);
    double t = since(t0);
    spill(argv[3], out);
    std::printf("seconds %.4f read=%.4f recalc=%.4f csv=%.4f\n", t, t_read, t_recalc, t - t_read - t_recalc);
  } else if (cmd == "write" && argc == 4) {
    std::string bytes = slurp(argv[2]);
    auto t0 = Clk::now();
    auto wb = csv::load(bytes, "Sheet1", 2026);
    if (!wb) fail(wb.error().message);
    double t_csv = since(t0);
    auto t2 = Clk::now();
    Calc calc = eval::recalc(*wb, Calc{}, kClock);
    double t_recalc = since(t2);
    auto t1 = Clk::now();
    auto out = xlsx::write(*wb, calc);
    if (!out) fail(out.error().message);
    double t_write = since(t1);
    double t = since(t0);
    spill(argv[3], *out);
    std::printf("seconds %.4f write=%.4f csv=%.4f recalc=%.4f\n", t, t_write, t_csv, t_recalc);
  } else {
    std::fprintf(stderr,
                 "usage: bench_peers make sums|kind-KIND-N|vlookup|xlookup|match|grid|empty OUT.xlsx\n"
                 "       bench_peers csv IN.xlsx OUT.csv | recalc IN.xlsx | read IN.xlsx OUT.csv"
                 " | write IN.csv OUT.xlsx\n");
    return 2;
  }
  return 0;
}
