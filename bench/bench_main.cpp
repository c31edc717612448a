// The benchmarks run on the program's own allocator (linked in); its name
// and settings head every report, so that a figure says what it was
// measured with.

#include <benchmark/benchmark.h>

#include "platform/program_allocator/program_allocator.h"

int main(int argc, char** argv) {
  benchmark::AddCustomContext("allocator", vel::ProgramAllocatorDescription());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
