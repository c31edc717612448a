// The built-in table built from nothing, as every start does: a fresh
// library object, the definitions (ending with the device quantity table)
// and the names.

#include <benchmark/benchmark.h>

#include "builtin/components/builtin_definitions.h"
#include "libraries/velmoranth_data_base.h"

namespace {

void BM_BuildBuiltinTable(benchmark::State& state) {
  for (auto _ : state) {
    TCVelmoranthDataBase library;
    vel::builtin::DefineBuiltinComponents(library);
    vel::builtin::SetBuiltinNames(library);
    benchmark::DoNotOptimize(library.builtinTable.data());
  }
}
BENCHMARK(BM_BuildBuiltinTable)->Unit(benchmark::kMicrosecond);

}  // namespace
