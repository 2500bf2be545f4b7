#include <benchmark/benchmark.h>

#include "plattform/memory.h"

// The engine runs inside programs that ask for huge pages and keep freed memory for
// reuse; measure it so.
int main(int argc, char** argv) {
  plattform::start_with_huge_pages(argv);
  plattform::keep_freed_memory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
