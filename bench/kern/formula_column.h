// The shape of the recalculation benchmarks over one long table: a column of formulas, each
// its own row's copy of one pattern, and one full recalculation per iteration.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/model.h"

namespace bench_kern {

// Column B of `sheet` gets `n` formulas of `shape`, "{r}" standing for the 1-based row.
inline void put_formulas(cellaro::kern::Sheet& sheet, const char* shape, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) {
    std::string f = shape;
    f.replace(f.find("{r}"), 3, std::to_string(i + 1));
    auto parsed = cellaro::kern::Formula::parse(f, cellaro::kern::Notation::english());
    if (!parsed) std::abort();
    sheet.set_input(i, 1, *parsed);
  }
}

inline void recalc_each(benchmark::State& state, const cellaro::kern::Workbook& wb, std::uint32_t n) {
  for (auto _ : state) {
    cellaro::kern::Calc calc = cellaro::kern::eval::recalc(wb, cellaro::kern::Calc{}, cellaro::kern::Clock{45000, 1});
    benchmark::DoNotOptimize(calc);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace bench_kern
