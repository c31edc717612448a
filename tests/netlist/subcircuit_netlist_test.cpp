// A schematic written as a subcircuit model file: its connectors become
// the ports in pin-id order, and the file runs as a subcircuit of a
// hand-written deck in ngspice.

#include <gtest/gtest.h>

#include <algorithm>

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
                        "Netlist error: Incorrect connector pin id's"),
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

}  // namespace
