// The netlists of a hierarchical design in flat form: a root of 200
// blocks in series, each standing for one closed 50-resistor schematic
// (10,000 parts), netlisted as F5 does (the root, then every instance with
// its schematic opened hidden) beside the same 10,000 resistors drawn on
// one page and netlisted alone. One run.
//   vs_flat  hierarchy time / flat drawing time   (goal <= 1.5), both as
//            this thread's processor time (the wall clock's ratio beside)
// ngspice's own load of each netlist (all analyses off, its CPU time as a
// child process) is printed beside them.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/document_owning_template.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "netlist/net_list.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"

extern char** environ;

// Its own namespace: the benchmarks are built as one unit.
namespace hierarchy_netlist_bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = 200;
constexpr int kPartsPerCell = 50;
constexpr int kSubcircuitPinEntry = 21;
constexpr int kSubcircuitKind = 20;
constexpr double kGoalRatio = 1.5;

// This thread's processor time, ms: on a machine shared with other
// builds the wall clock also counts the time the scheduler gave them.
double ThreadCpuMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing {
  double wallMs;
  double cpuMs;
};

template <class Work>
Timing Measure(Work work) {
  const Clock::time_point start = Clock::now();
  const double cpuStart = ThreadCpuMilliseconds();
  work();
  return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
          ThreadCpuMilliseconds() - cpuStart};
}

// Places `record` so that its pin `pin` lies on `at`; the pin's other end.
vel::Point PlaceChained(TCSchematicManager& page, TCSchematicObjectData record, vel::Point at, size_t pin = 0) {
  auto object = std::make_unique<TCSchematicObject>();
  object->CreateFromRecord(nullptr, record, 1.0f);
  object->DrawWithParts(nullptr, at.x, at.y, false);
  const vel::Point shift = at - vel::RectCentre(object->GetPinRect(pin));
  object->DrawWithParts(nullptr, at.x + shift.x, at.y + shift.y, false);
  TCSchematicObject& placed = page.AppendObject(std::move(object));
  return placed.GetPinCount() > 1 ? vel::RectCentre(placed.GetPinRect(1 - pin)) : at;
}

TCSchematicObjectData Resistor(const std::string& designator) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, designator.c_str());
  record.LabelAt(2).text = "1k";
  return record;
}

TCSchematicObjectData Block(const std::string& designator, const std::string& path) {
  TCSchematicObjectData record = Resistor(designator);
  record.objectKind = 0;
  record.componentKind = kSubcircuitKind;
  record.modelKind = TCSchematicObjectData::kSchematicModel;
  record.symbol.schematicPath = path;
  return record;
}

// `count` resistors pin to pin from `at` on a row, each row of 50 a step
// below the last; the end of the last.
vel::Point ResistorChain(TCSchematicManager& page, vel::Point at, int count, const std::string& prefix) {
  vel::Point end = at;
  for (int i = 0; i < count; ++i) end = PlaceChained(page, Resistor(prefix + std::to_string(i + 1)), end);
  return end;
}

// V1 from ground to `start`, a ground at `end`.
void SourceAndGrounds(TCSchematicManager& page, vel::Point start, vel::Point end) {
  TCSchematicObjectData source = vel::testing::PlacedRecord(vel::testing::kSourceEntry, "V1");
  source.LabelAt(2).text = "DC 1";
  source.sourceData = std::make_unique<TCGeneratorData>();
  const vel::Point low = PlaceChained(page, std::move(source), start);
  PlaceChained(page, vel::testing::PlacedRecord(vel::testing::kGroundEntry, "G1"), low);
  PlaceChained(page, vel::testing::PlacedRecord(vel::testing::kGroundEntry, "G2"), end);
}

void SetUpNetlist(TCVelmoranthDoc& doc, const fs::path& file) {
  doc.SetupWorkingFiles(file.string());
  TCAnalysisSetup& setup = *doc.GetAnalysisSetup();
  setup.SpiceOptions.BuildDefaultOptions();
  setup.AC.Sweep.Enabled = 0;
  setup.Transient.Sweep.Enabled = 0;
  setup.DC.OperatingPoint = 0;
}

// ngspice's CPU time (user + system, ms) to read `netlist` with every
// analysis off; negative when it could not run.
double NgspiceLoadMilliseconds(const fs::path& netlist) {
  const std::string path = netlist.string();
  const std::string log = (netlist.parent_path() / "ngspice.log").string();
  std::vector<std::string> words = {"ngspice", "-b", "-o", log, path};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "ngspice", nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return -1.0;
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void BM_HierarchyFlatNetlist(benchmark::State& state) {
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  const fs::path folder = fs::temp_directory_path() / ("vel-hierarchy-netlist-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The user libraries the netlists include.
  for (const char* library : {"top.lib", "flat.lib", "cell.lib"}) std::ofstream(folder / library) << "";
  TCSchematicFile file;
  TCSchematicFileSteps* previousSteps = InstallSchematicFileSteps(&file);
  const TCNetlisterMaker previousMaker = GetNetlisterMaker();
  InstallDocumentNetlister();
  TCProgramOptionsGeneral& general = GetVelmoranthGlobalData().ProgramOptions.General;
  const TCProgramOptionsGeneral savedGeneral = general;
  general.FlatNetlist = 1;
  general.AddSubcktCurrentSources = 1;
  HeadlessSchematicTemplate schematicTemplate;

  // The cell: 50 resistors between ports "a" (0) and "b" (1); saved, closed.
  const fs::path cellPath = folder / "cell.qvs";
  {
    TCVelmoranthDoc* cell = schematicTemplate.OpenNewDocument();
    TCSchematicManager& page = *cell->GetManagers().front();
    const vel::Point start(100, 100);
    const vel::Point end = ResistorChain(page, start, kPartsPerCell, "R");
    const std::pair<vel::Point, const char*> ports[] = {{start, "a"}, {end, "b"}};
    for (size_t id = 0; id < 2; ++id) {
      TCSchematicObjectData port = vel::testing::PlacedRecord(kSubcircuitPinEntry, id == 0 ? "P1" : "P2");
      port.LabelAt(2).text = std::to_string(id);
      PlaceChained(page, std::move(port), ports[id].first);
      TCSchematicManager::SetPinSlotText(page.GetObjectAt(page.GetObjectCount() - 1), 0, vel::kPinNetSlot,
                                         ports[id].second);
    }
    cell->DoSave(cellPath.string());
    cell->OnCloseDocument();
  }
  // The root: V1 and 200 blocks of the cell in series.
  TCVelmoranthDoc* root = schematicTemplate.OpenNewDocument();
  SetUpNetlist(*root, folder / "top.qvs");
  {
    TCSchematicManager& page = *root->GetManagers().front();
    const vel::Point start(100, 100);
    vel::Point end = start;
    for (int i = 0; i < kInstances; ++i) end = PlaceChained(page, Block("X" + std::to_string(i + 1), cellPath.string()), end);
    SourceAndGrounds(page, start, end);
  }
  // The same resistors drawn flat.
  TCVelmoranthDoc* flat = schematicTemplate.OpenNewDocument();
  SetUpNetlist(*flat, folder / "flat.qvs");
  {
    TCSchematicManager& page = *flat->GetManagers().front();
    const vel::Point start(100, 100);
    const vel::Point end = ResistorChain(page, start, kInstances * kPartsPerCell, "R");
    SourceAndGrounds(page, start, end);
  }

  for (auto _ : state) {
    bool hierarchyOk = false, flatOk = false;
    const Timing hierarchy = Measure([&] {
      root->UpdateSubSchematicLinks(false);
      root->UpdateAllNetNames(false);
      TCDocumentNetlister* netlister = root->GetNetList();
      hierarchyOk = netlister->CreateNetlist(root->GetPages(), *root->GetAnalysisSetup(), root, 0, "", {}) &&
                    netlister->SaveNetlist() && root->NetlistSubSchematics(0);
    });
    const Timing flatDrawing = Measure([&] {
      flat->UpdateAllNetNames(false);
      TCDocumentNetlister* netlister = flat->GetNetList();
      flatOk = netlister->CreateNetlist(flat->GetPages(), *flat->GetAnalysisSetup(), flat, 0, "", {}) &&
               netlister->SaveNetlist();
    });
    // A failed netlist says why: its time would mean nothing.
    for (TCVelmoranthDoc* doc : {root, flat}) {
      if (const auto* netlist = dynamic_cast<const TCNetList*>(doc->GetNetList())) {
        for (const std::string& message : netlist->Messages()) std::printf("  %s\n", message.c_str());
      }
    }
    const double ratio = hierarchy.cpuMs / flatDrawing.cpuMs;
    std::printf("hierarchy_netlist: %d instances x %d parts, flat form, sub-schematic closed\n", kInstances,
                kPartsPerCell);
    std::printf("  hierarchy %.1f ms cpu, %.1f ms wall (%s); flat drawing %.1f ms cpu, %.1f ms wall (%s)\n",
                hierarchy.cpuMs, hierarchy.wallMs, hierarchyOk ? "ok" : "FAILED", flatDrawing.cpuMs,
                flatDrawing.wallMs, flatOk ? "ok" : "FAILED");
    std::printf("  vs_flat %.2f cpu (goal <= %.1f) %s; wall %.2f\n", ratio, kGoalRatio,
                ratio <= kGoalRatio ? "met" : "MISSED", hierarchy.wallMs / flatDrawing.wallMs);
    std::printf("  ngspice load: hierarchy %.1f ms, flat drawing %.1f ms\n", NgspiceLoadMilliseconds(folder / "top.cir"),
                NgspiceLoadMilliseconds(folder / "flat.cir"));
    state.counters["vs_flat"] = ratio;
  }

  root->OnCloseDocument();
  flat->OnCloseDocument();
  general = savedGeneral;
  InstallNetlisterMaker(previousMaker);
  InstallSchematicFileSteps(previousSteps);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(BM_HierarchyFlatNetlist)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hierarchy_netlist_bench
