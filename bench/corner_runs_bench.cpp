// Worst-case and Monte Carlo lists against their floors, side by side in
// one run (run in the Release build):
//
//   Monte Carlo  200 trials of a divider (a 10^4-point transient each) from
//                F5 to the 201 runs loaded, beside `xspice` run by hand on
//                the same netlist and trial file          goal <= 1.10
//   corners      the all-in-one-run list of 2^9 = 512 corners of a
//                1,000-part schematic (control file, value lines, rows and
//                model library per corner, the corner file), beside 512
//                control files written alone                goal <= 1.5
//
// Both use the program's own netlister: on a divider drawn as a user
// would, and on a page of 1,000 resistors.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "bench/support/engine_bench.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/random_source.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "platform/ui_services.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/run/run_road.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"

extern char** environ;

namespace {

constexpr int kTrials = 200;
constexpr int kCornerParts = 1000;
constexpr int kCorners = 512;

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

// The log pane's lines stay out of the figures: only what is not a
// status line reaches stderr, so a failed step still says why.
class QuietUiServices final : public vel::UiServices {
 public:
  vel::MessageAnswer ShowMessage(std::string_view, vel::MessageButtons buttons, vel::MessageIcon,
                                 std::string_view) override {
    return vel::FirstButtonAnswer(buttons);
  }
  void SetStatusText(std::string_view) override {}
  void AddLogLine(std::string_view title, std::string_view text) override {
    if (title == "Status") return;
    std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(text.size()), text.data());
  }
  void SetWaitCursor(bool) override {}
  void Beep() override {}
};

using vel::bench::SecondsSince;

// Wall seconds of one engine run on `netlist`, -1 when it failed.
double EngineSeconds(const std::string& netlist, const std::string& output) {
  return vel::bench::ProgramSeconds({VEL_XSPICE_PATH, "-r", output, "-b", netlist});
}

// F5 to the list loaded; -1 when not every run holds a transient.
double ListSeconds(TCVelmoranthDoc& doc, int runs) {
  auto& road = static_cast<vel::TCRunRoad&>(*doc.GetRunner());
  const auto start = std::chrono::steady_clock::now();
  road.Run(doc.GetFirstView(), true);
  if (road.IsRunActive()) {
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (!road.IsRunActive()) loop.quit();
    });
    check.start(1);
    loop.exec();
  }
  const double seconds = SecondsSince(start);
  if (doc.Data().m_runs.GetRunCount() != runs) return -1;
  for (int i = 0; i < runs; ++i) {
    const TCOutputWaveformData* run = doc.Data().m_runs.GetRun(i);
    if (run == nullptr || !run->HasRecord(3)) return -1;
  }
  return seconds;
}

bool Print(const char* what, const char* ours, double list, const char* floor, double alone, double goal) {
  if (list <= 0 || alone <= 0) {
    std::printf("%s: a step failed (%s %.3f s, %s %.3f s)\n", what, ours, list, floor, alone);
    return false;
  }
  const double ratio = list / alone;
  std::printf("%s: %s %.3f s; %s %.3f s; ratio %.3f, goal <= %.2f: %s\n", what, ours, list, floor, alone, ratio,
              goal, ratio <= goal ? "met" : "NOT met");
  return true;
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
  QuietUiServices quiet;
  vel::UiServices* previousUi = vel::InstallUiServices(&quiet);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmoranth-corner-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  RegisterSchematicCoreClasses();
  vel::testing::ScopedBuiltinFixture builtins(vel::testing::BuiltinDrawings::Started);
  vel::QtRunPlatform platform;
  vel::InstallRunRoad(&platform);
  GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = VEL_XSPICE_PATH;
  GetVelmoranthGlobalData().ProgramOptions.Engine.BeepWhenFinished = 0;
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
    const double list = ListSeconds(*divider, kTrials + 1);
    const double byHand = EngineSeconds((folder / "divider.cir").string(), (folder / "hand.out").string());
    if (!Print("200 Monte Carlo trials of the divider", "F5 to runs loaded", list, "xspice by hand", byHand, 1.10)) {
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
    auto start = std::chrono::steady_clock::now();
    const bool built = !corners->BuildWorstCaseRunList().empty() &&
                       corners->Data().m_runs.GetRunCount() == kCorners;
    const double cornerList = built ? SecondsSince(start) : -1;
    start = std::chrono::steady_clock::now();
    bool prepared = true;
    for (int i = 0; i < kCorners && prepared; ++i) prepared = corners->PrepareRunControlFile(0);
    const double controlFiles = prepared ? SecondsSince(start) : -1;
    if (!Print("2^9 corners of 1,000 parts in one engine run", "corner list", cornerList, "control files alone",
               controlFiles, 1.5)) {
      result = 1;
    }
  }
  vel::InstallRunRoad(nullptr);
  InstallNetlisterMaker({});
  std::filesystem::remove_all(folder);
  vel::InstallUiServices(previousUi);
  return result;
}
