// Worst-case and Monte Carlo lists against their floors, side by side in
// one run (run in the Release build):
//
//   Monte Carlo  200 trials of a divider (a 10^4-point transient each) from
//                F5 to the 201 runs loaded, beside `xspice` run by hand on
//                the same netlist and trial file          goal <= 1.10
//   corners      the all-in-one-run list of 2^9 = 512 corners of a
//                1,000-part schematic (control file, value lines, rows and
//                model library per corner, the corner file), beside 512
//                control files written alone, three rounds taken in
//                turns, each printed, the best of each side
//                compared, and the first round on its own   goal <= 1.5
//                (only the first list writes the model libraries: later
//                rounds find them holding their text and keep them)
//
// Both use the program's own netlister: on a divider drawn as a user
// would, and on a page of 1,000 resistors.

#include <QCoreApplication>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "bench/support/engine_bench.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/random_source.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"

namespace {

constexpr int kTrials = 200;
constexpr int kCornerParts = 1000;
constexpr int kCorners = 512;
constexpr int kCornerRounds = 3;

// One part of built-in `entry` at `at` on `page`, its value on label 2.
TCSchematicObject& PlacePart(TCSchematicManager& page, int entry, const char* designator, vel::Point at,
                             const char* value, int turns = 0) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(entry, designator);
  if (*value != '\0') record.LabelAt(2).text = value;
  auto part = std::make_unique<TCSchematicObject>();
  part->CreateFromRecord(nullptr, record, page.GetZoom());
  for (int i = 0; i < turns; ++i) part->Rotate();
  part->DrawWithParts(nullptr, at.x, at.y, false);
  return page.AppendObject(std::move(part));
}

vel::Point PinOf(const TCSchematicObject& part, size_t pin) { return vel::RectCentre(part.GetPinRect(pin)); }

void WireUp(TCSchematicManager& page, const std::vector<vel::Point>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    page.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

// The divider drawn as a user would: 10 V into R1 (1k) and R2 (3k), one
// ground; the program's own netlister writes it and its parts list.
void DrawDivider(TCVelmoranthDoc& doc) {
  TCSchematicManager& page = *doc.GetManagers().front();
  page.SetZoom(1.0f);
  TCSchematicObject& v1 = PlacePart(page, vel::testing::kSourceEntry, "V1", {64, 160}, "DC 10");
  v1.record.sourceData = std::make_unique<TCGeneratorData>();
  v1.record.sourceData->sourceKind = TCGeneratorData::kDCVoltage;
  v1.record.sourceData->dc.dcValue = 10.0;
  v1.record.sourceData->dc.dcText = "10";
  TCSchematicObject& r1 = PlacePart(page, vel::testing::kResistorEntry, "R1", {160, 96}, "1k");
  TCSchematicObject& r2 = PlacePart(page, vel::testing::kResistorEntry, "R2", {320, 160}, "3k", 1);
  TCSchematicObject& g1 = PlacePart(page, vel::testing::kGroundEntry, "G1", {192, 320}, "");
  WireUp(page, {PinOf(v1, 0), {PinOf(v1, 0).x, PinOf(r1, 0).y}, PinOf(r1, 0)});
  WireUp(page, {PinOf(r1, 1), {PinOf(r2, 0).x, PinOf(r1, 1).y}, PinOf(r2, 0)});
  const int32_t bus = 288;
  WireUp(page, {PinOf(v1, 1), {PinOf(v1, 1).x, bus}});
  WireUp(page, {PinOf(r2, 1), {PinOf(r2, 1).x, bus}});
  WireUp(page, {{PinOf(v1, 1).x, bus}, {PinOf(r2, 1).x, bus}});
  WireUp(page, {{PinOf(g1, 0).x, bus}, PinOf(g1, 0)});
  page.JoinAllWires();
  page.SplitAllWires();
  page.PropagateAllWireNames();
}

using vel::bench::SecondsSince;

// The processor time this thread has used, user and system.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// 1,000 resistors, R1 to R1000, on the document's first page.
void PlaceResistors(TCVelmoranthDoc& doc) {
  TCSchematicManager& page = *doc.GetManagers().front();
  TCSchematicObjectData resistor = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  for (int i = 0; i < kCornerParts; ++i) {
    resistor.LabelAt(3).text = "R" + std::to_string(i + 1);
    resistor.LabelAt(2).text = std::to_string(1 + i % 9) + "k";
    auto part = std::make_unique<TCSchematicObject>();
    part->CreateFromRecord(nullptr, resistor, 1.0f);
    part->DrawWithParts(nullptr, (i % 40) * 96 + 32, (i / 40) * 96 + 32, false);
    page.AppendObject(std::move(part));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vel::bench::QuietUiServices quiet;
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  vel::QtRunPlatform platform;
  vel::bench::EngineBenchSetting setting("corner-bench", platform);
  const std::filesystem::path& folder = setting.Folder();
  GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions.BuildDefaultOptions();
  int result = 0;
  {
    // Monte Carlo from F5, netlisted by the program's own netlister.
    InstallDocumentNetlister();
    HeadlessSchematicTemplate dividerTemplate;
    TCVelmoranthDoc* divider = dividerTemplate.OpenNewDocument();
    divider->SetupWorkingFiles((folder / "divider.qvs").string());
    DrawDivider(*divider);
    TCAnalysisSetup& setup = *divider->GetAnalysisSetup();
    setup.AC.Sweep.Enabled = 0;
    setup.Transient.Sweep = TCSweepData{0.0, 10e-3, 1e-6, TCSweepData::kLinear, 1};
    setup.Transient.MaxStep = 1e-6;
    TCReRun& trials = setup.ReRun;
    trials.ResistorTolerance = 5.0;
    trials.Mode = TCReRun::kModeMonteCarlo;
    trials.MonteCarloRuns = kTrials;
    RandomSource::Seed(1);
    const double list = vel::bench::ListSeconds(*divider, kTrials + 1);
    const double byHand =
        vel::bench::EngineSeconds((folder / "divider.cir").string(), (folder / "hand.out").string());
    if (!vel::bench::PrintRatio("200 Monte Carlo trials of the divider", "F5 to runs loaded", list,
                                "xspice by hand", byHand, 1.10)) {
      result = 1;
    }

    // Every corner of nine groups in one engine run.
    HeadlessSchematicTemplate cornerTemplate;
    TCVelmoranthDoc* corners = cornerTemplate.OpenNewDocument();
    corners->SetupWorkingFiles((folder / "corners.qvs").string());
    PlaceResistors(*corners);
    TCReRun& reRun = corners->GetAnalysisSetup()->ReRun;
    for (size_t group = 0; group < 9 && group < reRun.WorstCase.size(); ++group) {
      reRun.WorstCase[group].SetStrongAndWeak();
    }
    reRun.Mode = 3;
    reRun.RunEngineOnce = 1;
    corners->SetCornerModelSuffixes();
    // The two sides take turns, three rounds, and each keeps its best
    // round: a load that comes and goes on a shared machine then weighs
    // on neither side alone.
    double cornerList = -1;
    double controlFiles = -1;
    double firstList = -1;
    double firstFiles = -1;
    const auto best = [](double kept, double round) { return kept < 0 || (round >= 0 && round < kept) ? round : kept; };
    for (int round = 0; round < kCornerRounds; ++round) {
      auto start = std::chrono::steady_clock::now();
      double cpuStart = ThreadCpuSeconds();
      const bool built = !corners->BuildWorstCaseRunList().empty() &&
                         corners->Data().m_runs.GetRunCount() == kCorners;
      if (!built) {
        cornerList = -1;
        break;
      }
      const double listRound = SecondsSince(start);
      const double listCpu = ThreadCpuSeconds() - cpuStart;
      cornerList = best(cornerList, listRound);
      start = std::chrono::steady_clock::now();
      cpuStart = ThreadCpuSeconds();
      bool prepared = true;
      for (int i = 0; i < kCorners && prepared; ++i) prepared = corners->PrepareRunControlFile(0);
      if (!prepared) {
        controlFiles = -1;
        break;
      }
      const double filesRound = SecondsSince(start);
      const double filesCpu = ThreadCpuSeconds() - cpuStart;
      controlFiles = best(controlFiles, filesRound);
      if (round == 0) {
        firstList = listRound;
        firstFiles = filesRound;
      }
      // Every round is shown, so a best taken from one quiet moment shows;
      // the processor time beside it is what the program itself did, the
      // rest of the wall time waiting, mostly for the disk.
      std::printf(
          "  corners round %d: corner list %.3f s; control files alone %.3f s; ratio %.3f "
          "(processor time %.3f s and %.3f s, ratio %.3f)\n",
          round + 1, listRound, filesRound, listRound / filesRound, listCpu, filesCpu, listCpu / filesCpu);
      std::fflush(stdout);
    }
    // A user's first list writes every model library; a list run again
    // finds them in place. The first round stands alone so the best of
    // three, which may pair rounds of either kind, hides neither.
    if (!vel::bench::PrintRatio("2^9 corners of 1,000 parts, first list (writes the 512 model libraries)",
                                "corner list", firstList, "control files alone", firstFiles, 1.5)) {
      result = 1;
    }
    if (!vel::bench::PrintRatio("2^9 corners of 1,000 parts in one engine run, best of three "
                                "(rounds 2 and 3 keep the libraries already written)",
                                "corner list", cornerList, "control files alone", controlFiles, 1.5)) {
      result = 1;
    }
  }
  return result;
}
