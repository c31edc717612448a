// Model libraries are read at every start and written at every exit and
// every library save. These read and write a generated library of 5,000
// models and 500 subcircuits and report the file's bytes per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/spice_parameters_list.h"

namespace {

// Generates a SPICE model library as text in the temporary folder, then times loading it into a
// parameter list and saving that list back out. Four text builders supply the entries, and a
// static object writes them to disk the first time a benchmark asks for the path. Both benchmarks
// share that file, and each divides its work by the size of the file it reads or writes.
// Generation and the save run's initial load happen before the timed loops.
constexpr int kModels = 5000;
constexpr int kSubcircuits = 500;

std::string Bjt(int i) {
  const std::string n = std::to_string(i);
  // Up to two leading digits of the index vary the gain: 1234 gives Bf=412, and 3 gives Bf=43.
  return "* general purpose transistor " + n + ", Ic max 200mA\r\n"
         ".MODEL Q" + n + " NPN(Is=6.7f Xti=3 Eg=1.11 Vaf=74 Bf=4" + n.substr(0, 2) + " Ne=1.26 Ise=6.7f\r\n"
         "+\tIkf=66m Xtb=1.5 Br=.74 Nc=2 Isc=0 Ikr=0 Rc=1 Cjc=3.6p Mjc=.3 Vjc=.75\r\n"
         "+\tFc=.5 Cje=4.5p Mje=.26 Vje=.75 Tr=239n Tf=301p Itf=.4 Vtf=4 Xtf=2 Rb=10)\r\n\r\n";
}

std::string Diode(int i) {
  return ".model D" + std::to_string(i) +
         " D(IS=2.52n RS=0.568 N=1.752 CJO=4p M=0.4 TT=20n BV=100 IBV=100u Iave=200m Vpk=75 mfg=OnSemi "
         "type=silicon)\r\n\r\n";
}

std::string Bsim3(int i) {
  return ".MODEL N" + std::to_string(i) +
         " NMOS ( LEVEL = 49 VERSION = 3.1 TNOM = 27 TOX = 4.1E-9 XJ = 1E-7 NCH = 2.3549E17\r\n"
         "+ VTH0 = 0.3662 K1 = 0.5802 K2 = 4.01E-3 K3 = 1E-3 K3B = 3.6 W0 = 1E-7 NLX = 1.9E-7\r\n"
         "+ U0 = 262.8 UA = -1.35E-9 UB = 2.3E-18 UC = 4.6E-11 VSAT = 1.03E5 A0 = 1.9 AGS = 0.41\r\n"
         "+ RDSW = 105 PRWG = 0.5 PRWB = -0.2 WR = 1 WINT = 1E-9 LINT = 1.7E-8 ACM = 2\r\n"
         "+ CGDO = 7.9E-10 CGSO = 7.9E-10 CGBO = 1E-12 CJ = 9.6E-4 PB = 0.8 MJ = 0.38 CJSW = 2.6E-10 )\r\n\r\n";
}

std::string Subckt(int i) {
  const std::string n = std::to_string(i);
  // The literal is split after \xb1 because a hex escape takes every hex digit that follows and
  // would swallow the 15.
  return "* op-amp macro model " + n + ", supply \xb1" "15V\r\n"
         ".SUBCKT OA" + n + " 1 2 3 4 5\r\n"
         "+ params: RINV=2Meg GAIN=100k\r\n"
         "RIN 1 2 {RINV}\r\n"
         "RQ 4 5 20k ; quiescent current\r\n"
         "G1 0 P1 VALUE={V(1,2)*1m}\r\n"
         "R1 P1 0 100Meg\r\n"
         "C1 P1 0 159.15p\r\n"
         "* output stage\r\n"
         "XB P1 3 BUF" + n + "\r\n"
         ".SUBCKT BUF" + n + " A Y\r\n"
         "EB Y1 0 A 0 1\r\n"
         "RO Y1 Y 75\r\n"
         ".ENDS BUF" + n + "\r\n"
         "D1 3 4 DCLAMP\r\n"
         "D2 5 3 DCLAMP\r\n"
         ".MODEL DCLAMP D(IS=1e-15 N=1)\r\n"
         ".ENDS OA" + n + "\r\n\r\n";
}

// The generated library, written once per process and removed at its end.
struct GeneratedLibrary {
  GeneratedLibrary() {
    // The process id keeps benchmark processes running at once from sharing a file.
    path = (std::filesystem::temp_directory_path() / ("vel_model_bench_" + std::to_string(getpid()) + ".lib"))
               .string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < kModels; ++i) {
      // Of every ten models, four are Bjt, three Diode and three Bsim3.
      const int kind = i % 10;
      out << (kind < 4 ? Bjt(i) : kind < 7 ? Diode(i) : Bsim3(i));
      // 5000 / 500 is 10, so a subcircuit follows models 0, 10, 20 and so on.
      if (i % (kModels / kSubcircuits) == 0) out << Subckt(i);
    }
  }
  ~GeneratedLibrary() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove(path, ignored);
  }
  std::string path;
};

const std::string& LibraryPath() {
  static const GeneratedLibrary library;
  return library.path;
}

int64_t FileBytes(const std::string& path) { return static_cast<int64_t>(std::filesystem::file_size(path)); }

void BM_LoadModelLibrary(benchmark::State& state) {
  const std::string& path = LibraryPath();
  for (auto _ : state) {
    // A new list per pass starts each load empty; its construction and destruction are timed too.
    TCSpiceParametersList list;
    benchmark::DoNotOptimize(list.LoadFile(path));
  }
  state.SetBytesProcessed(state.iterations() * FileBytes(path));
}
BENCHMARK(BM_LoadModelLibrary)->Unit(benchmark::kMillisecond);

void BM_SaveModelLibrary(benchmark::State& state) {
  TCSpiceParametersList list;
  list.LoadFile(LibraryPath());
  const std::string saved = LibraryPath() + ".saved";
  for (auto _ : state) benchmark::DoNotOptimize(list.SaveFile(saved));
  // Measures the written file, so this must come before the removal below.
  state.SetBytesProcessed(state.iterations() * FileBytes(saved));
  std::filesystem::remove(saved);
}
BENCHMARK(BM_SaveModelLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
