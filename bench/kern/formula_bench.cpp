// Parsing speed of typical formulas: references, ranges, nested calls and sheet names.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cellaro/kern/formula.h"

namespace {

std::vector<std::string> typical(std::size_t n) {
  const char* shapes[] = {
      "SUM(A{r}:A{s})",
      "IF(B{r}>0,B{r}*C{r},0)",
      "VLOOKUP($A{r},Data!$A$1:$D$500,3,FALSE)",
      "ROUND(AVERAGE('Q1 Sales'!B{r}:F{r})*1.19,2)",
      "A{r}+B{r}-C{r}/2",
      "IFERROR(INDEX(Prices!B:B,MATCH(A{r},Prices!A:A,0)),\"\")",
      "SUMIFS(Sheet2!$C:$C,Sheet2!$A:$A,A{r},Sheet2!$B:$B,\">=\"&B$1)",
      "CONCAT(A{r},\" \",TEXT(B{r},\"0.00\"))",
  };
  std::vector<std::string> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string s = shapes[i % std::size(shapes)];
    std::string r = std::to_string(2 + i % 997), t = std::to_string(20 + i % 9973);
    for (auto [key, val] : {std::pair{"{r}", &r}, std::pair{"{s}", &t}})
      for (auto at = s.find(key); at != std::string::npos; at = s.find(key)) s.replace(at, 3, *val);
    out.push_back(std::move(s));
  }
  return out;
}

void BM_FormulaParse(benchmark::State& state) {
  auto texts = typical(100'000);
  for (auto _ : state) {
    for (const auto& t : texts) {
      auto e = cellaro::kern::formula::parse(t, false);
      benchmark::DoNotOptimize(e);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_FormulaParse)->Unit(benchmark::kMillisecond);

void BM_FormulaParseGerman(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const auto& t : typical(100'000)) {
    auto e = cellaro::kern::formula::parse(t, false);
    texts.push_back(e->str(cellaro::kern::Notation::of(cellaro::kern::Lang::De)));
  }
  for (auto _ : state) {
    for (const auto& t : texts) {
      auto e = cellaro::kern::formula::parse(t, true);
      benchmark::DoNotOptimize(e);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_FormulaParseGerman)->Unit(benchmark::kMillisecond);

void BM_FormulaPrint(benchmark::State& state) {
  std::vector<cellaro::kern::Expr> trees;
  for (const auto& t : typical(100'000)) trees.push_back(*cellaro::kern::formula::parse(t, false));
  for (auto _ : state) {
    for (const auto& e : trees) {
      std::string s = e.str();
      benchmark::DoNotOptimize(s);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * trees.size()));
}
BENCHMARK(BM_FormulaPrint)->Unit(benchmark::kMillisecond);

}  // namespace
