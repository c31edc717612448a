// A marching transient beside the other analyses, from F5 through the
// netlister, the real engine and the run road to the graph window, for a
// circuit of each kind of device: V1 (DC 2, AC 1) into R1 (2k), the device
// and C1 (1n) from the node "out" to ground. Every plot the run holds, its
// signals and their values, and the graphs the window offers, are those of
// the same run unmarched. The netlister saves the devices' quantities
// beside the nodes, as the program runs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/name_value_data.h"
#include "foundation/spice_parameters.h"
#include "netlist/model_lookup.h"
#include "results/model/output_waveform_data.h"
#include "tests/simulation_run/drawn_engine_fixture.h"
#include "tests/simulation_run/marching_graph_windows.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"

namespace {

using vel::Point;
using vel::testing::kCapacitorEntry;
using vel::testing::kGroundEntry;
using vel::testing::kResistorEntry;
using vel::testing::kSourceEntry;

constexpr int kKindsDiodeEntry = 40;
constexpr int kKindsNpnEntry = 43;
constexpr int kKindsNmosEntry = 47;

// The models the drawn parts name: each device type by its model type, the
// op-amp and the digital buffer as subcircuits of these names.
class DeviceKindsLibrary final : public TCNetlistModelLookup {
 public:
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    found_ = TCSpiceParameters();
    const std::string& type = model.identity.modelType;
    if (model.identity.name == "OPX" || model.identity.name == "DBUF") {
      found_.identity.kind = TCDataBaseIdInfo::kSubcircuit;
      found_.identity.keyword = "SUBCKT";
      found_.identity.name = model.identity.name;
      found_.identity.modelType = "X";
      found_.hasValues = 1;
      const std::vector<std::string> lines =
          model.identity.name == "OPX"
              // A one-pole op-amp (gain 1e5, a pole near 1 Hz) as a
              // follower of its input into a 10k load.
              ? std::vector<std::string>{".SUBCKT OPX inp vss", "G1 vss n1 inp o 1m", "R1 n1 vss 100Meg",
                                         "C1 n1 vss 1.59n", "E1 o vss n1 vss 1", "RL o vss 10k", ".ENDS"}
              : std::vector<std::string>{".SUBCKT DBUF #a $y", "a1 #a $y buf1",
                                         ".model buf1 d_buffer(rise_delay=1n fall_delay=1n)", ".ENDS"};
      for (const std::string& line : lines) found_.items.emplace_back(line, 0.0);
      return &found_;
    }
    std::string text;
    if (type == "D") text = "D (IS=2.52n N=1.752 RS=0.568 CJO=4p M=0.4 TT=20n BV=100 IBV=100u)";
    if (type == "NPN") text = "NPN (BF=100 IS=1e-15 CJE=5p CJC=2p TF=0.3n)";
    if (type == "NMOS") text = "NMOS (LEVEL=1 VTO=0.7 KP=1m CGSO=1n CGDO=1n)";
    if (text.empty()) return nullptr;
    found_.identity.kind = TCDataBaseIdInfo::kModel;
    if (!found_.ParseModelText({".MODEL " + model.identity.name + " " + text})) return nullptr;
    found_.identity.name = model.identity.name;
    return &found_;
  }

 private:
  TCSpiceParameters found_;
};

class MarchingDeviceKindsTest : public vel::testing::DrawnSchematicEngineTest {
 protected:
  MarchingDeviceKindsTest() : DrawnSchematicEngineTest("kinds.qvs", "kinds") {
    previousLookup_ = InstallNetlistModelLookup(&library_);
  }
  ~MarchingDeviceKindsTest() override { InstallNetlistModelLookup(previousLookup_); }

  // A short wire from the pin away from `centre`; answers its far end.
  Point Stub(Point pin, Point centre) {
    Point step{pin.x - centre.x, pin.y - centre.y};
    step = std::abs(step.x) >= std::abs(step.y) ? Point(step.x >= 0 ? 48 : -48, 0) : Point(0, step.y >= 0 ? 48 : -48);
    const Point far = pin + step;
    Wire({pin, far});
    return far;
  }
  // A ground symbol whose pin is at `at`.
  void GroundAt(Point at) {
    const std::string name = "G" + std::to_string(++grounds_);
    TCSchematicObject trial;
    ASSERT_TRUE(trial.CreateFromRecord(nullptr, vel::testing::PlacedRecord(kGroundEntry, name.c_str()), 1.0f));
    trial.DrawWithParts(nullptr, at.x, at.y, false);
    Place(kGroundEntry, name, at + (at - vel::RectCentre(trial.GetPinRect(0))), "");
  }
  // The listed pins of the part wired up to the "out" rail, the others
  // to ground.
  void WirePins(const std::string& designator, const std::vector<size_t>& outPins) {
    const TCSchematicObject& part = *parts_.at(designator);
    const size_t pins = part.record.pins.size();
    Point centre{0, 0};
    for (size_t i = 0; i < pins; ++i) centre = centre + End(designator, i);
    centre = {centre.x / int32_t(pins), centre.y / int32_t(pins)};
    for (size_t i = 0; i < pins; ++i) {
      const Point far = Stub(End(designator, i), centre);
      if (std::count(outPins.begin(), outPins.end(), i) > 0) {
        Wire({far, {far.x, railY_}});
      } else {
        GroundAt(far);
      }
    }
  }
  // A resistor made a two-pin subcircuit part of the library's `name`.
  static void MakeSubcircuit(TCSchematicObjectData& record, const std::string& name, const std::string& designator) {
    record.componentKind = 0;
    record.modelKind = TCSchematicObjectData::kSubcircuitModel;
    record.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
    record.model.identity.keyword = "SUBCKT";
    record.model.identity.name = name;
    record.model.identity.modelType = "X";
    record.model.hasValues = 1;
    record.LabelAt(2).text = name;
    record.LabelAt(3).text = designator;
  }

  // V1 into R1, whose far end runs on as the "out" rail; C1 and the
  // case's device from the rail to ground.
  void Draw(const std::function<void()>& device) {
    page_->ClearObjects();
    parts_.clear();
    Place(kSourceEntry, "V1", {64, 224}, "DC 2 AC 1").record.sourceData->dc.acText = "1";
    Place(kResistorEntry, "R1", {160, 96}, "2k");
    Place(kCapacitorEntry, "C1", {512, 256}, "1n", 1);
    Wire({End("V1", 0), {End("V1", 0).x, End("R1", 0).y}, End("R1", 0)});
    GroundAt(Stub(End("V1", 1), End("V1", 0)));
    railY_ = End("R1", 1).y;
    const Point rail(1200, railY_);
    Wire({End("R1", 1), rail});
    WirePins("C1", {0});
    device();
    Finish();
    NameNetAt(rail, "out");
  }

  // The run's plots after F5, marching or not.
  struct Plots {
    std::map<int32_t, std::vector<TCSignal>> records;
    std::vector<int32_t> offered;  // the graph window's plots
  };
  Plots Run(bool marching) {
    Plots plots;
    TCAnalysisSetup& setup = Analysis();
    setup.Transient.MarchingWaveforms = marching ? 1 : 0;
    // Each run opens the graph window afresh: the views a window keeps
    // from an earlier run of other analyses are not this run's.
    if (auto* open = dynamic_cast<TCOutputWaveformDoc*>(doc_->WindowsList().FindDocument(doc_->Data().m_graphPath))) {
      open->DiscardOnClose();
      open->OnCloseDocument();
    }
    std::error_code ignored;
    std::filesystem::remove(doc_->Data().m_graphPath, ignored);
    ui_.logLines.clear();
    RunToTheEnd();
    EXPECT_TRUE(Logged("Status", "Data loaded successfully")) << ::testing::PrintToString(LogTexts());
    EXPECT_EQ(Logged("Status", "Starting Waveform Marching..."), marching) << ::testing::PrintToString(LogTexts());
    const TCOutputWaveformData* run = doc_->Data().m_runs.GetRun(0);
    if (run == nullptr) {
      ADD_FAILURE() << "no run";
      return plots;
    }
    for (const int32_t plot : {0, 1, 3, 13}) {
      if (run->HasRecord(plot)) plots.records[plot] = run->Records[size_t(run->FindRecord(plot))].Signals;
    }
    auto* graphs = dynamic_cast<TCOutputWaveformDoc*>(doc_->WindowsList().FindDocument(doc_->Data().m_graphPath));
    if (graphs != nullptr) {
      for (TCOutputWaveformViewPort* view : graphs->GetViews()) plots.offered.push_back(view->GetPlotType());
    }
    std::sort(plots.offered.begin(), plots.offered.end());
    return plots;
  }

  // The netlist and the engine's log, for a failure's message.
  std::string RunFiles() const {
    const auto& data = doc_->Data();
    std::string text = vel::testing::ReadFileBytes(data.m_netlistPath) + "\n";
    const std::string control = data.m_netlistPath.substr(0, data.m_netlistPath.size() - 4) + "Models.lib";
    return text + vel::testing::ReadFileBytes(control) + "\n" + vel::testing::ReadFileBytes(data.m_logPath);
  }

  static bool Same(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))) continue;
      if (std::abs(a[i] - b[i]) > 1e-12 * std::max(1.0, std::abs(a[i]))) return false;
    }
    return true;
  }

  DeviceKindsLibrary library_;
  TCNetlistModelLookup* previousLookup_ = nullptr;
  int32_t railY_ = 0;
  int grounds_ = 0;
};

TEST_F(MarchingDeviceKindsTest, EveryAnalysisBesideAMarchingTransientIsTheUnmarchedRunsForEachKindOfDevice) {
  HeadlessWaveformTemplate layouts;
  vel::testing::ScopedMarchingGraphWindows windows;
  struct Kind {
    const char* why;
    std::function<void()> place;
    std::vector<int32_t> plots;  // the plots the run holds with every analysis on
  };
  const Kind kinds[] = {
      {"a diode",
       [this] {
         Place(kKindsDiodeEntry, "D1", {800, 288}, "", 1);
         WirePins("D1", {0});
       },
       {0, 1, 3, 13}},
      {"a bipolar transistor, diode-connected",
       [this] {
         Place(kKindsNpnEntry, "Q1", {800, 288}, "");
         WirePins("Q1", {0, 1});
       },
       {0, 1, 3, 13}},
      {"a MOSFET, diode-connected",
       [this] {
         Place(kKindsNmosEntry, "M1", {800, 288}, "");
         WirePins("M1", {0, 1});
       },
       {0, 1, 3, 13}},
      {"an op-amp subcircuit",
       [this] {
         TCSchematicObject& amp = Place(kResistorEntry, "R2", {800, 288}, "1k", 1);
         MakeSubcircuit(amp.record, "OPX", "XU2");
         WirePins("R2", {0});
       },
       {0, 1, 3, 13}},
      {"a digital gate, bridged (only the transient remains)",
       [this] {
         MakeSubcircuit(parts_.at("R1")->record, "DBUF", "XU1");
         TCAnalysisSetup& setup = Analysis();
         setup.OutputSelect.AutoConverters = 1;
         setup.ReRun.Reserved.Texts.at(11) = "5";
         setup.ReRun.Reserved.Values.at(34) = 0.0f;
         setup.ReRun.Reserved.Values.at(35) = 1.0f;
         setup.ReRun.Reserved.Values.at(37) = 1e-9f;
       },
       {3}},
  };
  struct Analyses {
    const char* why;
    bool dc;
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.why);
    Draw(kind.place);
    for (const Analyses& analyses : {Analyses{"OP, AC and transient", false}, Analyses{"OP, DC, AC and transient", true}}) {
      SCOPED_TRACE(analyses.why);
      TCAnalysisSetup& setup = Analysis();
      setup.DC.OperatingPoint = 1;
      setup.DC.Source1 = "V1";
      setup.DC.Sweep1 = TCSweepData{0, 2, 0.25, TCSweepData::kLinear, analyses.dc ? 1 : 0};
      setup.AC.Sweep = TCSweepData{10, 10e6, 20, TCSweepData::kDecade, 1};
      setup.Transient.Sweep.Enabled = 1;
      setup.Transient.Sweep.Start = 0;
      setup.Transient.Sweep.Stop = 20e-6;
      setup.Transient.MaxStep = 100e-9;
      setup.Transient.FullScaleMarching = 1;
      const Plots marched = Run(true);
      const Plots plain = Run(false);
      std::vector<int32_t> held;
      for (const auto& [plot, signals] : marched.records) held.push_back(plot);
      std::vector<int32_t> expected = kind.plots;
      if (!analyses.dc) std::erase(expected, 0);
      EXPECT_EQ(held, expected) << RunFiles() << ::testing::PrintToString(LogTexts());
      ASSERT_EQ(marched.records.size(), plain.records.size());
      for (const auto& [plot, signals] : plain.records) {
        SCOPED_TRACE(plot);
        ASSERT_EQ(marched.records.count(plot), 1u);
        const std::vector<TCSignal>& other = marched.records.at(plot);
        ASSERT_EQ(other.size(), signals.size());
        for (size_t s = 0; s < signals.size(); ++s) {
          EXPECT_EQ(other[s].Name, signals[s].Name);
          EXPECT_TRUE(Same(other[s].Values.values, signals[s].Values.values)) << signals[s].Name;
          EXPECT_TRUE(Same(other[s].Values2.values, signals[s].Values2.values)) << signals[s].Name;
        }
      }
      // The window offers a graph of every plot drawn as a graph (the
      // operating point shows on the schematic).
      EXPECT_EQ(marched.offered, plain.offered);
      std::erase(expected, 13);
      EXPECT_EQ(marched.offered, expected);
    }
  }
}

}  // namespace
