// The netlister on a generated schematic: R-C ladders with a source and a
// ground on each of several pages. In one run CreateNetlist + SaveNetlist
// against ngspice parsing the written netlist with every analysis off (the
// engine's CPU time as a child process), by turns, best of five each.
//   vs_ngspice  netlister time / ngspice parse time at 10,000 parts (goal <= 0.2)
//   scaling     netlister time at 10,000 parts / at 1,000 parts     (goal <= 12)
// The PCB export of the same schematic in each of the six formats (the
// netlist with its .net file and the merge) against the plain netlist,
// the two run by turns, best of five each:
//   vs_plain    PCB export time / plain netlist time at 10,000 parts  (goal <= 1.5)
//   scaling     PCB export time at 10,000 parts / at 1,000 parts      (goal <= 12)
// The worst-case and device-sweep runs read the shipped default library
// from the data folder, as the program does: every resistor, capacitor and
// source then has a sweepable entry.
//   scaling     run time at 10,000 parts / at 1,000 parts             (goal <= 12)
//   vs plain    run time / plain netlist time at 10,000 parts         (goal <= 2)

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/net_list.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "tests/schematic/builtin_fixture.h"

extern char** environ;

namespace netlist_bench {

constexpr int kPartsPerPage = 500;
constexpr int kColumns = 25;

struct GeneratedSchematic {
  std::vector<std::unique_ptr<TCSchematicManager>> pages;
  std::vector<TCSchematicManager*> pointers;
};

TCSchematicObject& PlaceRecord(TCSchematicManager& page, TCSchematicObjectData record,
                               const std::string& designator, const std::string& value,
                               vel::Point at) {
  record.LabelAt(3).text = designator;
  if (!value.empty()) record.LabelAt(2).text = value;
  if (record.IsIndependentSource() && !record.sourceData) {
    record.sourceData = std::make_unique<TCGeneratorData>();
  }
  auto object = std::make_unique<TCSchematicObject>();
  object->CreateFromRecord(nullptr, record, 1.0f);
  object->DrawWithParts(nullptr, at.x, at.y, false);
  return page.AppendObject(std::move(object));
}

void NamedWire(TCSchematicManager& page, vel::Point from, vel::Point to, const std::string& net) {
  TCSchematicObject* wire = page.AddWire(nullptr, from.x, from.y, to.x, to.y);
  if (wire != nullptr && wire->record.LabelCount() > vel::kWireNetLabel) {
    wire->record.LabelAt(vel::kWireNetLabel).text = net;
  }
}

vel::Point PinEnd(const TCSchematicObject& object, size_t pin) {
  return vel::RectCentre(object.GetPinRect(pin));
}

// `parts` parts in pages of kPartsPerPage: on each page a source, then a
// chain of resistors and capacitors by turns, its end on a ground.
GeneratedSchematic Generate(int parts) {
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData capacitor =
      vel::testing::PlacedRecord(vel::testing::kCapacitorEntry, "C1");
  const TCSchematicObjectData source = vel::testing::PlacedRecord(vel::testing::kSourceEntry, "V1");
  const TCSchematicObjectData ground = vel::testing::PlacedRecord(vel::testing::kGroundEntry, "G1");
  GeneratedSchematic out;
  int made = 0, netNumber = 0;
  for (int pageNumber = 1; made < parts; ++pageNumber) {
    auto page = std::make_unique<TCSchematicManager>();
    page->SetZoom(1.0f);
    TCSchematicObject& v = PlaceRecord(*page, source, "V" + std::to_string(pageNumber), "DC 1",
                                       {32, 64});
    ++made;
    TCSchematicObject& g = PlaceRecord(*page, ground, "G" + std::to_string(pageNumber), "",
                                       {32, 4000});
    NamedWire(*page, PinEnd(v, 1), PinEnd(g, 0), "0");
    TCSchematicObject* previous = &v;
    size_t previousPin = 0;
    for (int i = 0; i < kPartsPerPage - 1 && made < parts; ++i, ++made) {
      const vel::Point at{160 + (i % kColumns) * 160, 64 + (i / kColumns) * 160};
      const bool isResistor = i % 2 == 0;
      TCSchematicObject& part =
          PlaceRecord(*page, isResistor ? resistor : capacitor,
                      (isResistor ? "R" : "C") + std::to_string(made), isResistor ? "1k" : "1n", at);
      NamedWire(*page, PinEnd(*previous, previousPin), PinEnd(part, 0),
                "n" + std::to_string(++netNumber));
      previous = &part;
      previousPin = 1;
    }
    NamedWire(*page, PinEnd(*previous, previousPin), PinEnd(g, 0), "0");
    out.pointers.push_back(page.get());
    out.pages.push_back(std::move(page));
  }
  return out;
}

// A part placed so that its pin `pin` lies on `point`.
TCSchematicObject& PlaceWithPinAt(TCSchematicManager& page, const TCSchematicObjectData& record,
                                  const std::string& designator, const std::string& value,
                                  size_t pin, vel::Point point) {
  TCSchematicObject trial;
  trial.CreateFromRecord(nullptr, record, 1.0f);
  trial.DrawWithParts(nullptr, point.x, point.y, false);
  const vel::Point shift = point - PinEnd(trial, pin);
  return PlaceRecord(page, record, designator, value, point + shift);
}

// `parts` parts without a wire: rows of a source on a ground, then
// resistors pin to pin, the last on a ground; kPartsPerPage parts a page.
GeneratedSchematic GeneratePinToPin(int parts) {
  constexpr int kRowParts = 25;
  const TCSchematicObjectData resistor =
      vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  const TCSchematicObjectData source = vel::testing::PlacedRecord(vel::testing::kSourceEntry, "V1");
  const TCSchematicObjectData ground = vel::testing::PlacedRecord(vel::testing::kGroundEntry, "G1");
  GeneratedSchematic out;
  int made = 0, grounds = 0;
  while (made < parts) {
    auto page = std::make_unique<TCSchematicManager>();
    page->SetZoom(1.0f);
    for (int row = 0; row * kRowParts < kPartsPerPage && made < parts; ++row) {
      TCSchematicObject& v = PlaceRecord(*page, source, "V" + std::to_string(++made), "DC 1",
                                         {32, 64 + row * 240});
      PlaceWithPinAt(*page, ground, "G" + std::to_string(++grounds), "", 0, PinEnd(v, 1));
      const TCSchematicObject* previous = &v;
      size_t previousPin = 0;
      for (int i = 1; i < kRowParts && made < parts; ++i) {
        previous = &PlaceWithPinAt(*page, resistor, "R" + std::to_string(++made), "1k", 0,
                                   PinEnd(*previous, previousPin));
        previousPin = 1;
      }
      PlaceWithPinAt(*page, ground, "G" + std::to_string(++grounds), "", 0,
                     PinEnd(*previous, previousPin));
    }
    out.pointers.push_back(page.get());
    out.pages.push_back(std::move(page));
  }
  return out;
}

using Clock = std::chrono::steady_clock;

// The best time so far after one more trial. A failed run (negative)
// fails the figure for good: it is no time at all.
double Better(double best, double trial) {
  if (best < 0.0 || trial < 0.0) return -1.0;
  return std::min(best, trial);
}

struct Workspace {
  Workspace();
  std::filesystem::path folder;
  TCAnalysisSetup setup;
};

Workspace::Workspace() {
  Workspace& w = *this;
  w.folder = std::filesystem::temp_directory_path() / ("vel-netlist-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(w.folder);
  const std::string stem = (w.folder / "ladder").string();
  w.setup.SpiceOptions.BuildDefaultOptions();
  w.setup.SchematicPath = stem + ".qvs";
  w.setup.NetlistFilePath = stem + ".cir";
  w.setup.IncludeFiles = {stem + ".lib", stem + "Models.lib"};
  // The operating point only: the engine parses and solves once (without
  // any analysis it reports a failure).
  w.setup.DC.OperatingPoint = 1;
  w.setup.AC.Sweep.Enabled = 0;
  w.setup.Transient.Sweep.Enabled = 0;
  w.setup.OutputSelect.OutputAllCurrents = 0;
  std::ofstream(stem + ".lib");
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The netlister's CPU time, like the engine's below; the wall time (which
// adds the disk's wait for the files to be synced) beside it.
double NetlistSeconds(const GeneratedSchematic& schematic, const TCAnalysisSetup& setup,
                      double* wall = nullptr) {
  TCNetList netlist;
  const auto start = Clock::now();
  const double cpuStart = ProcessCpuSeconds();
  const bool made = netlist.CreateNetlist(schematic.pointers, setup, nullptr) && netlist.SaveNetlist();
  const double seconds = ProcessCpuSeconds() - cpuStart;
  if (wall != nullptr) *wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (!made) {
    for (const std::string& message : netlist.Messages()) std::fprintf(stderr, "%s\n", message.c_str());
  }
  return made ? seconds : -1.0;
}

// The engine's CPU time (user + system) on the netlist.
double NgspiceCpuSeconds(const std::string& netlist) {
  std::string arg0 = "ngspice", arg1 = "-b", arg2 = netlist;
  char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "ngspice", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return -1.0;
  // A netlist the engine rejects was not simulated: no time to compare.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void NetlistAgainstNgspice(benchmark::State& state, GeneratedSchematic (*generate)(int)) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins{vel::testing::BuiltinDrawings::Started};
  const Workspace workspace;
  const GeneratedSchematic small = generate(1000);
  const GeneratedSchematic large = generate(10000);
  for (auto _ : state) {
    // The three runs by turns, best of five each: a change in the shared
    // machine's load weighs on both sides of the ratio.
    double smallTime = 1e30, largeTime = 1e30, ngspice = 1e30, wall = 0.0;
    for (int trial = 0; trial < 5; ++trial) {
      double trialWall = 0.0;
      smallTime = Better(smallTime, NetlistSeconds(small, workspace.setup));
      const double largeTrial = NetlistSeconds(large, workspace.setup, &trialWall);
      if (largeTrial >= 0.0 && largeTrial < largeTime) wall = trialWall;
      largeTime = Better(largeTime, largeTrial);
      // The engine reads the large netlist, written last.
      ngspice = Better(ngspice, NgspiceCpuSeconds(workspace.setup.NetlistFilePath));
    }
    state.SetIterationTime(largeTime);
    state.counters["netlist_ms"] = largeTime * 1e3;
    state.counters["ngspice_ms"] = ngspice * 1e3;
    state.counters["netlist_wall_ms"] = wall * 1e3;
    const double ratio = largeTime / ngspice;
    const double scaling = largeTime / smallTime;
    // A figure from a failed netlist or engine run is no figure.
    const bool netlisted = smallTime > 0 && largeTime > 0;
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    char label[320];
    std::snprintf(label, sizeof(label),
                  "%svs_ngspice %.3f (goal <= 0.2: %s), scaling 1k->10k %.2f (goal <= 12: %s)",
                  netlisted ? "" : "NETLIST FAILED ", ratio,
                  verdict(netlisted && ngspice > 0 && ratio <= 0.2), scaling,
                  verdict(netlisted && scaling <= 12));
    state.SetLabel(label);
  }
  std::filesystem::remove_all(workspace.folder);
}
void BM_NetlistAgainstNgspice(benchmark::State& state) { NetlistAgainstNgspice(state, Generate); }
BENCHMARK(BM_NetlistAgainstNgspice)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Parts that touch pin to pin and grounds touched without a wire: every
// pin is found through the pins and connectors that meet it.
void BM_NetlistPinToPinAgainstNgspice(benchmark::State& state) {
  NetlistAgainstNgspice(state, GeneratePinToPin);
}
BENCHMARK(BM_NetlistPinToPinAgainstNgspice)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The shipped default library read from the data folder and listed, as
// the program lists it at start-up, for the object's life.
class ShippedDefaultLibrary {
 public:
  ShippedDefaultLibrary() : before_(Libraries().size()) {
    ::setenv("VELMORANTH_DATA_DIR", VEL_SHIPPED_DATA_DIR, 1);
    vel::ResetDataFolders();
    TCModelDataBaseData library;
    library.folder = GetDefaultFolder();
    library.fileName = GetVelmoranthDataBase().DefaultFileName(TCVelmoranthDataBase::kDefaultModelLibraryName);
    loaded_ = library.LoadLibraryFile();
    if (loaded_) Libraries().push_back(std::move(library));
  }
  ~ShippedDefaultLibrary() {
    Libraries().resize(before_);
    ::unsetenv("VELMORANTH_DATA_DIR");
    vel::ResetDataFolders();
  }
  ShippedDefaultLibrary(const ShippedDefaultLibrary&) = delete;
  ShippedDefaultLibrary& operator=(const ShippedDefaultLibrary&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  static std::vector<TCModelDataBaseData>& Libraries() {
    return GetVelmoranthDataBase().modelDataBase.libraries;
  }
  size_t before_;
  bool loaded_ = false;
};

// A run of the same schematic that varies parts, with the default library
// loaded: every resistor and capacitor names a model of its own and the
// control file holds one per part.
void NetlistVaryingParts(benchmark::State& state, void (*vary)(TCAnalysisSetup&)) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins{vel::testing::BuiltinDrawings::Started};
  const ShippedDefaultLibrary library;
  if (!library.Loaded()) {
    state.SkipWithError("the shipped default library could not be read");
    return;
  }
  Workspace workspace;
  TCAnalysisSetup varied;
  varied.Copy(workspace.setup);
  vary(varied);
  const GeneratedSchematic small = Generate(1000);
  const GeneratedSchematic large = Generate(10000);
  for (auto _ : state) {
    // By turns, best of five each, as above.
    double smallTime = 1e30, largeTime = 1e30, plainTime = 1e30;
    for (int trial = 0; trial < 5; ++trial) {
      smallTime = Better(smallTime, NetlistSeconds(small, varied));
      largeTime = Better(largeTime, NetlistSeconds(large, varied));
      plainTime = Better(plainTime, NetlistSeconds(large, workspace.setup));
    }
    state.SetIterationTime(largeTime);
    state.counters["varied_ms"] = largeTime * 1e3;
    state.counters["plain_ms"] = plainTime * 1e3;
    const double scaling = largeTime / smallTime;
    const double ratio = largeTime / plainTime;
    const bool netlisted = smallTime > 0 && largeTime > 0 && plainTime > 0;
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    char label[320];
    std::snprintf(label, sizeof(label),
                  "%sscaling 1k->10k %.2f (goal <= 12: %s), vs plain netlist %.2f (goal <= 2: %s)",
                  netlisted ? "" : "NETLIST FAILED ", scaling, verdict(netlisted && scaling <= 12),
                  ratio, verdict(netlisted && ratio <= 2));
    state.SetLabel(label);
  }
  std::filesystem::remove_all(workspace.folder);
}
void BM_NetlistWorstCase(benchmark::State& state) {
  NetlistVaryingParts(state, [](TCAnalysisSetup& setup) {
    setup.ReRun.Mode = TCReRun::kModeWorstCase;
    setup.ReRun.Texts.at(1) = "_XS";
  });
}
BENCHMARK(BM_NetlistWorstCase)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A device sweep of one resistor: every part asks whether it is swept.
void BM_NetlistDeviceSweep(benchmark::State& state) {
  NetlistVaryingParts(state, [](TCAnalysisSetup& setup) {
    setup.Parametric.Sweep.Enabled = 1;
    setup.Parametric.Sweep.SweepTarget = 2;
    setup.Parametric.CurrentSweepValueText = "2k";
    TCSelectParameter swept;
    swept.ComponentName = "R1";
    swept.Sweep.Enabled = 1;
    setup.Parametric.Entries = {swept};
    setup.Parametric.ComponentName = "R1";
  });
}
BENCHMARK(BM_NetlistDeviceSweep)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The netlist with its PCB netlist in format `code` and the merge, as the
// PCB commands run them.
double PcbExportSeconds(const GeneratedSchematic& schematic, const TCAnalysisSetup& setup, int code) {
  TCNetList netlist;
  const double cpuStart = ProcessCpuSeconds();
  const bool made = netlist.CreateNetlist(schematic.pointers, setup, nullptr, code) && netlist.SaveNetlist() &&
                    netlist.MergePCBSubNetlists(netlist.Pcb().level.NetPath);
  const double seconds = ProcessCpuSeconds() - cpuStart;
  if (!made) {
    for (const std::string& message : netlist.Messages()) std::fprintf(stderr, "%s\n", message.c_str());
  }
  return made ? seconds : -1.0;
}

void BM_PcbExport(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins{vel::testing::BuiltinDrawings::Started};
  const Workspace workspace;
  // The hierarchy file goes to the data folder: the workspace's here.
  ::setenv("VELMORANTH_DATA_DIR", workspace.folder.c_str(), 1);
  vel::ResetDataFolders();
  const GeneratedSchematic small = Generate(1000);
  const GeneratedSchematic large = Generate(10000);
  struct Format {
    int code;
    const char* name;
  };
  const Format formats[] = {{1, "Generic"}, {2, "OrCAD"}, {4, "EAGLE"}, {5, "Protel"}, {6, "Tango"}, {9, "PC Logic"}};
  for (auto _ : state) {
    std::string label;
    double worst = 0.0;
    for (const Format& format : formats) {
      // The plain netlist and the export by turns, best of five each: a
      // change in the machine's load weighs on both sides of the ratio.
      double plain = 1e30, smallTime = 1e30, largeTime = 1e30;
      bool exported = true;
      for (int trial = 0; trial < 5; ++trial) {
        const double plainTrial = NetlistSeconds(large, workspace.setup);
        const double largeTrial = PcbExportSeconds(large, workspace.setup, format.code);
        const double smallTrial = PcbExportSeconds(small, workspace.setup, format.code);
        exported = exported && plainTrial > 0 && largeTrial > 0 && smallTrial > 0;
        plain = std::min(plain, plainTrial);
        largeTime = std::min(largeTime, largeTrial);
        smallTime = std::min(smallTime, smallTrial);
      }
      const double ratio = largeTime / plain;
      const double scaling = largeTime / smallTime;
      worst = std::max(worst, largeTime);
      state.counters[std::string(format.name) + "_ms"] = largeTime * 1e3;
      state.counters[std::string(format.name) + "_plain_ms"] = plain * 1e3;
      char line[240];
      std::snprintf(line, sizeof(line), "%s%s: vs_plain %.2f (goal <= 1.5: %s), scaling 1k->10k %.2f (goal <= 12: %s); ",
                    exported ? "" : "EXPORT FAILED ", format.name, ratio,
                    exported && ratio <= 1.5 ? "met" : "NOT met", scaling,
                    exported && scaling <= 12 ? "met" : "NOT met");
      label += line;
    }
    state.SetIterationTime(worst);
    state.SetLabel(label);
  }
  ::unsetenv("VELMORANTH_DATA_DIR");
  vel::ResetDataFolders();
  std::filesystem::remove_all(workspace.folder);
}
BENCHMARK(BM_PcbExport)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace netlist_bench
