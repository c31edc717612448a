// The RC low-pass and the transistor stage drawn on a page, netlisted and
// run in ngspice for their analytic answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/scope_exit.h"
#include "netlist/model_lookup.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using namespace vel::testing::netlist_entries;
using vel::testing::ReadFileBytes;
using vel::testing::RawPlot;


// The value of `name` at `time`, linear between the points either side.
double ValueAtTime(const RawPlot& plot, const std::string& name, double time) {
  for (size_t i = 1; i < plot.Points(); ++i) {
    const double t0 = plot.Real("time", i - 1), t1 = plot.Real("time", i);
    if (t1 < time) continue;
    const double v0 = plot.Real(name, i - 1), v1 = plot.Real(name, i);
    return t1 == t0 ? v1 : v0 + (v1 - v0) * (time - t0) / (t1 - t0);
  }
  return NAN;
}

class RcAndTransistorNetlistTest : public DrawnCircuitFixture {};

TEST_F(RcAndTransistorNetlistTest, RcComponentLinesAndCardsAreWrittenAsByHand) {
  DrawRc();
  setup_.Transient.Sweep.Enabled = 1;
  setup_.Transient.Sweep.Start = 0;
  setup_.Transient.Sweep.Stop = 5e-3;
  setup_.Transient.MaxStep = 10e-6;
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string stem = folder_.File("circuit");
  EXPECT_EQ(vel::testing::MaskedNetlistTime(ReadFileBytes(stem + ".cir")),
            stem + ".qvs\r\n\r\n*** TIME ***\r\n\r\n\r\n"
            "\r\n*** Component Net List Start ***\r\n\r\n"
            "V1 in 0 PULSE(0 1 0 1n 1n 1 2) AC 1 DISTOF1 0 DISTOF2 0\r\n"
            "R1 in out 1k \r\n"
            "C1 out 0 1u \r\n" +
                vel::testing::NetlistTail(stem, ".SAVE @V1[i] @V1[p] @R1[i] @R1[p] @C1[i] @C1[p] \r\n"));
  EXPECT_EQ(ReadFileBytes(stem + "Models.lib"),
            "*** " + stem + "Models.lib ***\r\n"
            "\r\n*** Spice Control Statements Start ***\r\n\r\n" +
                std::string(vel::testing::kDefaultOptionCards) +
                ".OP\r\n"
                ".TRAN 10u 5m 0 10u \r\n"
                "\r\n*** Spice Control Statements End ***\r\n\r\n");
}

TEST_F(RcAndTransistorNetlistTest, NgspiceGivesTheRcStepAndCorner) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawRc();
  setup_.DC.OperatingPoint = 0;
  setup_.Transient.Sweep.Enabled = 1;
  setup_.Transient.Sweep.Start = 0;
  setup_.Transient.Sweep.Stop = 5e-3;
  setup_.Transient.MaxStep = 10e-6;
  const double corner = 1.0 / (2 * std::numbers::pi * 1e3 * 1e-6);
  setup_.AC.Sweep = TCSweepData{corner, corner, 1, TCSweepData::kLinear, 1};
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  const RawPlot* ac = raw.Find("AC");
  const RawPlot* tran = raw.Find("Transient");
  ASSERT_NE(ac, nullptr);
  ASSERT_NE(tran, nullptr);
  EXPECT_NEAR(ValueAtTime(*tran, "v(out)", 1e-3), 1 - std::exp(-1.0), 1e-3);
  EXPECT_NEAR(ValueAtTime(*tran, "v(out)", 5e-3), 1 - std::exp(-5.0), 1e-3);
  const std::complex<double> gain = ac->Complex("v(out)", 0);
  EXPECT_NEAR(20 * std::log10(std::abs(gain)), -3.0103, 1e-3);
  EXPECT_NEAR(std::arg(gain) * 180 / std::numbers::pi, -45.0, 1e-3);
}

TEST_F(RcAndTransistorNetlistTest, TransistorStageWritesItsModelAndBiasesToTheAnalyticPoint) {
  vel::testing::TestNpnLibrary library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const std::string stem = folder_.File("circuit");
  const std::string model = parts_.at("Q1")->record.model.identity.name;
  // The current source's designator begins with "I": no quantities saved.
  // The engine's bipolar model has no "vce" of the quantity table: it is
  // not asked for.
  EXPECT_EQ(vel::testing::MaskedNetlistTime(ReadFileBytes(stem + ".cir")),
            stem + ".qvs\r\n\r\n*** TIME ***\r\n\r\n\r\n"
            "\r\n*** Component Net List Start ***\r\n\r\n"
            "I1 0 base DC 10u DISTOF1 0 DISTOF2 0\r\n"
            "Q1 col base 0 " + model + " 1\r\n"
            "VCC vcc 0 DC 5 DISTOF1 0 DISTOF2 0\r\n"
            "RC vcc col 1k \r\n" +
                vel::testing::NetlistTail(
                    stem,
                    ".SAVE @Q1[ic] @Q1[ib] @Q1[ie] @Q1[is] @Q1[p] @Q1[gm] @Q1[vbe] \r\n"
                    ".SAVE @Q1[gpi] @Q1[go] @VCC[i] @VCC[p] @RC[i] @RC[p] \r\n"));
  EXPECT_EQ(ReadFileBytes(stem + "Models.lib"),
            "*** " + stem + "Models.lib ***\r\n"
            "\r\n*** Spice Control Statements Start ***\r\n\r\n" +
                std::string(vel::testing::kDefaultOptionCards) +
                ".OP\r\n"
                "\r\n*** Spice Control Statements End ***\r\n\r\n"
                ".MODEL " + model + " NPN(BF=100)\r\n"
                "\r\n");
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  EXPECT_EQ(ReadFileBytes(folder_.File("run.log")).find("unrecognized"), std::string::npos)
      << ReadFileBytes(folder_.File("run.log"));
  const RawPlot& op = raw.plots.front();
  // IC = BF IB; the engine's GMIN across the junctions adds a few nA.
  EXPECT_NEAR(op.Real("v(col)", 0), 4.0, 1e-5);
  EXPECT_NEAR(-op.Real("i(vcc)", 0), 1e-3, 1e-8);
}

// A library of one NPN whose gain is the given text, found under whatever
// name the part gives and read as its file would be.
class GainTextNpnLibrary final : public TCNetlistModelLookup {
 public:
  explicit GainTextNpnLibrary(std::string gain) : gain_(std::move(gain)) {}
  const TCSpiceParameters* FindModel(const TCSpiceParameters& model) override {
    npn_ = TCSpiceParameters();
    npn_.identity.kind = TCDataBaseIdInfo::kModel;
    if (!npn_.ParseModelText({".MODEL " + model.identity.name + " NPN (BF=" + gain_ + ")"})) {
      return nullptr;
    }
    npn_.identity.name = model.identity.name;
    return &npn_;
  }

 private:
  std::string gain_;
  TCSpiceParameters npn_;
};

// A transistor whose model values are expressions gets a statement of its
// own, evaluated against the schematic's parameters; one of plain values
// shares the library's statement. Both bias to the point of BF=100.
TEST_F(RcAndTransistorNetlistTest, AModelOfExpressionsIsThePartsOwn) {
  setup_.Parameters.SetFromAssignmentText("hfe=100");
  setup_.ParameterText = "hfe=100";
  for (const std::string gain : {"100", "{hfe}"}) {
    SCOPED_TRACE(gain);
    const bool braced = gain.front() == '{';
    GainTextNpnLibrary library(gain);
    TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
    const vel::ScopeExit restore([previous] { InstallNetlistModelLookup(previous); });
    page_.DeleteAllObjects();
    parts_.clear();
    DrawTransistorStage();
    // The part carries the set it was placed from, as the library read it.
    TCSpiceParameters& set = parts_.at("Q1")->record.model;
    const TCSpiceParameters* found = library.FindModel(set);
    ASSERT_NE(found, nullptr);
    set.CopyHeader(*found);
    set.items = found->items;
    EXPECT_EQ(set.hasExpressions, braced);
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const std::string named = (braced ? "Q1" : "") + set.identity.name;
    const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
    EXPECT_NE(cir.find("\r\nQ1 col base 0 " + named + " 1\r\n"), std::string::npos) << cir;
    const std::string models = ReadFileBytes(folder_.File("circuitModels.lib"));
    EXPECT_NE(models.find("\r\n.MODEL " + named + " NPN(BF=100)\r\n"), std::string::npos)
        << models;
    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    EXPECT_NEAR(raw.plots.front().Real("v(col)", 0), 4.0, 1e-5) << models;
  }
}

// A library without the part's model: the netlist is refused before the
// engine would fail on it, naming the part and what to do.
class NoModels final : public TCNetlistModelLookup {
 public:
  const TCSpiceParameters* FindModel(const TCSpiceParameters&) override { return nullptr; }
};

TEST_F(RcAndTransistorNetlistTest, AMissingModelIsANetlistErrorNamingModelAndPart) {
  NoModels library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawTransistorStage();
  const bool made = Netlist();
  InstallNetlistModelLookup(previous);
  EXPECT_FALSE(made);
  const std::string model = parts_.at("Q1")->record.model.identity.name;
  EXPECT_EQ(netlist_.Messages(),
            std::vector<std::string>{"Netlist error: Part Q1 (NPN3Terminal) names the model " + model +
                                     ", which no model library holds: choose one with \"Select "
                                     "Model\" on its property sheet"});
}

// The schematic's own library file, or a library file the set-up lists,
// may define the model: the netlist reads them, so the line is sound.
TEST_F(RcAndTransistorNetlistTest, AModelOfTheUsersOwnFilesIsNoFault) {
  NoModels library;
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  const vel::ScopeExit restore([previous] { InstallNetlistModelLookup(previous); });
  DrawTransistorStage();
  const std::string model = parts_.at("Q1")->record.model.identity.name;
  const std::string statement = "* my models\r\n.model " + model + " npn(bf=100)\r\n";
  const std::string listed = folder_.File("listed.lib");
  setup_.LibraryFiles = {listed};
  for (const std::string& file : {setup_.IncludeFiles.front(), listed}) {
    SCOPED_TRACE(file);
    vel::testing::WriteFileBytes(setup_.IncludeFiles.front(), file == listed ? "" : statement);
    vel::testing::WriteFileBytes(listed, file == listed ? statement : "");
    EXPECT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  }
  vel::testing::WriteFileBytes(listed, "");
  EXPECT_FALSE(Netlist()) << "defined nowhere";
}

}  // namespace
