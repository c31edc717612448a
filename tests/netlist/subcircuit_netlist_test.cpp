// A schematic written as a subcircuit model file: its connectors become
// the ports in pin-id order, and the file runs as a subcircuit of a
// hand-written deck in ngspice.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/scope_exit.h"
#include "tests/engine/engine_process.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::testing::DrawnCircuitFixture;
using vel::testing::ReadFileBytes;

constexpr int kSubcircuitPinEntry = 21;

class SubcircuitNetlistTest : public DrawnCircuitFixture {
 protected:
  // R1 (1k) from "in" to "out", R2 (3k) from "out" to ground, and a pin
  // connector on each of "in" and "out" with the given ids.
  void DrawDividerBlock(const std::string& inId, const std::string& outId,
                        const std::string& extraId = {}) {
    Place(vel::testing::kResistorEntry, "R1", {160, 96}, "1k");
    Place(vel::testing::kResistorEntry, "R2", {320, 160}, "3k", 1);
    Place(vel::testing::kGroundEntry, "G1", {320, 320});
    const vel::Point in = End("R1", 0) - vel::Point(64, 0);
    const vel::Point out = End("R1", 1) + vel::Point(160, 0);
    Wire({in, End("R1", 0)});
    Wire({End("R1", 1), out});
    Wire({{End("R2", 0).x, End("R1", 1).y}, End("R2", 0)});
    Wire({End("R2", 1), End("G1", 0)});
    PlacePin("P1", in, inId, "in");
    PlacePin("P2", out, outId, "out");
    if (!extraId.empty()) {
      const vel::Point extra = out + vel::Point(0, 96);
      Wire({out, extra});
      PlacePin("P3", extra, extraId, "out");
    }
    FinishDrawing();
  }
  // A pin connector names the net it stands on, as the user names it.
  void PlacePin(const std::string& designator, vel::Point at, const std::string& id,
                const std::string& net) {
    TCSchematicObject& pin = PlaceWithPinAt(kSubcircuitPinEntry, designator, 0, at, id);
    TCSchematicManager::SetPinSlotText(pin, 0, vel::kPinNetSlot, net);
  }
  bool MakeSubcircuit() {
    UseStem("DIV");
    return netlist_.CreateSubcircuitNetlist(Pages(), setup_, nullptr, {});
  }
};

TEST_F(SubcircuitNetlistTest, TheDividerRunsAsASubcircuitOfAHandWrittenDeck) {
  DrawDividerBlock("0", "1");
  ASSERT_TRUE(MakeSubcircuit()) << ::testing::PrintToString(netlist_.Messages());
  const std::string written = ReadFileBytes(folder_.File("DIV.cir"));
  EXPECT_EQ(written.substr(0, written.find("\r\n")), ".SUBCKT DIV in out") << written;
  EXPECT_NE(written.find("\r\n.ENDS\r\n"), std::string::npos) << written;
  if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
  vel::testing::WriteFileBytes(folder_.File("top.cir"),
                               "top\nV1 1 0 DC 10\nX1 1 2 DIV\n.INCLUDE \"" +
                                   folder_.File("DIV.cir") + "\"\n.OP\n.END\n");
  const vel::testing::RawFile raw = vel::testing::RunNetlistInNgspice(folder_, folder_.File("top.cir"));
  ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
  ASSERT_FALSE(raw.plots.empty());
  EXPECT_NEAR(raw.plots.front().Real("v(2)", 0), 7.5, 1e-9);
}

TEST_F(SubcircuitNetlistTest, ConnectorIdsThatAreNotEachPortOnceWriteNoFile) {
  for (const auto& [first, second, third] :
       {std::tuple{"0", "1", "3"}, std::tuple{"0", "1", "1"}}) {
    SCOPED_TRACE(std::string(first) + second + third);
    page_.DeleteAllObjects();
    parts_.clear();
    DrawDividerBlock(first, second, third);
    EXPECT_FALSE(MakeSubcircuit());
    const auto& messages = netlist_.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "Netlist error: Incorrect connector pin id's in " + folder_.File("DIV.qvs")),
              messages.end())
        << ::testing::PrintToString(messages);
    EXPECT_FALSE(std::filesystem::exists(folder_.File("DIV.cir")));
  }
}

// A pin id is the whole part of its label: -0.5 is port 0, 1.9 port 1.
TEST_F(SubcircuitNetlistTest, PinIdsAreTheWholePartsOfTheirLabels) {
  DrawDividerBlock("-0.5", "1.9");
  ASSERT_TRUE(MakeSubcircuit()) << ::testing::PrintToString(netlist_.Messages());
  const std::string written = ReadFileBytes(folder_.File("DIV.cir"));
  EXPECT_EQ(written.substr(0, written.find("\r\n")), ".SUBCKT DIV in out") << written;
}

// A source is written from its own record, never from a model: gathering
// the parts resets its set to the built-in table with no values, so even
// a set that named a library model of its own asks for no model text.
TEST_F(SubcircuitNetlistTest, ASourceOfTheBlockIsResetToAskForNoModel) {
  DrawDividerBlock("0", "1");
  const vel::Point out = End("R1", 1) + vel::Point(160, 0);
  const vel::Point below = out + vel::Point(0, 96);
  Wire({out, below});
  PlaceWithPinAt(vel::testing::kSourceEntry, "V9", 0, below, "DC 1");
  PlaceWithPinAt(vel::testing::kGroundEntry, "G2", 0, End("V9", 1));
  FinishDrawing();
  TCSpiceParameters& set = parts_.at("V9")->record.model;
  set.identity.name = "SRCMODEL";
  set.identity.fileName = "Mine.lib";
  set.hasValues = 1;
  ASSERT_TRUE(MakeSubcircuit()) << ::testing::PrintToString(netlist_.Messages());
  for (const std::string& message : netlist_.Messages()) {
    EXPECT_EQ(message.find("SRCMODEL"), std::string::npos) << message;
  }
  EXPECT_EQ(set.hasValues, 0);
  EXPECT_EQ(set.identity.fileName, "Velmoranth.qvm");
  const std::string written = ReadFileBytes(folder_.File("DIV.cir"));
  EXPECT_NE(written.find("\r\nV9 out 0 DC 1"), std::string::npos) << written;
  EXPECT_EQ(written.find("SRCMODEL"), std::string::npos) << written;
}

// The block file carries every model its own lines name: a transistor
// whose instance parameters make its model its own names it under its
// designator, and a diode without model values names a bare statement. A
// deck that only includes the block runs in the program's engine (ngspice
// alone refuses the diode's area), both parts reverse-biased on "out", so
// the divider's 7.5 V holds.
TEST_F(SubcircuitNetlistTest, TheBlockWritesEveryModelItsLinesName) {
  vel::testing::SingleModelLibrary library("QBLK", {TCNameValueData("BF", 100.0)}, "NPN");
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  const vel::ScopeExit restore([previous] { InstallNetlistModelLookup(previous); });
  DrawDividerBlock("0", "1");
  // Both parts hang off a branch of "out" well clear of the divider.
  const vel::Point out = End("R1", 1) + vel::Point(160, 0);
  const vel::Point far = out + vel::Point(256, 0);
  const vel::Point below = far + vel::Point(0, 96);
  const vel::Point right = far + vel::Point(160, 0);
  Wire({out, far, right});
  Wire({far, below});
  using namespace vel::testing::netlist_entries;
  TCSchematicObjectData& q1 = PlaceWithPinAt(kNpnEntry, "Q1", 0, below).record;
  const vel::Point base = End("Q1", 1) - vel::Point(64, 0);
  Wire({End("Q1", 1), base, base + vel::Point(0, 160)});
  PlaceWithPinAt(vel::testing::kGroundEntry, "G3", 0, base + vel::Point(0, 160));
  Wire({End("Q1", 2), End("Q1", 2) + vel::Point(0, 96)});
  PlaceWithPinAt(vel::testing::kGroundEntry, "G4", 0, End("Q1", 2) + vel::Point(0, 96));
  // Turned over: the cathode up, on "out".
  TCSchematicObjectData& d1 = PlaceWithPinAt(kDiodeEntry, "D1", 1, right + vel::Point(0, 96), {}, 2).record;
  Wire({right, right + vel::Point(0, 96)});
  Wire({End("D1", 0), End("D1", 0) + vel::Point(0, 96)});
  PlaceWithPinAt(vel::testing::kGroundEntry, "G5", 0, End("D1", 0) + vel::Point(0, 96));
  FinishDrawing();
  q1.model.identity.name = "QBLK";
  q1.model.hasValues = 1;
  q1.LabelAt(8).text = "hfe=100";
  d1.model.identity.name = "DBLK";
  d1.model.identity.modelType = "D";
  d1.model.hasValues = 0;
  d1.LabelAt(5).value = "";
  ASSERT_TRUE(MakeSubcircuit()) << ::testing::PrintToString(netlist_.Messages());
  const std::string written = ReadFileBytes(folder_.File("DIV.cir"));
  EXPECT_NE(written.find("\r\nQ1 out 0 0 Q1QBLK "), std::string::npos) << written;
  EXPECT_NE(written.find("\r\n.MODEL Q1QBLK NPN"), std::string::npos) << written;
  EXPECT_NE(written.find("BF=100"), std::string::npos) << written;
  EXPECT_NE(written.find("\r\nD1 0 out DBLK "), std::string::npos) << written;
  EXPECT_NE(written.find("\r\n.MODEL DBLK D\r\n"), std::string::npos) << written;
  // Every statement lies inside the block.
  EXPECT_LT(written.rfind(".MODEL"), written.find("\r\n.ENDS\r\n")) << written;
  vel::testing::WriteFileBytes(folder_.File("top.cir"),
                               "top\nV1 1 0 DC 10\nX1 1 2 DIV\n.INCLUDE \"" +
                                   folder_.File("DIV.cir") + "\"\n.OP\n.END\n");
  const int code = vel::testing::RunXspice(
      {"-r", folder_.File("top.raw"), "-b", folder_.File("top.cir")}, folder_.Path().string());
  const vel::testing::RawFile raw = vel::testing::ReadRawFile(folder_.File("top.raw"));
  ASSERT_EQ(code, 0) << raw.error << written;
  ASSERT_TRUE(raw.error.empty()) << raw.error << written;
  ASSERT_FALSE(raw.plots.empty());
  const vel::testing::RawPlot& op = raw.plots.front();
  EXPECT_NEAR(op.Real(op.Index("2") >= 0 ? "2" : "v(2)", 0), 7.5, 1e-6) << written;
}

// With automatic converters on, a digital buffer between the block's ports
// goes through bridges; the file carries the bridge subcircuits itself, so
// a deck that only includes it loads and runs in the program's engine.
TEST_F(SubcircuitNetlistTest, ABlockWithBridgedDigitalPinsCarriesItsOwnBridges) {
  vel::testing::SingleModelLibrary library = vel::testing::DigitalBufferLibrary();
  TCNetlistModelLookup* previous = InstallNetlistModelLookup(&library);
  DrawDividerBlock("0", "1");
  TCSchematicObjectData& u1 = parts_.at("R1")->record;
  u1.componentKind = 0;
  u1.modelKind = TCSchematicObjectData::kSubcircuitModel;
  u1.model.identity.kind = TCDataBaseIdInfo::kSubcircuit;
  u1.model.identity.keyword = "SUBCKT";
  u1.model.identity.name = "DBUF";
  u1.model.identity.modelType = "X";
  u1.model.hasValues = 1;
  u1.LabelAt(2).text = "DBUF";
  u1.LabelAt(3).text = "XU1";
  setup_.OutputSelect.AutoConverters = 1;
  setup_.ReRun.Reserved.Texts.at(11) = "5";
  setup_.ReRun.Reserved.Values.at(35) = 1.0f;
  setup_.ReRun.Reserved.Values.at(37) = 1e-9f;
  const bool made = MakeSubcircuit();
  InstallNetlistModelLookup(previous);
  ASSERT_TRUE(made) << ::testing::PrintToString(netlist_.Messages());
  const std::string written = ReadFileBytes(folder_.File("DIV.cir"));
  for (const std::string& name : {setup_.ReRun.MakeAutoADConverterName(),
                                  setup_.ReRun.MakeAutoDAConverterName()}) {
    EXPECT_NE(written.find("\r\n.subckt " + name + " "), std::string::npos) << name << written;
  }
  // The input steps from 0 to 10 V at 100 ns.
  vel::testing::WriteFileBytes(folder_.File("top.cir"),
                               "top\nV1 1 0 DC 0 PULSE 0 10 100n 1n 1n 1 2\nX1 1 2 DIV\n"
                               ".INCLUDE \"" + folder_.File("DIV.cir") +
                                   "\"\n.TRAN 10n 1u 0 10n\n.END\n");
  const int code = vel::testing::RunXspice(
      {"-r", folder_.File("top.raw"), "-b", folder_.File("top.cir")}, folder_.Path().string());
  const vel::testing::RawFile raw = vel::testing::ReadRawFile(folder_.File("top.raw"));
  ASSERT_EQ(code, 0) << raw.error << written;
  ASSERT_TRUE(raw.error.empty()) << raw.error << written;
  const vel::testing::RawPlot* tran = raw.Find("Transient");
  ASSERT_NE(tran, nullptr);
  const std::string out = tran->Index("2") >= 0 ? "2" : "v(2)";
  // Logic 0 before the step; after it the D/A bridge drives 5 V through
  // 1 ohm into the 3k to ground.
  EXPECT_NEAR(tran->Real(out, 0), 0.0, 1e-9);
  EXPECT_NEAR(tran->Real(out, tran->Points() - 1), 5.0 * 3000.0 / 3001.0, 1e-6);
}

}  // namespace
