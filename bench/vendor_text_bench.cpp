// Costs that once grew faster than the input: id pools that searched
// themselves on every reservation, long lines of "=" split into a table of
// every field, and symbol paths searched on disk once per comment line.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/expression_evaluator.h"
#include "foundation/number_stack.h"
#include "foundation/spice_parameters.h"
#include "foundation/spice_parameters_list.h"
#include "foundation/spice_text_stream.h"
#include "libraries/model_data_base.h"

namespace {

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// 10^5 reservations of ids as a page file names them: scattered, after a
// reservation near the top of the id range.
void BM_ReserveIds(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    TCNumberStack pool;
    pool.Reserve(TCNumberStack::kReservableIdLimit - 1);
    for (int i = 0; i < count; ++i) {
      const int id = int((uint64_t(i) * 7919u) % uint64_t(TCNumberStack::kReservableIdLimit - 1));
      pool.Reserve(id);
      benchmark::DoNotOptimize(pool.IsReserved(id));
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReserveIds)->Arg(3000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A model statement whose header is one line of `bytes` "=" characters.
void BM_ModelLineOfEquals(benchmark::State& state) {
  const size_t bytes = size_t(state.range(0));
  const std::string text = ".MODEL D1 D(" + std::string(bytes, '=') + ")\n";
  const long before = PeakResidentKiB();
  for (auto _ : state) {
    TCSpiceTextStream stream(text);
    TCSpiceParameters entry;
    benchmark::DoNotOptimize(entry.ReadEntry(stream));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["peak_growth_MiB"] = double(PeakResidentKiB() - before) / 1024.0;
}
BENCHMARK(BM_ModelLineOfEquals)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

// The same line as a subcircuit's parameter list, evaluated for the netlist.
void BM_AssignmentListOfEquals(benchmark::State& state) {
  const std::string text(size_t(state.range(0)), '=');
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateAssignmentList(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AssignmentListOfEquals)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

// A library of subcircuits that each name their symbol in a comment, read
// as the program reads its libraries (statement by statement, the text
// kept for saving) and, for comparison, by the whole-file reader.
struct SymbolCommentLibrary {
  SymbolCommentLibrary() {
    folder = std::filesystem::temp_directory_path() / ("vel_bench_symbols_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "symbols.lib", std::ios::binary);
    for (int i = 0; i < 20000; ++i) {
      out << ".SUBCKT S" << i << " a b\r\n* _qv_symbol [C:\\lib\\sym" << (i % 5) << ".qvl] [S]\r\nR1 a b 1k\r\n.ENDS\r\n\r\n";
    }
  }
  ~SymbolCommentLibrary() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

void BM_LoadSymbolCommentLibrary(benchmark::State& state) {
  const SymbolCommentLibrary library;
  for (auto _ : state) {
    TCModelDataBaseData entry;
    entry.folder = library.folder.string() + "/";
    entry.fileName = "symbols.lib";
    benchmark::DoNotOptimize(entry.LoadLibraryFile());
  }
}
BENCHMARK(BM_LoadSymbolCommentLibrary)->Unit(benchmark::kMillisecond);

void BM_LoadSymbolCommentLibraryWhole(benchmark::State& state) {
  const SymbolCommentLibrary library;
  for (auto _ : state) {
    TCSpiceParametersList list;
    benchmark::DoNotOptimize(list.LoadFile((library.folder / "symbols.lib").string()));
  }
}
BENCHMARK(BM_LoadSymbolCommentLibraryWhole)->Unit(benchmark::kMillisecond);

}  // namespace
