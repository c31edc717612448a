// The built-in table built from nothing, as every start does: a fresh
// library object, the definitions (ending with the device quantity table)
// and the names; then the same with the drawing build that ends the start,
// and the drawing build on its own.

#include <benchmark/benchmark.h>

#include "builtin/components/builtin_definitions.h"
#include "builtin/symbols/builtin_drawings.h"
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

void BM_BuildBuiltinTableWithDrawings(benchmark::State& state) {
  for (auto _ : state) {
    TCVelmoranthDataBase library;
    vel::builtin::DefineBuiltinComponents(library);
    vel::builtin::SetBuiltinNames(library);
    vel::builtin::BuildDrawings(library);
    benchmark::DoNotOptimize(library.builtinTable.data());
  }
}
BENCHMARK(BM_BuildBuiltinTableWithDrawings)->Unit(benchmark::kMicrosecond);

// The drawing build alone, on a defined table copied in untimed.
void BM_BuildBuiltinDrawings(benchmark::State& state) {
  TCVelmoranthDataBase defined;
  vel::builtin::DefineBuiltinComponents(defined);
  vel::builtin::SetBuiltinNames(defined);
  TCVelmoranthDataBase library;
  for (auto _ : state) {
    state.PauseTiming();
    library.builtinTable = defined.builtinTable;
    library.deviceLetters = defined.deviceLetters;
    library.drawingScale = defined.drawingScale;
    state.ResumeTiming();
    vel::builtin::BuildDrawings(library);
    benchmark::DoNotOptimize(library.builtinTable.data());
  }
}
BENCHMARK(BM_BuildBuiltinDrawings)->Unit(benchmark::kMicrosecond);

}  // namespace
