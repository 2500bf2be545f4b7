#include <benchmark/benchmark.h>

#include "plattform/memory.h"

// The engine runs inside programs that keep freed memory for reuse; measure it so.
int main(int argc, char** argv) {
  plattform::keep_freed_memory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
