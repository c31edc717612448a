// A library file is read statement by statement so that a save can keep
// the text of everything it did not change. These read a generated library
// of 5,000 models and 500 subcircuits that way (beside the whole-file
// reader, for comparison) and store one model into it, the save included;
// each reports the file's bytes per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/spice_parameters_list.h"
#include "libraries/model_data_base.h"

namespace {

constexpr int kLibraryModels = 5000;
constexpr int kSubcircuitEvery = 10;

std::string Entry(int i) {
  const std::string n = std::to_string(i);
  std::string text = "* general purpose transistor " + n + "\r\n"
                     ".MODEL Q" + n + " NPN(Is=6.7f Xti=3 Eg=1.11 Vaf=74 Bf=416 Ne=1.26 Ise=6.7f\r\n"
                     "+\tIkf=66m Xtb=1.5 Br=.74 Nc=2 Isc=0 Ikr=0 Rc=1 Cjc=3.6p Mjc=.3 Vjc=.75\r\n"
                     "+\tFc=.5 Cje=4.5p Mje=.26 Vje=.75 Tr=239n Tf=301p Itf=.4 Vtf=4 Xtf=2 Rb=10)\r\n\r\n";
  if (i % kSubcircuitEvery == 0) {
    text += ".SUBCKT OA" + n + " 1 2 3 4 5\r\n+ params: RINV=2Meg GAIN=100k\r\nRIN 1 2 {RINV}\r\n"
            "G1 0 P1 VALUE={V(1,2)*1m}\r\nR1 P1 0 100Meg\r\nC1 P1 0 159.15p\r\nEB 3 0 P1 0 1\r\n"
            ".ENDS OA" + n + "\r\n\r\n";
  }
  return text;
}

struct GeneratedLibraryFolder {
  GeneratedLibraryFolder() {
    folder = (std::filesystem::temp_directory_path() / ("vel_library_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    folder += "/";
    std::ofstream out(folder + "vendor.lib", std::ios::binary);
    for (int i = 0; i < kLibraryModels; ++i) out << Entry(i);
  }
  ~GeneratedLibraryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

const GeneratedLibraryFolder& Library() {
  static const GeneratedLibraryFolder library;
  return library;
}

TCModelDataBaseData LibraryEntry() {
  TCModelDataBaseData library;
  library.folder = Library().folder;
  library.fileName = "vendor.lib";
  return library;
}

int64_t FileBytes() { return static_cast<int64_t>(std::filesystem::file_size(Library().folder + "vendor.lib")); }

void BM_LoadLibraryByStatement(benchmark::State& state) {
  for (auto _ : state) {
    TCModelDataBaseData library = LibraryEntry();
    benchmark::DoNotOptimize(library.LoadLibraryFile());
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_LoadLibraryByStatement)->Unit(benchmark::kMillisecond);

void BM_LoadLibraryWhole(benchmark::State& state) {
  for (auto _ : state) {
    TCSpiceParametersList list;
    benchmark::DoNotOptimize(list.LoadFile(Library().folder + "vendor.lib"));
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_LoadLibraryWhole)->Unit(benchmark::kMillisecond);

// One model changed and stored: the statement written afresh, everything
// else copied from the text, the file replaced through a temporary file.
void BM_StoreOneModel(benchmark::State& state) {
  TCModelDataBaseData library = LibraryEntry();
  library.LoadLibraryFile();
  TCSpiceParameters model = *library.Model(library.models.Find("Q2500_XN"));
  double bf = 100;
  for (auto _ : state) {
    model.SetValue("Bf", bf += 1);
    benchmark::DoNotOptimize(library.InsertOrReplaceModel(model, -1));
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_StoreOneModel)->Unit(benchmark::kMillisecond);

}  // namespace
