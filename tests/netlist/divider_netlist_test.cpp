// The divider drawn on a page, netlisted, compared with the text a
// designer would write by hand, and run in ngspice for its analytic
// answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "foundation/spice_value.h"
#include "results/reader/raw_output_reader.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

// The netlist with its time line masked.
std::string MaskedTime(const std::string& text) {
  return std::regex_replace(text, std::regex("\\*\\*\\* Time  [^\\r]*\\*\\*\\*"), "*** TIME ***");
}

class DividerNetlistTest : public DrawnCircuitFixture {};

TEST_F(DividerNetlistTest, FilesEqualTheHandWrittenTexts) {
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string stem = folder_.File("circuit");
  const std::string expected = stem + ".qvs\r\n\r\n"
      "*** TIME ***\r\n"
      "\r\n\r\n"
      "\r\n*** Component Net List Start ***\r\n\r\n"
      "V1 in 0 DC 10 DISTOF1 0 DISTOF2 0\r\n"
      "R1 in out 1k \r\n"
      "R2 out 0 3k \r\n"
      "\r\n*** Component Net List End ***\r\n\r\n"
      "\r\n*** Spice Libary Statements Start ***\r\n\r\n"
      "\r\n*** Spice Libary Statements End ***\r\n\r\n"
      "\r\n*** Spice Include  Statements Start ***\r\n\r\n"
      ".INCLUDE \"" + stem + ".lib\"\r\n"
      ".INCLUDE \"" + stem + "Models.lib\"\r\n"
      "\r\n*** Spice Include  Statements End ***\r\n\r\n"
      ".SAVE all\r\n"
      ".SAVE @V1[i] @V1[p] @R1[i] @R1[p] @R2[i] @R2[p] \r\n"
      "\r\n.END\r\n"
      "\r\n"
      ".control\r\n"
      "set filetype=binary\r\n"
      ".endc\r\n";
  EXPECT_EQ(MaskedTime(ReadFileBytes(stem + ".cir")), expected);
  const std::string controlExpected = "*** " + stem + "Models.lib ***\r\n"
      "\r\n*** Spice Control Statements Start ***\r\n\r\n"
      ".OPTIONS TEMP=27 \r\n"
      ".OPTIONS ITL1=5k \r\n"
      ".OPTIONS ITL2=5k \r\n"
      ".OPTIONS ITL4=20 \r\n"
      ".OPTIONS GMIN=10p \r\n"
      ".OPTIONS GMINSTEPS=1 \r\n"
      ".OPTIONS SRCSTEPS=1 \r\n"
      ".OPTIONS floatdata=1 \r\n"
      ".OPTIONS VARGMIN=1 \r\n"
      ".OP\r\n"
      "\r\n*** Spice Control Statements End ***\r\n\r\n";
  EXPECT_EQ(ReadFileBytes(stem + "Models.lib"), controlExpected);
}

TEST_F(DividerNetlistTest, NgspiceGivesTheDividersVoltageAndCurrent) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  ASSERT_FALSE(raw.plots.empty());
  const vel::testing::RawPlot& op = raw.plots.front();
  EXPECT_NEAR(op.Real("v(out)", 0), 7.5, 1e-9);
  EXPECT_NEAR(op.Real("i(v1)", 0), -2.5e-3, 1e-9);
}

// A source is written from its own record: gathering the parts resets the
// set of every source on the pages, a board-only one too, to the built-in
// table without values, so a set that named a library model of its own
// brings no statement and no missing-model warning, and the deck runs.
TEST_F(DividerNetlistTest, EverySourcesOwnSetIsResetToAskForNoModel) {
  DrawDivider();
  TCSchematicObject& board = Place(vel::testing::kSourceEntry, "V7", {480, 160}, "DC 1");
  board.record.extension.Values.resize(std::max<size_t>(board.record.extension.Values.size(), 2), 1.0f);
  board.record.extension.Values[1] = 0.0f;  // kept off the simulation
  for (const char* name : {"V1", "V7"}) {
    TCSpiceParameters& set = parts_.at(name)->record.model;
    set.identity.name = "SRCMODEL";
    set.identity.fileName = "Mine.lib";
    set.hasValues = 1;
  }
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  for (const std::string& message : netlist_.Messages()) {
    EXPECT_EQ(message.find("SRCMODEL"), std::string::npos) << message;
  }
  for (const char* name : {"V1", "V7"}) {
    SCOPED_TRACE(name);
    const TCSpiceParameters& set = parts_.at(name)->record.model;
    EXPECT_EQ(set.hasValues, 0);
    EXPECT_EQ(set.identity.fileName, "Velmoranth.qvm");
  }
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NE(cir.find("\r\nV1 in 0 DC 10"), std::string::npos) << cir;
  EXPECT_EQ(cir.find("V7"), std::string::npos) << cir;
  const std::string models = ReadFileBytes(folder_.File("circuitModels.lib"));
  EXPECT_EQ(models.find("SRCMODEL"), std::string::npos) << models;
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  ASSERT_FALSE(raw.plots.empty());
  EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 7.5, 1e-9);
}

// The vectors a run saves for each part, counted in ngspice's own output of
// the divider as the netlister writes it (every voltage, and each part's
// current and power): a schematic of 40,000 parts, twice the largest pages
// the program is measured on, stays within what the results reader takes.
TEST_F(DividerNetlistTest, TheResultsOfALargeSchematicStayWithinTheReadersVariableBound) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  DrawDivider();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  ASSERT_FALSE(raw.plots.empty());
  constexpr size_t kDividerParts = 3;
  const size_t vectors = raw.plots.front().names.size();
  EXPECT_GE(vectors, 2 * kDividerParts) << "a current and a power for each part";
  const double perPart = double(vectors) / kDividerParts;
  constexpr double kLargeSchematicParts = 40000;
  EXPECT_LE(perPart * kLargeSchematicParts, double(TCRawOutputReader::kMaxVariables))
      << vectors << " vectors for " << kDividerParts << " parts";
}

// Nets drawn without names all carry the placeholder name: each becomes a
// node of its own, named after the first part pin on it, for the netlist
// only; the wires keep their names.
TEST_F(DividerNetlistTest, UnnamedNetsBecomeNodesOfTheirOwn) {
  DrawDivider("3k", false);
  std::vector<std::string> before;
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    if (page_.GetObjectAt(i).IsWire()) before.push_back(page_.GetObjectAt(i).GetLabelText(3));
  }
  ASSERT_NE(std::count(before.begin(), before.end(), "Node?"), 0);
  auto wireNames = [&] {
    std::vector<std::string> names;
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      if (page_.GetObjectAt(i).IsWire()) names.push_back(page_.GetObjectAt(i).GetLabelText(3));
    }
    return names;
  };
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NE(cir.find("\r\nV1 NodeV1_0 0 DC 10 DISTOF1 0 DISTOF2 0\r\n"
                     "R1 NodeV1_0 NodeR1_1 1k \r\n"
                     "R2 NodeR1_1 0 3k \r\n"),
            std::string::npos)
      << cir;
  EXPECT_EQ(wireNames(), before);
  // A net the user named with a generated name makes the next one differ.
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    TCSchematicObject& wire = page_.GetObjectAt(i);
    if (!wire.IsWire()) continue;
    if (vel::RectsMeet(vel::WireEndRect(wire, 0), parts_.at("R2")->GetPinRect(0)) ||
        vel::RectsMeet(vel::WireEndRect(wire, 1), parts_.at("R2")->GetPinRect(0))) {
      wire.namedWire = 1;
      wire.record.LabelAt(vel::kWireNetLabel).text = "nodev1_0";
    }
  }
  page_.PropagateAllWireNames();
  before = wireNames();
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(ReadFileBytes(folder_.File("circuit.cir"))
                .find("\r\nV1 NodeV1_0_1 0 DC 10 DISTOF1 0 DISTOF2 0\r\nR1 NodeV1_0_1 nodev1_0 1k \r\n"),
            std::string::npos)
      << ReadFileBytes(folder_.File("circuit.cir"));
  // A netlist that fails puts the names back too.
  parts_.at("R1")->record.LabelAt(2).text = "1k\n";
  EXPECT_FALSE(Netlist());
  EXPECT_EQ(wireNames(), before);
}

// Pins that meet without a wire: the parts share the first part's pin
// node, and a ground touched directly is the ground node.
TEST_F(DividerNetlistTest, PartsTouchingPinToPinAndGroundsWithoutWires) {
  Place(vel::testing::kSourceEntry, "V1", {64, 160}, "DC 10");
  PlaceWithPinAt(vel::testing::kResistorEntry, "R1", 0, End("V1", 0), "1k");
  PlaceWithPinAt(vel::testing::kResistorEntry, "R2", 0, End("R1", 1), "3k", 1);
  PlaceWithPinAt(vel::testing::kGroundEntry, "G1", 0, End("R2", 1));
  PlaceWithPinAt(vel::testing::kGroundEntry, "G2", 0, End("V1", 1));
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
  EXPECT_NE(cir.find("\r\nV1 NodeV1_0 0 DC 10 DISTOF1 0 DISTOF2 0\r\n"
                     "R1 NodeV1_0 NodeR1_1 1k \r\n"
                     "R2 NodeR1_1 0 3k \r\n"),
            std::string::npos)
      << cir;
  // Each pin shows the node it was written with.
  EXPECT_EQ(parts_.at("R2")->GetPinLabelText(0, vel::kPinNetSlot), "NodeR1_1");
  EXPECT_EQ(parts_.at("R2")->GetPinLabelText(1, vel::kPinNetSlot), "0");
}

// The netlist writes each pin's node and its net's last operating-point
// voltage into the pin's labels.
TEST_F(DividerNetlistTest, PinsShowTheirNodesAndTheirNetsVoltages) {
  DrawDivider();
  for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
    TCSchematicObject& wire = page_.GetObjectAt(i);
    if (!wire.IsWire() || wire.GetLabelText(vel::kWireNetLabel) != "out") continue;
    wire.record.extension.Values.resize(std::max<size_t>(wire.record.extension.Values.size(), 6));
    wire.record.extension.Values[5] = 7.5f;
  }
  ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
  const TCSchematicObject& r1 = *parts_.at("R1");
  EXPECT_EQ(r1.GetPinLabelText(0, vel::kPinNetSlot), "in");
  EXPECT_EQ(r1.GetPinLabelText(1, vel::kPinNetSlot), "out");
  EXPECT_EQ(r1.GetPinLabelText(1, vel::kPinVoltageSlot), "7.5");
  EXPECT_EQ(parts_.at("V1")->GetPinLabelText(1, vel::kPinNetSlot), "0");
}

// M=2 is two resistors in parallel in the engine: 6k with M=2 is the 3k of
// the divider. One display digit changes nothing written.
TEST_F(DividerNetlistTest, AResistorsMultiplierActsAsParallelResistorsWithOneDisplayDigit) {
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  const unsigned digits = GetSignificantDigits();
  SetSignificantDigits(1);
  DrawDivider("6k");
  parts_.at("R2")->record.LabelAt(9).value = "2";
  const bool made = Netlist();
  SetSignificantDigits(digits);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  EXPECT_NE(ReadFileBytes(folder_.File("circuit.cir")).find("\r\nR2 out 0 6k  M=2\r\n"),
            std::string::npos);
  const vel::testing::RawFile raw = RunEngine();
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 7.5, 1e-9);
}

// A value a design writes into a part's label ("6.0906n", six digits at
// most) reaches the netlist as those digits: the label reads as the
// number those digits write, which SPICE text writes back the same.
TEST_F(DividerNetlistTest, ALabelsValueReachesTheNetlistAsItsDigits) {
  struct Case {
    const char* label;
    const char* written;
  };
  const Case cases[] = {{"6.0906n", "6.0906n"}, {"17.2268n", "17.2268n"}, {"68.1p", "68.1p"},
                        {"4k7", "4.7k"},        {"2.2M", "2.2Meg"},        {"159.155m", "159.155m"}};
  DrawDivider();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    parts_.at("R2")->record.LabelAt(2).text = c.label;
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const std::string text = ReadFileBytes(folder_.File("circuit.cir"));
    EXPECT_NE(text.find(std::string("R2 out 0 ") + c.written + " \r\n"), std::string::npos) << text;
  }
}

}  // namespace
