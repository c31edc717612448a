// The written netlists in the program's own engine, as the run road hands
// them over: the divider, and a diode of area 0 (ngspice alone refuses a
// diode's positional area) against its analytic forward voltage.

#include <gtest/gtest.h>

#include <cmath>

#include "netlist/model_lookup.h"
#include "tests/engine/engine_process.h"
#include "tests/netlist/drawn_circuit_fixture.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using namespace vel::testing::netlist_entries;
using vel::testing::ReadFileBytes;


// A test library of one diode model, found under whatever name the part
// gives.
class TestDiodeLibrary final : public TCNetlistModelLookup {
 public:
  // The same three figures stand as text in the model card below, and the forward voltage expected
  // by the diode test is computed from these constants, so a change here needs the same change in
  // the card.
  static constexpr double kIs = 1e-14, kN = 1.5, kRs = 2.0;
  // Builds the model afresh for each request and returns a pointer to the member, so an answer
  // holds only until the next call and no longer than the library lives.
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    diode_ = TCSpiceParameters();
    diode_.identity.kind = TCDataBaseIdInfo::kModel;
    if (!diode_.ParseModelText({".MODEL " + model.identity.name + " D (IS=1e-14 N=1.5 RS=2)"})) {
      return nullptr;
    }
    // Whatever name the parser filed the model under, the entry answers to exactly the one that
    // was asked for.
    diode_.identity.name = model.identity.name;
    return &diode_;
  }

 private:
  TCSpiceParameters diode_;
};

class XspiceNetlistTest : public DrawnCircuitFixture {
 protected:
};

TEST_F(XspiceNetlistTest, TheDividerGivesItsVoltageAndCurrent) {
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"));
  ASSERT_FALSE(raw.plots.empty());
  // The engine's raw file names nodes and branch currents as ngspice's
  // library does.
  EXPECT_NEAR(raw.plots.front().Real("out", 0), 7.5, 1e-9);
  // SPICE counts a source's current from its plus terminal through the source, so one that
  // delivers 2.5 mA reads as negative.
  EXPECT_NEAR(raw.plots.front().Real("v1#branch", 0), -2.5e-3, 1e-9);
}

TEST_F(XspiceNetlistTest, ADiodeOfAreaZeroCarriesItsCurrentAsADiodeOfAreaOne) {
  TestDiodeLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  // 1 mA into the anode; the cathode on ground.
  Place(kCurrentSourceEntry, "I1", {96, 224}, "DC 1m", 2);
  TCSchematicObject& diode = Place(kDiodeEntry, "D1", {288, 160});
  diode.record.LabelAt(4).value = "0";
  diode.record.LabelAt(5).value = "";
  Place(vel::testing::kGroundEntry, "G1", {256, 352});
  Wire({End("I1", 1), {End("I1", 1).x, End("D1", 0).y}, End("D1", 0)});
  const int32_t bus = 320;
  Wire({End("D1", 1), {End("D1", 1).x, bus}});
  Wire({End("I1", 0), {End("I1", 0).x, bus}});
  Wire({{End("I1", 0).x, bus}, {End("D1", 1).x, bus}});
  Wire({{End("G1", 0).x, bus}, End("G1", 0)});
  FinishDrawing();
  NameNetAt(End("D1", 0), "a");
  // The result is kept and asserted only after the previous lookup is back: a failing ASSERT_TRUE
  // returns at once and would leave the installed pointer aimed at a destroyed local library.
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  // The part's label says 0, yet the line must end in a positional area of 1.
  EXPECT_NE(cir.find("\r\nD1 a 0 " + diode.record.model.identity.name + " 1\r\n"), std::string::npos)
      << cir;
  const vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("circuit.log"));
  ASSERT_FALSE(raw.plots.empty());
  const double current = 1e-3;
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  // The diode equation solved for voltage, plus the drop over the series resistance: 1.5 *
  // 0.025865 V * ln(1e11) is about 0.9827 V, and 1 mA through 2 ohms adds 0.002 V.
  const double expected =
      TestDiodeLibrary::kN * vt * std::log(1 + current / TestDiodeLibrary::kIs) +
      current * TestDiodeLibrary::kRs;
  EXPECT_NEAR(raw.plots.front().Real("a", 0), expected, 1e-4);
}

// The RC step, the transistor stage and the resistor's multiplier, as
// ngspice gives them in the other tests.
TEST_F(XspiceNetlistTest, TheRcStepTheTransistorStageAndTheMultiplierGiveTheirAnswers) {
  DrawRc();
  setup_.DC.OperatingPoint = 0;
  setup_.Transient.Sweep.Enabled = 1;
  setup_.Transient.Sweep.Stop = 2e-3;
  setup_.Transient.MaxStep = 20e-6;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  vel::testing::RawFile raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error;
  const vel::testing::RawPlot* tran = raw.Find("Transient");
  ASSERT_NE(tran, nullptr);
  // If no time point reaches 1 ms this stays NaN, which fails the comparison below.
  double at1ms = NAN;
  for (size_t i = 1; i < tran->Points(); ++i) {
    const double t0 = tran->Real("time", i - 1), t1 = tran->Real("time", i);
    if (t1 < 1e-3) continue;
    const double v0 = tran->Real("out", i - 1), v1 = tran->Real("out", i);
    // The engine chooses its own time points, so the value at 1 ms is interpolated in the first
    // interval that reaches it: between 0.99 and 1.01 ms it is the mean of both ends.
    at1ms = v0 + (v1 - v0) * (1e-3 - t0) / (t1 - t0);
    break;
  }
  EXPECT_NEAR(at1ms, 1 - std::exp(-1.0), 2e-3);

  page_.ClearObjects();
  // Cleared together with the page, or the map would keep entries for parts that are gone.
  parts_.clear();
  setup_.DC.OperatingPoint = 1;
  setup_.Transient.Sweep.Enabled = 0;
  vel::testing::TestNpnLibrary npn;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&npn);
  DrawTransistorStage();
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error;
  EXPECT_NEAR(raw.plots.front().Real("col", 0), 4.0, 1e-5);

  page_.ClearObjects();
  parts_.clear();
  DrawDivider("6k");
  // A multiplier of 2 makes the 6k resistor act as two in parallel, 3k, which brings back the
  // plain divider's 7.5 V.
  parts_.at("R2")->record.LabelAt(9).value = "2";
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  raw = RunXspiceOnCircuit();
  ASSERT_TRUE(raw.error.empty()) << raw.error;
  EXPECT_NEAR(raw.plots.front().Real("out", 0), 7.5, 1e-9);
}

}  // namespace
