// Worst-case corners and Monte Carlo trials of the semiconductor groups
// from F5 through the real engine: a diode, an NPN, a PNP, an NMOS, a PMOS
// and an N-channel JFET, each biased on its own, their models from a test
// library and their corners and tolerances from the descriptions the
// program ships. Every run's voltages must be those that ngspice gives for
// a deck written here by hand with that run's model values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/random_source.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/records/rerun_data_set.h"
#include "simulation/records/sweep_kind.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using namespace vel::testing;
using vel::Point;

constexpr int kDeviceCornersCurrentSourceEntry = 29;
// The program's run options converge to a looser tolerance than ngspice's
// defaults; a corner moves these voltages by far more.
constexpr double kSameVolts = 1e-4;

// One device of the circuit: its part, model, nominal parameters and the
// corner values the shipped descriptions give them (worked out by hand:
// a number multiplies, a bracketed term adds), and the net that shows it.
struct DeviceRow {
  const char* designator;
  int entry;
  const char* model;  // nominal name, without the corner suffix
  const char* type;
  std::map<std::string, double> nominal, weak, strong;
  const char* net;
  size_t group;  // worst-case group
};

const std::vector<DeviceRow>& Devices() {
  static const std::vector<DeviceRow> rows = {
      {"D1", 40, "DSTAGE", "D", {{"is", 1e-14}, {"rs", 1}}, {{"is", 0.5e-14}, {"rs", 1.25}},
       {{"is", 2e-14}, {"rs", 0.8}}, "da", 0},
      {"Q1", 43, "QSTAGE", "NPN", {{"is", 1e-15}, {"bf", 100}}, {{"is", 0.7e-15}, {"bf", 60}},
       {{"is", 1.4e-15}, {"bf", 150}}, "qc", 0},
      {"Q2", 44, "QPSTAGE", "PNP", {{"is", 1e-15}, {"bf", 100}}, {{"is", 0.7e-15}, {"bf", 60}},
       {{"is", 1.4e-15}, {"bf", 150}}, "pc", 1},
      {"M1", 47, "MSTAGE", "NMOS", {{"level", 1}, {"vto", 1}, {"kp", 1e-3}}, {{"level", 1}, {"vto", 1.1}, {"kp", 0.85e-3}},
       {{"level", 1}, {"vto", 0.9}, {"kp", 1.15e-3}}, "md", 2},
      {"M2", 48, "MPSTAGE", "PMOS", {{"level", 1}, {"vto", -1}, {"kp", 1e-3}},
       {{"level", 1}, {"vto", -1.1}, {"kp", 0.85e-3}}, {{"level", 1}, {"vto", -0.9}, {"kp", 1.15e-3}}, "pd", 3},
      {"J1", 51, "JSTAGE", "NJF", {{"vto", -2}, {"beta", 1e-3}}, {{"vto", -1.8}, {"beta", 0.85e-3}},
       {{"vto", -2.2}, {"beta", 1.15e-3}}, "jd", 2},
  };
  return rows;
}

std::string CardNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string ModelCard(const std::string& name, const DeviceRow& row, const std::map<std::string, double>& values) {
  std::string card = ".MODEL " + name + " " + row.type + "(";
  for (const auto& [parameter, value] : values) card += " " + parameter + "=" + CardNumber(value);
  return card + ")";
}

// The circuit by hand, its nodes and parts suffixed with `s`, each device
// under the model `<model><s>`.
std::string HandCircuit(const std::string& s) {
  std::string text =
      "vcc{s} vcc{s} 0 5\ni1{s} 0 da{s} 1m\nd1{s} da{s} 0 DSTAGE{s}\nrc{s} vcc{s} qc{s} 1k\ni2{s} 0 qb{s} 10u\n"
      "q1{s} qc{s} qb{s} 0 QSTAGE{s}\ni3{s} pb{s} 0 10u\nq2{s} pc{s} pb{s} vcc{s} QPSTAGE{s}\nrc2{s} pc{s} 0 1k\n"
      "rd1{s} vcc{s} md{s} 1k\nvg2{s} vg2{s} 0 2\nm1{s} md{s} vg2{s} 0 0 MSTAGE{s} w=10u l=10u\n"
      "vg3{s} vg3{s} 0 3\nm2{s} pd{s} vg3{s} vcc{s} vcc{s} MPSTAGE{s} w=10u l=10u\nrd2{s} pd{s} 0 1k\n"
      "rd3{s} vcc{s} jd{s} 400\nj1{s} jd{s} 0 0 JSTAGE{s}\n";
  for (size_t at = text.find("{s}"); at != std::string::npos; at = text.find("{s}", at)) text.replace(at, 3, s);
  return text;
}

// The program's device-type table, which files a diode's corner with the
// NPN group's, as the program installs it at start-up.
class LibraryDeviceTypeLookup final : public DeviceTypeIndexLookup {
 public:
  int DeviceTypeIndexOfName(std::string_view typeName) const override {
    return GetVelmoranthDataBase().DeviceTypeIndexOfName(typeName);
  }
};

class DeviceCornersEngineTest : public DrawnSchematicEngineTest {
 protected:
  DeviceCornersEngineTest() : DrawnSchematicEngineTest("devices.qvs") {
    previousLookup_ = RegisterDeviceTypeIndexLookup(&lookup_);
    librariesBefore_ = GetVelmoranthDataBase().modelDataBase.libraries;
    AddLibrary(GetDefaultFolder(), "Velmoranth.lib",
               ReadFileBytes(std::string(VEL_SOURCE_DIR) + "/data/Default/Velmoranth.lib"));
    std::string library;
    for (const DeviceRow& row : Devices()) library += ModelCard(std::string(row.model) + "_XN", row, row.nominal) + "\r\n\r\n";
    AddLibrary(GetSystemFolder(), "stages.lib", library);
    TCReRun& reRun = Analysis().ReRun;
    reRun.ResistorTolerance = reRun.CapacitorTolerance = reRun.InductorTolerance = reRun.SourceTolerance = 0.0;
    Draw();
  }
  ~DeviceCornersEngineTest() override {
    GetVelmoranthDataBase().modelDataBase.libraries = librariesBefore_;
    RegisterDeviceTypeIndexLookup(previousLookup_);
  }

  void AddLibrary(const std::string& folder, const std::string& fileName, const std::string& text) {
    WriteFileWithFolders(folder + fileName, text);
    TCModelDataBaseData library;
    library.folder = folder;
    library.fileName = fileName;
    ASSERT_TRUE(library.LoadLibraryFile()) << fileName;
    GetVelmoranthDataBase().modelDataBase.libraries.push_back(std::move(library));
  }

  // Each pin of a part gets a short wire away from the part's middle; a
  // pin on "0" that points down a ground symbol at its end, any other pin
  // a drop to its net's track (above the row for pins that point up,
  // below for the rest), the two tracks of a net joined right of the row;
  // the ground's upper track ends in a ground symbol of its own.
  void Connect(const std::string& designator, const std::vector<std::string>& nets) {
    Point centre{0, 0};
    for (size_t i = 0; i < nets.size(); ++i) centre = centre + End(designator, i);
    centre = {centre.x / int32_t(nets.size()), centre.y / int32_t(nets.size())};
    for (size_t i = 0; i < nets.size(); ++i) {
      const Point end = End(designator, i);
      Point step{end.x - centre.x, end.y - centre.y};
      step = std::abs(step.x) >= std::abs(step.y) ? Point(step.x >= 0 ? 32 : -32, 0) : Point(0, step.y >= 0 ? 32 : -32);
      if (step.x == 0 && step.y == 0) step = {0, 32};
      const Point far = end + step;
      Route({end, far});
      if (nets[i] == "0" && step.y < 0) {
        up_["0"].push_back(far);
      } else if (nets[i] == "0") {
        const std::string ground = "G" + designator + std::to_string(i);
        Place(kGroundEntry, ground, {far.x, far.y + 96}, "");
        Route({far, {far.x, End(ground, 0).y}, End(ground, 0)});
      } else {
        (step.y < 0 ? up_ : down_)[nets[i]].push_back(far);
        // The stub and its drop join into one wire: the pin's end stays an end.
        if (pinEnds_.emplace(nets[i], end).second) named_.push_back({end, nets[i]});
      }
    }
  }
  // A wire through the points, corners that coincide left out.
  void Route(std::vector<Point> points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() > 1) Wire(points);
  }
  void DrawTracks() {
    std::set<std::string> nets;
    for (const auto& [net, points] : up_) nets.insert(net);
    for (const auto& [net, points] : down_) nets.insert(net);
    int32_t index = 0;
    for (const std::string& net : nets) {
      const int32_t joint = 3600 + 40 * index;
      const bool both = up_.count(net) && down_.count(net);
      for (const bool up : {true, false}) {
        const auto found = (up ? up_ : down_).find(net);
        if (found == (up ? up_ : down_).end()) continue;
        const int32_t track = up ? -400 - 48 * index : 1600 + 48 * index;
        std::vector<int32_t> xs;
        for (const Point& far : found->second) {
          Route({far, {far.x, track}});
          xs.push_back(far.x);
        }
        if (both) xs.push_back(joint);
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
          if (xs[k] != xs[k + 1]) Route({{xs[k], track}, {xs[k + 1], track}});
        }
      }
      if (both) Route({{joint, -400 - 48 * index}, {joint, 1600 + 48 * index}});
      if (net == "0") {
        // The ground of the pins that point up, right of the row.
        const int32_t track = -400 - 48 * index;
        int32_t right = 0;
        for (const Point& far : up_.at(net)) right = std::max(right, far.x);
        Place(kGroundEntry, "GTOP", {right + 160, track + 96}, "");
        const Point pin = End("GTOP", 0);
        Route({{right, track}, {pin.x, track}, pin});
      }
      ++index;
    }
  }
  void Source(int entry, const std::string& designator, double value, const std::string& text, Point at,
              const std::vector<std::string>& nets) {
    TCSchematicObject& source = Place(entry, designator, at, "DC " + text);
    TCGeneratorData& data = *source.record.sourceData;
    data.sourceKind = SourceKindToBuiltinEntry(source.record.componentKind);
    data.dc.dcText = text;
    data.dc.dcValue = value;
    Connect(designator, nets);
  }
  void Resistor(const std::string& designator, const std::string& value, Point at, const std::vector<std::string>& nets) {
    Place(kResistorEntry, designator, at, value, 1);
    Connect(designator, nets);
  }

  void Draw() {
    Source(kSourceEntry, "VCC", 5.0, "5", {64, 600}, {"vcc", "0"});
    Source(kDeviceCornersCurrentSourceEntry, "I1", 1e-3, "1m", {224, 600}, {"0", "da"});
    Source(kDeviceCornersCurrentSourceEntry, "I2", 10e-6, "10u", {384, 600}, {"0", "qb"});
    Source(kDeviceCornersCurrentSourceEntry, "I3", 10e-6, "10u", {544, 600}, {"pb", "0"});
    Source(kSourceEntry, "VG2", 2.0, "2", {704, 600}, {"vg2", "0"});
    Source(kSourceEntry, "VG3", 3.0, "3", {864, 600}, {"vg3", "0"});
    Resistor("RC", "1k", {1024, 600}, {"vcc", "qc"});
    Resistor("RC2", "1k", {1184, 600}, {"pc", "0"});
    Resistor("RD1", "1k", {1344, 600}, {"vcc", "md"});
    Resistor("RD2", "1k", {1504, 600}, {"pd", "0"});
    Resistor("RD3", "400", {1664, 600}, {"vcc", "jd"});
    const std::map<std::string, std::vector<std::string>> pins = {
        {"D1", {"da", "0"}},       {"Q1", {"qc", "qb", "0"}},  {"Q2", {"pc", "pb", "vcc"}},
        {"M1", {"md", "vg2", "0"}}, {"M2", {"pd", "vg3", "vcc"}}, {"J1", {"jd", "0", "0"}}};
    int32_t x = 1984;
    for (const DeviceRow& row : Devices()) {
      TCSchematicObject& part = Place(row.entry, row.designator, {x, 600}, "");
      x += 280;
      TCDataBaseIdInfo& model = part.record.model.identity;
      model.kind = TCDataBaseIdInfo::kModel;
      model.keyword = "MODEL";
      model.name = std::string(row.model) + "_XN";
      model.modelType = row.type;
      model.folder = GetSystemFolder();
      model.fileName = "stages.lib";
      part.record.model.hasValues = 1;
      if (row.entry == 47 || row.entry == 48) {
        for (size_t label : {size_t(4), size_t(5)}) part.record.LabelAt(label).text = part.record.LabelAt(label).value = "10u";
      }
      Connect(row.designator, pins.at(row.designator));
    }
    DrawTracks();
    Finish();
    for (const auto& [at, name] : named_) NameNetAt(at, name);
  }

  double Node(int index, const std::string& net) { return OperatingPointNode(index, net); }

  // ngspice on the hand-written deck: one copy of the circuit per entry of
  // `models` (suffix to each device's model values); the printed voltages.
  std::map<std::string, double> HandRun(const std::map<std::string, std::vector<std::map<std::string, double>>>& models) {
    std::string deck = "hand-written corners\n", printed;
    for (const auto& [suffix, values] : models) {
      deck += HandCircuit(suffix);
      for (size_t d = 0; d < Devices().size(); ++d) {
        deck += ModelCard(Devices()[d].model + suffix, Devices()[d], values[d]) + "\n";
        printed += std::string(" v(") + Devices()[d].net + suffix + ")";
      }
    }
    deck += ".control\nop\nprint" + printed + "\nquit\n.endc\n.end\n";
    const NgspiceRun run = RunNgspiceBatch(handFolder_, "hand" + std::to_string(++hands_), deck);
    EXPECT_TRUE(run.ran) << run.output;
    return run.printed;
  }

  TempFolder dataFolder_;
  ScopedDataFolders folders_{dataFolder_.File("data"), {}};
  std::vector<TCModelDataBaseData> librariesBefore_;
  std::vector<std::pair<Point, std::string>> named_;
  std::map<std::string, std::vector<Point>> up_, down_;
  std::map<std::string, Point> pinEnds_;
  LibraryDeviceTypeLookup lookup_;
  DeviceTypeIndexLookup* previousLookup_ = nullptr;
  TempFolder handFolder_;
  int hands_ = 0;
};

// The corner letter of worst-case group `group` in a run name (groups 0 to
// 3 are its first four fields).
char Letter(const std::string& name, size_t group) {
  size_t at = 0;
  for (size_t g = 0; g < group; ++g) at = name.find(':', at) + 1;
  return name[at];
}

TEST_F(DeviceCornersEngineTest, WorstCaseCornersAreThoseOfTheHandWrittenDeck) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  TCReRun& reRun = Analysis().ReRun;
  for (TCWorstCaseData& group : reRun.WorstCase) group.SetNominalOnly();
  for (size_t group : {0u, 1u, 2u, 3u}) reRun.WorstCase[group].SetStrongAndWeak();
  reRun.Mode = TCReRun::kModeWorstCase;
  reRun.RunEngineOnce = 1;
  RunToTheEnd();
  const std::vector<std::string> names = RunNames();
  ASSERT_EQ(names.size(), 16u) << ::testing::PrintToString(LogTexts());
  std::map<std::string, std::vector<std::map<std::string, double>>> corners;
  for (const char* letter : {"w", "s"}) {
    for (const DeviceRow& row : Devices()) corners[letter].push_back(letter[0] == 'w' ? row.weak : row.strong);
  }
  const std::map<std::string, double> hand = HandRun(corners);
  for (int i = 0; i < int(names.size()); ++i) {
    for (const DeviceRow& row : Devices()) {
      const std::string letter(1, char(std::tolower(Letter(names[size_t(i)], row.group))));
      const std::string vector = std::string("v(") + row.net + letter + ")";
      ASSERT_TRUE(hand.count(vector)) << vector;
      EXPECT_NEAR(Node(i, row.net), hand.at(vector), kSameVolts) << names[size_t(i)] << " " << row.designator;
    }
  }
}

// Each trial draws the parameters the nominal descriptions give
// tolerances; the hand-written deck takes the drawn values from the
// trial's rows.
TEST_F(DeviceCornersEngineTest, MonteCarloTrialsAreThoseOfTheHandWrittenDeck) {
  if (!NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  RandomSource::Seed(113);
  TCReRun& reRun = Analysis().ReRun;
  reRun.Mode = TCReRun::kModeMonteCarlo;
  reRun.MonteCarloRuns = 4;
  reRun.Distribution = 0;
  RunToTheEnd();
  ASSERT_EQ(RunNames().size(), 5u) << ::testing::PrintToString(LogTexts());
  TCReRunDataSet file;
  file.Enabled = 1;
  ASSERT_TRUE(file.ReadReRunFile(File("devicesMC.rrn")));
  ASSERT_EQ(file.Runs.size(), 4u);
  std::map<std::string, std::vector<std::map<std::string, double>>> trials;
  for (const DeviceRow& row : Devices()) trials["n"].push_back(row.nominal);
  std::set<std::string> drawn;
  for (size_t t = 0; t < file.Runs.size(); ++t) {
    const std::string suffix = "t" + std::to_string(t);
    for (const DeviceRow& row : Devices()) {
      std::map<std::string, double> values = row.nominal;
      for (const TCReRunData& fileRow : file.Runs[t].Rows) {
        if (fileRow.Device != ToLowerAscii(row.designator) || !values.count(fileRow.Parameter)) continue;
        values[fileRow.Parameter] = fileRow.Value;
        drawn.insert(fileRow.Device + "." + fileRow.Parameter);
      }
      trials[suffix].push_back(values);
    }
  }
  // Every toleranced parameter of every device is drawn.
  EXPECT_EQ(drawn, (std::set<std::string>{"d1.is", "d1.rs", "q1.is", "q1.bf", "q2.is", "q2.bf", "m1.vto", "m1.kp",
                                          "m2.vto", "m2.kp", "j1.vto", "j1.beta"}));
  const std::map<std::string, double> hand = HandRun(trials);
  for (const DeviceRow& row : Devices()) {
    EXPECT_NEAR(Node(0, row.net), hand.at(std::string("v(") + row.net + "n)"), kSameVolts) << row.designator;
    for (size_t t = 0; t < file.Runs.size(); ++t) {
      const std::string vector = std::string("v(") + row.net + "t" + std::to_string(t) + ")";
      ASSERT_TRUE(hand.count(vector)) << vector;
      EXPECT_NEAR(Node(int(t) + 1, row.net), hand.at(vector), kSameVolts) << "trial " << t << " " << row.designator;
    }
  }
}

}  // namespace
