// The divider with its top resistor dropped on the wire that joins the
// source to the lower resistor, one pin exactly on an end of that wire:
// the cut leaves the wire from the other pin on, the pin on the end meets
// the source's wire there, and the netlist and the engine give the
// divider's own answers.

#include <gtest/gtest.h>

#include <string>

#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/support/ngspice_batch.h"

namespace {

using vel::Point;
using vel::testing::ReadFileBytes;

class PartOnWireEndNetlistTest : public vel::testing::DrawnCircuitFixture {};

TEST_F(PartOnWireEndNetlistTest, ADividerWithItsResistorDroppedOnAWiresEndRunsAsDrawn) {
  struct Case {
    size_t pin;  // the pin of R1 laid on the wire's end
    bool onStart;
    const char* why;
  };
  const Case cases[] = {{0, true, "R1's first pin on the wire's start"},
                        {1, false, "R1's second pin on the wire's end"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    page_.DeleteAllObjects();
    parts_.clear();
    Place(vel::testing::kSourceEntry, "V1", {64, 160}, "DC 10");
    Place(vel::testing::kResistorEntry, "R2", {480, 160}, "3k", 1);
    Place(vel::testing::kGroundEntry, "G1", {192, 320});
    // The source's top to a corner, along to above R2, down to it.
    const Point left(End("V1", 0).x, 64);
    const Point right(End("R2", 0).x, 64);
    Wire({End("V1", 0), left});
    Wire({left, right});
    Wire({right, End("R2", 0)});
    WireDividerGround();
    FinishDrawing();
    const size_t wires = [&] {
      size_t n = 0;
      for (size_t i = 0; i < page_.GetObjectCount(); ++i) n += page_.GetObjectAt(i).IsWire();
      return n;
    }();

    // Dropped on the wire as the page's drop does: cut, then dots.
    TCSchematicObject& r1 =
        PlaceWithPinAt(vel::testing::kResistorEntry, "R1", c.pin, c.onStart ? left : right, "1k");
    ASSERT_TRUE(page_.SplitWireAtPart(&r1));
    page_.MarkWireEnds();
    // The cut wire is one piece still, after the drop and after the
    // clean-up that follows editing.
    const auto expectOnePieceLeft = [&](const char* when) {
      size_t after = 0;
      for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
        const TCSchematicObject& w = page_.GetObjectAt(i);
        if (!w.IsWire()) continue;
        ++after;
        EXPECT_NE(w.lineStart, w.lineEnd) << "a wire of no length " << when;
      }
      EXPECT_EQ(after, wires) << when;
    };
    expectOnePieceLeft("after the drop");
    FinishDrawing();
    expectOnePieceLeft("after the clean-up");
    NameNetAt(left, "in");
    NameNetAt(right, "out");
    ASSERT_TRUE(Netlist()) << ::testing::PrintToString(netlist_.Messages());
    const std::string cir = ReadFileBytes(folder_.File("circuit.cir"));
    EXPECT_NE(cir.find("\r\nV1 in 0 DC 10"), std::string::npos) << cir;
    // Level, R1's first pin lies to the left, on the source's side.
    EXPECT_NE(cir.find("\r\nR1 in out 1k"), std::string::npos) << cir;
    EXPECT_NE(cir.find("\r\nR2 out 0 3k"), std::string::npos) << cir;

    if (!vel::testing::NgspiceAvailable()) GTEST_SKIP() << "ngspice is not installed";
    const vel::testing::RawFile raw = RunEngine();
    ASSERT_TRUE(raw.error.empty()) << raw.error << ReadFileBytes(folder_.File("run.log"));
    ASSERT_FALSE(raw.plots.empty());
    EXPECT_NEAR(raw.plots.front().Real("v(out)", 0), 7.5, 1e-9);
    EXPECT_NEAR(raw.plots.front().Real("i(v1)", 0), -2.5e-3, 1e-9);
  }
}

}  // namespace
