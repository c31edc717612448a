// The benchmarks run with the allocator settings the program starts with,
// so that what they time is what the program does.

#include <benchmark/benchmark.h>

#include "platform/allocator_settings.h"

int main(int argc, char** argv) {
  vel::UseProgramAllocatorSettings();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
