// Worst-case corners and Monte Carlo trials from F5 through the real
// engine. The circuit: a divider fed by the swept source VPSWC (10 V,
// R1 1k, R2 3k, net "out") beside 1 mA into R3 (1k, TC1 0.004, net "r3"),
// every tolerance 5 %. Each run's voltages are computed here from its
// corner letters or from the values its re-run file drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "foundation/random_source.h"
#include "libraries/model_types.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/net_list.h"
#include "platform/qt/qt_run_platform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_record.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/run/run_road.h"
#include "simulation/run/run_seams.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace vel::testing;
using vel::Point;

constexpr int kCornerTransientPlot = 3;
constexpr int kCornerCurrentSourceEntry = 29;
constexpr int kCornerNpnEntry = 43;
constexpr double kR3Tc1 = 0.004;

class CornerRunsEngineTest : public DrawnSchematicEngineTest {
 protected:
  CornerRunsEngineTest() : DrawnSchematicEngineTest("corners.qvs") {
    TCReRun& reRun = Analysis().ReRun;
    reRun.ResistorTolerance = reRun.CapacitorTolerance = reRun.InductorTolerance = 5.0;
    reRun.SourceTolerance = 5.0;
  }

  // A DC source as the editor places it: its generator record knows its
  // shape and holds the value the label shows.
  void PlaceDcSource(int entry, const std::string& designator, Point at, double value, const std::string& text,
                     int turns = 0) {
    TCSchematicObject& source = Place(entry, designator, at, "DC " + text, turns);
    TCGeneratorData& data = *source.record.sourceData;
    data.sourceKind = SourceKindToBuiltinEntry(source.record.componentKind);
    data.dc.dcText = text;
    data.dc.dcValue = value;
  }
  // VPSWC, R1 and R2 on the left; 1 mA into R3 on the right; one ground
  // bus. The sources are of the entries given (DC by default).
  void DrawCornerCircuit(int voltageEntry = kSourceEntry, int currentEntry = kCornerCurrentSourceEntry,
                         const std::string& current = "I1") {
    PlaceDcSource(voltageEntry, "VPSWC", {64, 160}, 10.0, "10");
    Place(kResistorEntry, "R1", {160, 96}, "1k");
    Place(kResistorEntry, "R2", {320, 160}, "3k", 1);
    PlaceDcSource(currentEntry, current, {480, 224}, 1e-3, "1m", 2);
    TCSchematicObject& r3 = Place(kResistorEntry, "R3", {640, 160}, "1k", 1);
    ASSERT_GT(r3.record.LabelCount(), 7u);
    r3.record.LabelAt(7).text = "0.004";
    r3.record.LabelAt(7).value = "0.004";
    Place(kGroundEntry, "G1", {192, 352}, "");
    const Point out = End("R1", 1) + Point(128, 0);
    Wire({End("VPSWC", 0), {End("VPSWC", 0).x, End("R1", 0).y}, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    const Point top(End("R3", 0).x, End("R3", 0).y - 32);
    Wire({End(current, 1), {End(current, 1).x, top.y}, top, End("R3", 0)});
    const int32_t bus = 320;
    for (const auto& [part, pin] : std::vector<std::pair<std::string, size_t>>{
             {"VPSWC", 1}, {"R2", 1}, {current, 0}, {"R3", 1}}) {
      Wire({End(part, pin), {End(part, pin).x, bus}});
    }
    Wire({{End("VPSWC", 1).x, bus}, {End("R3", 1).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
    NameNetAt(out, "out");
    NameNetAt(top, "r3");
  }

  // A node's voltage at run `index`'s operating point; negative codes say
  // what was missing.
  double Node(int index, const std::string& net) { return OperatingPointNode(index, net); }
};

// Groups 5, 6 and 8 on strong and weak, every other group nominal.
class DividerCornersEngineTest : public CornerRunsEngineTest {
 protected:
  DividerCornersEngineTest() { DrawCornerCircuit(); }
  DividerCornersEngineTest(int voltageEntry, int currentEntry, const std::string& current) {
    DrawCornerCircuit(voltageEntry, currentEntry, current);
  }
  void SelectPassiveSourceAndTemperatureCorners(double runEngineOnce) {
    TCReRun& reRun = Analysis().ReRun;
    for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
    for (size_t group : {5u, 6u, 8u}) reRun.WorstCase[group].SetStrongAndWeak();
    reRun.Mode = TCReRun::kModeWorstCase;
    reRun.RunEngineOnce = runEngineOnce;
  }
  static double Sign(const std::string& name, const char* plus, const char* minus) {
    return name.find(plus) != std::string::npos ? 1.0 : name.find(minus) != std::string::npos ? -1.0 : 0.0;
  }
  // The divider's ratio holds whatever R1 and R2 move together: only the
  // source's corner moves V(out).
  static double CornerOut(const std::string& name) { return 7.5 * (1.0 + 0.05 * Sign(name, "SG", "WG")); }
  static double CornerR3(const std::string& name) {
    const double r = Sign(name, "WRLC", "SRLC");
    const double t = name.find("ST") != std::string::npos ? 125.0 : name.find("WT") != std::string::npos ? -40.0 : 27.0;
    return 1.0 * (1.0 + 0.05 * r) * (1.0 + kR3Tc1 * (t - 27.0));
  }
  void ExpectEightCorners() {
    const std::vector<std::string> names = {
        "NN:NP:NnM:NpM:SRLC:SG:NX:NQRC:ST", "NN:NP:NnM:NpM:SRLC:SG:NX:NQRC:WT",
        "NN:NP:NnM:NpM:SRLC:WG:NX:NQRC:ST", "NN:NP:NnM:NpM:SRLC:WG:NX:NQRC:WT",
        "NN:NP:NnM:NpM:WRLC:SG:NX:NQRC:ST", "NN:NP:NnM:NpM:WRLC:SG:NX:NQRC:WT",
        "NN:NP:NnM:NpM:WRLC:WG:NX:NQRC:ST", "NN:NP:NnM:NpM:WRLC:WG:NX:NQRC:WT"};
    ASSERT_EQ(RunNames(), names) << ::testing::PrintToString(LogTexts());
    for (int i = 0; i < int(names.size()); ++i) {
      const std::string& name = names[size_t(i)];
      EXPECT_NEAR(Node(i, "out"), CornerOut(name), 1e-6) << name;
      EXPECT_NEAR(Node(i, "r3"), CornerR3(name), 1e-6) << name;
    }
  }
};

TEST_F(DividerCornersEngineTest, OneEngineRunPerCorner) {
  SelectPassiveSourceAndTemperatureCorners(0);
  RunToTheEnd();
  EXPECT_EQ(Analysis().ReRun.Mode, TCReRun::kModeWorstCase);
  EXPECT_EQ(CountLogged("Status", "Running Spice Engine..."), 8) << ::testing::PrintToString(LogTexts());
  ExpectEightCorners();
}

TEST_F(DividerCornersEngineTest, AllCornersInOneEngineRunFromTheWorstCaseFile) {
  SelectPassiveSourceAndTemperatureCorners(1);
  RunToTheEnd();
  EXPECT_EQ(Analysis().ReRun.Mode, 3);
  EXPECT_EQ(CountLogged("Status", "Running Spice Engine..."), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(std::filesystem::exists(File("cornersWC.rrn")));
  ExpectEightCorners();
  // The file as written by hand from the corners: per run its model
  // library, the swept source raised 5 % by "SG" and lowered by "WG", each
  // resistor lowered 5 % by "SRLC" and raised by "WRLC", and the corner's
  // temperature.
  struct Corner {
    const char* name;
    const char* source;
    const char* r1;
    const char* r2;
    const char* r3;
    const char* temperature;
  };
  const Corner corners[] = {
      {"NN:NP:NnM:NpM:SRLC:SG:NX:NQRC:ST", "10.5", "950", "2.85k", "950", "125"},
      {"NN:NP:NnM:NpM:SRLC:SG:NX:NQRC:WT", "10.5", "950", "2.85k", "950", "-40"},
      {"NN:NP:NnM:NpM:SRLC:WG:NX:NQRC:ST", "9.5", "950", "2.85k", "950", "125"},
      {"NN:NP:NnM:NpM:SRLC:WG:NX:NQRC:WT", "9.5", "950", "2.85k", "950", "-40"},
      {"NN:NP:NnM:NpM:WRLC:SG:NX:NQRC:ST", "10.5", "1.05k", "3.15k", "1.05k", "125"},
      {"NN:NP:NnM:NpM:WRLC:SG:NX:NQRC:WT", "10.5", "1.05k", "3.15k", "1.05k", "-40"},
      {"NN:NP:NnM:NpM:WRLC:WG:NX:NQRC:ST", "9.5", "1.05k", "3.15k", "1.05k", "125"},
      {"NN:NP:NnM:NpM:WRLC:WG:NX:NQRC:WT", "9.5", "1.05k", "3.15k", "1.05k", "-40"},
  };
  std::string expected;
  for (const Corner& c : corners) {
    std::string library = c.name;
    std::replace(library.begin(), library.end(), ':', '%');
    expected += std::string(".rerun ") + c.name + "\r\n";
    expected += ".lib " + File("cornersWC" + library + ".lib") + "\r\n";
    expected += std::string("vpswc ") + c.source + " DCVALUE DC\r\n";
    expected += std::string("r1 ") + c.r1 + " r \r\n";
    expected += std::string("r2 ") + c.r2 + " r \r\n";
    expected += std::string("r3 ") + c.r3 + " r \r\n";
    expected += std::string(".TEMP ") + c.temperature + " \r\n";
    expected += ".rrend\r\n";
  }
  EXPECT_EQ(vel::testing::ReadFileBytes(File("cornersWC.rrn")), expected);
}

// A source whose record holds no values of its own, or no record at all,
// is written by its label: no corner moves it, in one engine run per
// corner as in one for all, nothing drives it to 0, no line names a
// wrapper the netlist lacks, and the run says so once.
TEST_F(DividerCornersEngineTest, ASourceWithoutValuesOfItsOwnStaysAtItsLabelInEveryCorner) {
  const std::string warning = "The source VPSWC holds no source values; its corner is not applied";
  for (bool withRecord : {true, false}) {
    SCOPED_TRACE(withRecord);
    TCSchematicObjectData& record = parts_.at("VPSWC")->record;
    if (withRecord) {
      record.sourceData = std::make_unique<TCGeneratorData>();
    } else {
      record.sourceData.reset();
    }
    for (double runEngineOnce : {0.0, 1.0}) {
      SCOPED_TRACE(runEngineOnce);
      const int warningsBefore = CountLogged("Netlist warning", warning);
      SelectPassiveSourceAndTemperatureCorners(runEngineOnce);
      RunToTheEnd();
      EXPECT_EQ(CountLogged("Netlist warning", warning), warningsBefore + 1) << ::testing::PrintToString(LogTexts());
      ASSERT_EQ(RunNames().size(), 8u) << ::testing::PrintToString(LogTexts());
      for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(Node(i, "out"), 7.5, 1e-6) << RunNames()[size_t(i)];
        EXPECT_NEAR(Node(i, "r3"), CornerR3(RunNames()[size_t(i)]), 1e-6) << RunNames()[size_t(i)];
      }
    }
  }
}

// The shaped sources' corners: an exponential source VPSWC varies its DC
// value (seen by the operating point; its transient follows the EXP
// shape, 0 to 4 V, in every corner), a pulse current source IPSWC its
// pulsed level (seen at the pulse's top, 1 mA nominal).
class ShapedSourceCornersEngineTest : public DividerCornersEngineTest {
 protected:
  ShapedSourceCornersEngineTest()
      : DividerCornersEngineTest(TCGeneratorData::kExponentialVoltage, TCGeneratorData::kPulseCurrent, "IPSWC") {
    TCGeneratorData& v = *parts_.at("VPSWC")->record.sourceData;
    v.exponential = TCExponentialGeneratorData();
    v.exponential.initialValue = 0.0;
    v.exponential.pulsedValue = 4.0;
    v.exponential.riseDelay = 0.0;
    v.exponential.riseTimeConstant = 1e-6;
    v.exponential.fallDelay = 1.0;
    v.exponential.fallTimeConstant = 1.0;
    v.exponential.UpdateTexts();
    TCGeneratorData& i = *parts_.at("IPSWC")->record.sourceData;
    i.dc.dcValue = 0.0;
    i.dc.dcText = "0";
    i.pulse = TCPulseGeneratorData();
    i.pulse.initialValue = 0.0;
    i.pulse.pulsedValue = 1e-3;
    i.pulse.delay = 0.0;
    i.pulse.riseTime = i.pulse.fallTime = 1e-9;
    i.pulse.pulseWidth = 1.0;
    i.pulse.period = 2.0;
    i.pulse.UpdateTexts();
    TCAnalysisSetup& setup = Analysis();
    setup.Transient.Sweep.Enabled = 1;
    setup.Transient.Sweep.Start = 0;
    setup.Transient.Sweep.Stop = 1e-3;
    setup.Transient.MaxStep = 10e-6;
  }
  // A net's last transient value in run `index`.
  double LastTransient(int index, const std::string& net) {
    TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(index);
    if (run == nullptr) return -1;
    const int record = run->FindRecord(kCornerTransientPlot);
    if (record < 0) return -2;
    for (const TCSignal& signal : run->Records[size_t(record)].Signals) {
      if (ToLowerAscii(signal.Name) == net && !signal.Values.values.empty()) return signal.Values.values.back();
    }
    return -3;
  }
};

TEST_F(ShapedSourceCornersEngineTest, ExponentialAndPulseCurrentSourcesTakeTheirCornersInBothModes) {
  for (double runEngineOnce : {0.0, 1.0}) {
    SCOPED_TRACE(runEngineOnce);
    SelectPassiveSourceAndTemperatureCorners(runEngineOnce);
    RunToTheEnd();
    const std::vector<std::string> names = RunNames();
    ASSERT_EQ(names.size(), 8u) << ::testing::PrintToString(LogTexts());
    for (int i = 0; i < 8; ++i) {
      const std::string& name = names[size_t(i)];
      const double g = Sign(name, "SG", "WG");
      EXPECT_NEAR(Node(i, "out"), CornerOut(name), 1e-6) << name;
      EXPECT_NEAR(LastTransient(i, "out"), 3.0, 1e-6) << name;
      EXPECT_NEAR(LastTransient(i, "r3"), CornerR3(name) * (1.0 + 0.05 * g), 1e-6) << name;
    }
  }
}

// Trials drawn from a seeded sequence: each run's V(out) is the divider of
// the values its file row drew, and the spread over 200 trials is the one
// the partial derivatives of 10·R2/(R1 + R2) give.
TEST_F(DividerCornersEngineTest, MonteCarloTrialsSpreadAsTheirDrawnValues) {
  const struct {
    int32_t distribution;
    double sigmaPerTolerance;  // of one drawn value, in tolerances
  } laws[] = {{0, 2.97 / std::sqrt(3.0)}, {1, 0.6513}};
  // A display cache an earlier list left for its second run.
  TCOutputWaveformData earlier;
  earlier.RunName = "R=2K";
  ASSERT_TRUE(earlier.SaveCache(File("corners1.out")));
  for (const auto& law : laws) {
    SCOPED_TRACE(law.distribution);
    RandomSource::Seed(4242);
    TCReRun& reRun = Analysis().ReRun;
    reRun.Mode = TCReRun::kModeMonteCarlo;
    reRun.MonteCarloRuns = 200;
    reRun.Distribution = law.distribution;
    RunToTheEnd();
    ASSERT_EQ(RunNames().size(), 201u) << ::testing::PrintToString(LogTexts());
    EXPECT_EQ(RunNames()[0], "Run 0");
    EXPECT_EQ(RunNames()[1], "Run 1");
    EXPECT_EQ(RunNames()[200], "Run 200");
    EXPECT_NEAR(Node(0, "out"), 7.5, 1e-6);
    TCReRunDataSet file;
    file.Enabled = 1;
    ASSERT_TRUE(file.ReadReRunFile(File("cornersMC.rrn")));
    ASSERT_EQ(file.Runs.size(), 200u);
    // A passive value's tolerance is 5/300 of it; both laws stay within
    // 2.97 tolerances.
    const double spread = 2.97 * 5.0 / 300.0;
    const double low = 10.0 * 3000 * (1 - spread) / (1000 * (1 + spread) + 3000 * (1 - spread));
    const double high = 10.0 * 3000 * (1 + spread) / (1000 * (1 - spread) + 3000 * (1 + spread));
    double sum = 0.0, squares = 0.0;
    for (size_t i = 0; i < file.Runs.size(); ++i) {
      double r1 = 0.0, r2 = 0.0;
      for (const TCReRunData& row : file.Runs[i].Rows) {
        if (row.Device == "r1") r1 = row.Value;
        if (row.Device == "r2") r2 = row.Value;
      }
      ASSERT_NEAR(r1, 1000.0, 1000.0 * spread * (1 + 1e-12)) << i;
      ASSERT_NEAR(r2, 3000.0, 3000.0 * spread * (1 + 1e-12)) << i;
      const double out = Node(int(i) + 1, "out");
      const double expected = 10.0 * r2 / (r1 + r2);
      EXPECT_NEAR(out, expected, 1e-9 * expected) << i;
      EXPECT_GE(out, low * (1 - 1e-12)) << i;
      EXPECT_LE(out, high * (1 + 1e-12)) << i;
      sum += out;
      squares += out * out;
    }
    const double n = double(file.Runs.size());
    const double mean = sum / n;
    const double sigma = std::sqrt((squares - n * mean * mean) / (n - 1.0));
    const double s1 = law.sigmaPerTolerance * (1000.0 * 5.0 / 300.0);
    const double s2 = law.sigmaPerTolerance * (3000.0 * 5.0 / 300.0);
    const double d1 = -10.0 * 3000.0 / (4000.0 * 4000.0);
    const double d2 = 10.0 * 1000.0 / (4000.0 * 4000.0);
    const double analytic = std::sqrt(d1 * d1 * s1 * s1 + d2 * d2 * s2 * s2);
    EXPECT_NEAR(mean, 7.5, 3.0 * analytic / std::sqrt(n));
    EXPECT_NEAR(sigma, analytic, 0.15 * analytic);
  }
}

// 10 uA into the base of Q1, RC (1k) from 5 V to the collector (net "c").
// Q1's model comes from a test library (BF = 100, no corner description of
// its own); its corners come from the descriptions the program ships.
class NpnCornersEngineTest : public CornerRunsEngineTest {
 protected:
  NpnCornersEngineTest() {
    librariesBefore_ = GetVelmoranthDataBase().modelDataBase.libraries;
    AddLibrary(GetDefaultFolder(), "Velmoranth.lib",
               ReadFileBytes(std::string(VEL_SOURCE_DIR) + "/data/Default/Velmoranth.lib"));
    AddLibrary(GetSystemFolder(), "stage.lib", ".MODEL QSTAGE NPN(BF=100)\r\n\r\n");
    DrawStage();
  }
  ~NpnCornersEngineTest() override { GetVelmoranthDataBase().modelDataBase.libraries = librariesBefore_; }

  void AddLibrary(const std::string& folder, const std::string& fileName, const std::string& text) {
    WriteFileWithFolders(folder + fileName, text);
    TCModelDataBaseData library;
    library.folder = folder;
    library.fileName = fileName;
    ASSERT_TRUE(library.LoadLibraryFile()) << fileName;
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
  }
  void DrawStage() {
    PlaceDcSource(kSourceEntry, "VCC", {64, 160}, 5.0, "5");
    Place(kResistorEntry, "RC", {160, 96}, "1k");
    PlaceDcSource(kCornerCurrentSourceEntry, "I1", {256, 256}, 10e-6, "10u", 2);
    TCSchematicObject& q1 = Place(kCornerNpnEntry, "Q1", {416, 192}, "");
    TCDataBaseIdInfo& model = q1.record.model.identity;
    model.kind = TCDataBaseIdInfo::kModel;
    model.keyword = "MODEL";
    model.name = "QSTAGE_XN";
    model.modelType = "NPN";
    model.folder = GetSystemFolder();
    model.fileName = "stage.lib";
    q1.record.model.hasValues = 1;
    Place(kGroundEntry, "G1", {192, 416}, "");
    Wire({End("VCC", 0), {End("VCC", 0).x, End("RC", 0).y}, End("RC", 0)});
    const Point collector(End("Q1", 0).x, End("RC", 1).y);
    Wire({End("RC", 1), collector, End("Q1", 0)});
    Wire({End("I1", 1), {End("I1", 1).x, End("Q1", 1).y}, End("Q1", 1)});
    const int32_t bus = 384;
    for (const auto& [part, pin] : std::vector<std::pair<std::string, size_t>>{{"VCC", 1}, {"I1", 0}, {"Q1", 2}}) {
      Wire({End(part, pin), {End(part, pin).x, bus}});
    }
    Wire({{End("VCC", 1).x, bus}, {End("Q1", 2).x, bus}});
    Wire({{End("G1", 0).x, bus}, End("G1", 0)});
    Finish();
    NameNetAt(collector, "c");
  }

  TempFolder dataFolder_;
  ScopedDataFolders folders_{dataFolder_.File("data"), {}};
  std::vector<TCModelDataBaseData> librariesBefore_;
};

// Strong takes the shipped strong description (BF x 1.5), weak its weak
// one (x 0.6); V(c) = 5 V - 1k x BF x 10 uA.
TEST_F(NpnCornersEngineTest, EachCornerOfTheNpnGroupTakesItsDescribedGain) {
  for (double runEngineOnce : {0.0, 1.0}) {
    SCOPED_TRACE(runEngineOnce);
    TCReRun& reRun = Analysis().ReRun;
    for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
    reRun.WorstCase[0].SetAllCorners();
    reRun.Mode = TCReRun::kModeWorstCase;
    reRun.RunEngineOnce = runEngineOnce;
    RunToTheEnd();
    EXPECT_EQ(RunNames(), (std::vector<std::string>{"SN:NP:NnM:NpM:NRLC:NG:NX:NQRC:NT",
                                                    "NN:NP:NnM:NpM:NRLC:NG:NX:NQRC:NT",
                                                    "WN:NP:NnM:NpM:NRLC:NG:NX:NQRC:NT"}))
        << ::testing::PrintToString(LogTexts());
    const double gains[] = {150.0, 100.0, 60.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Node(i, "c"), 5.0 - 0.01 * gains[i], 1e-5) << i;
  }
}

// Monte Carlo draws BF by the shipped nominal description (tolerance
// bf/10) and RC by its 5 %: V(c) = 5 V - RC x BF x 10 uA of each trial.
TEST_F(NpnCornersEngineTest, MonteCarloTrialsTakeTheirDrawnGain) {
  RandomSource::Seed(77);
  TCReRun& reRun = Analysis().ReRun;
  reRun.Mode = TCReRun::kModeMonteCarlo;
  reRun.MonteCarloRuns = 20;
  reRun.Distribution = 0;
  RunToTheEnd();
  ASSERT_EQ(RunNames().size(), 21u) << ::testing::PrintToString(LogTexts());
  EXPECT_NEAR(Node(0, "c"), 4.0, 1e-5);
  TCReRunDataSet file;
  file.Enabled = 1;
  ASSERT_TRUE(file.ReadReRunFile(File("cornersMC.rrn")));
  ASSERT_EQ(file.Runs.size(), 20u);
  for (size_t i = 0; i < file.Runs.size(); ++i) {
    double bf = 0.0, rc = 0.0;
    for (const TCReRunData& row : file.Runs[i].Rows) {
      if (row.Device == "q1" && row.Parameter == "bf") bf = row.Value;
      if (row.Device == "rc") rc = row.Value;
    }
    ASSERT_NEAR(bf, 100.0, 29.7 * (1 + 1e-12)) << i;
    ASSERT_NEAR(rc, 1000.0, 1000.0 * 2.97 * 5.0 / 300.0 * (1 + 1e-12)) << i;
    EXPECT_NEAR(Node(int(i) + 1, "c"), 5.0 - rc * bf * 10e-6, 1e-5) << i;
  }
}

// The corner chosen on the worst-case page holds in Monte Carlo trials and
// in parametric sweeps too: with only the NPN group's strong corner chosen
// Q1 runs with the shipped strong gain (BF 150), and its trials draw BF
// around it by the nominal description's tolerance (bf/10).
TEST_F(NpnCornersEngineTest, MonteCarloTrialsRunAtTheChosenCorner) {
  RandomSource::Seed(78);
  TCReRun& reRun = Analysis().ReRun;
  for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
  reRun.WorstCase[0].SetStrongOnly();
  reRun.Mode = TCReRun::kModeMonteCarlo;
  reRun.MonteCarloRuns = 6;
  reRun.Distribution = 0;
  RunToTheEnd();
  ASSERT_EQ(RunNames().size(), 7u) << ::testing::PrintToString(LogTexts());
  EXPECT_NEAR(Node(0, "c"), 5.0 - 0.01 * 150.0, 1e-5);
  TCReRunDataSet file;
  file.Enabled = 1;
  ASSERT_TRUE(file.ReadReRunFile(File("cornersMC.rrn")));
  ASSERT_EQ(file.Runs.size(), 6u);
  for (size_t i = 0; i < file.Runs.size(); ++i) {
    double bf = 0.0, rc = 0.0;
    for (const TCReRunData& row : file.Runs[i].Rows) {
      if (row.Device == "q1" && row.Parameter == "bf") bf = row.Value;
      if (row.Device == "rc") rc = row.Value;
    }
    ASSERT_NEAR(bf, 150.0, 2.97 * 15.0 * (1 + 1e-12)) << i;
    EXPECT_NEAR(Node(int(i) + 1, "c"), 5.0 - rc * bf * 10e-6, 1e-5) << i;
  }
}

TEST_F(NpnCornersEngineTest, ParametricSweepsRunAtTheChosenCorner) {
  for (double runEngineOnce : {0.0, 1.0}) {
    SCOPED_TRACE(runEngineOnce);
    TCReRun& reRun = Analysis().ReRun;
    for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
    reRun.WorstCase[0].SetWeakOnly();
    reRun.Mode = TCReRun::kModeDisabled;
    reRun.RunEngineOnce = runEngineOnce;
    TCSelectParameter entry;
    entry.ComponentName = "RC";
    entry.ParameterName = "R";
    entry.Sweep = TCSweepData{1000, 2000, 1000, TCSweepData::kLinear, 1};
    Analysis().Parametric.Entries = {entry};
    Analysis().Parametric.Sweep.Enabled = 1;
    Analysis().Parametric.Sweep.Kind = TCSweepData::kLinear;
    RunToTheEnd();
    // One launch per value, or a base run and the values in one launch.
    const std::vector<double> rc = runEngineOnce == 0.0 ? std::vector<double>{1000, 2000}
                                                        : std::vector<double>{1000, 1000, 2000};
    ASSERT_EQ(RunNames().size(), rc.size()) << ::testing::PrintToString(LogTexts());
    // The weak description: BF x 0.6.
    for (size_t i = 0; i < rc.size(); ++i) EXPECT_NEAR(Node(int(i), "c"), 5.0 - rc[i] * 60.0 * 10e-6, 1e-5) << i;
  }
}

// With more than one corner ticked, a run that is not a corner list takes
// nominal first, then strong: run 0 of Monte Carlo is the nominal design
// and its trials centre on the nominal gain; a sweep runs at nominal too.
TEST_F(NpnCornersEngineTest, MixedCornerSelectionsRunAtNominal) {
  RandomSource::Seed(79);
  {
    SCOPED_TRACE("all corners, Monte Carlo");
    TCReRun& reRun = Analysis().ReRun;
    for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
    reRun.WorstCase[0].SetAllCorners();
    reRun.Mode = TCReRun::kModeMonteCarlo;
    reRun.MonteCarloRuns = 6;
    reRun.Distribution = 0;
    RunToTheEnd();
    ASSERT_EQ(RunNames().size(), 7u) << ::testing::PrintToString(LogTexts());
    EXPECT_NEAR(Node(0, "c"), 4.0, 1e-5);
    TCReRunDataSet file;
    file.Enabled = 1;
    ASSERT_TRUE(file.ReadReRunFile(File("cornersMC.rrn")));
    ASSERT_EQ(file.Runs.size(), 6u);
    for (size_t i = 0; i < file.Runs.size(); ++i) {
      double bf = 0.0, rc = 0.0;
      for (const TCReRunData& row : file.Runs[i].Rows) {
        if (row.Device == "q1" && row.Parameter == "bf") bf = row.Value;
        if (row.Device == "rc") rc = row.Value;
      }
      ASSERT_NEAR(bf, 100.0, 29.7 * (1 + 1e-12)) << i;
      EXPECT_NEAR(Node(int(i) + 1, "c"), 5.0 - rc * bf * 10e-6, 1e-5) << i;
    }
  }
  {
    SCOPED_TRACE("strong and nominal, parametric sweep");
    TCReRun& reRun = Analysis().ReRun;
    for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
    reRun.WorstCase[0].Strong = 1;
    reRun.WorstCase[0].Nominal = 1;
    reRun.WorstCase[0].Weak = 0;
    reRun.Mode = TCReRun::kModeDisabled;
    reRun.RunEngineOnce = 0.0;
    TCSelectParameter entry;
    entry.ComponentName = "RC";
    entry.ParameterName = "R";
    entry.Sweep = TCSweepData{1000, 2000, 1000, TCSweepData::kLinear, 1};
    Analysis().Parametric.Entries = {entry};
    Analysis().Parametric.Sweep.Enabled = 1;
    Analysis().Parametric.Sweep.Kind = TCSweepData::kLinear;
    RunToTheEnd();
    ASSERT_EQ(RunNames().size(), 2u) << ::testing::PrintToString(LogTexts());
    EXPECT_NEAR(Node(0, "c"), 4.0, 1e-5);
    EXPECT_NEAR(Node(1, "c"), 3.0, 1e-5);
  }
}

}  // namespace
