// Wires drawn by mouse to a pin where a wire already ends: V1's top wired
// to the top of an upright capacitor C4 from the left, then one more wire
// brought to that pin in each way a user brings one. However the second
// wire comes, the netlist must still put C4 on V1's node (the page shows
// it wired), the pin keeps its junction dot, and deleting the new wire and
// taking it back with Undelete leaves the circuit as drawn.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "netlist/net_list.h"
#include "schematic/page_edit_router.h"
#include "tests/netlist/drawn_circuit_fixture.h"
#include "tests/schematic/key_flags.h"
#include "tests/schematic/page_drawing_support.h"

namespace {

using vel::Point;
using vel::testing::kLeft;

// The nodes the netlist gives the four pins of the circuit.
struct SourceAndCapNodes {
  std::string sourceTop, sourceBottom, capTop, capBottom;
  bool floatingNets = false;  // a pin the netlist found joined to nothing
};

class WireToPinNetlistTest : public vel::testing::DrawnCircuitFixture {
 protected:
  void SetUp() override {
    DrawnCircuitFixture::SetUp();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.moveInGridSteps = 0;
    vel::SetGraphicSettings(settings);
    view_.clip = vel::Rect(0, 0, 2000, 1600);
    view_.Show(page_);
    router_.AddManager(&page_);
  }

  // V1 with C4 upright to its right, its top above V1's; each to a ground
  // of its own; V1's top up and across to C4's top, arriving from the left.
  void DrawCircuit() {
    page_.DeleteAllObjects();
    parts_.clear();
    Place(vel::testing::kSourceEntry, "V1", {160, 400}, "DC 1");
    Place(vel::testing::kCapacitorEntry, "C4", {480, 300}, "1n", 1);
    Place(vel::testing::kGroundEntry, "G1", {260, 640});
    Place(vel::testing::kGroundEntry, "G2", {580, 640});
    ASSERT_EQ(Chain({End("V1", 0), {End("V1", 0).x, Pin().y}, Pin()}), 7);
    const int32_t low = End("V1", 1).y + 40;
    ASSERT_EQ(Chain({End("V1", 1), {End("V1", 1).x, low}, {End("G1", 0).x, low}, End("G1", 0)}), 7);
    ASSERT_EQ(Chain({End("C4", 1), {End("C4", 1).x, low}, {End("G2", 0).x, low}, End("G2", 0)}), 7);
    router_.Cancel();
  }
  // C4's top pin, where the wires of the cases end.
  Point Pin() { return End("C4", 0); }

  // Clicks after the wire command; the mode after the last click.
  int32_t Chain(const std::vector<Point>& points) {
    router_.WireCommand();
    for (const Point& p : points) Click(p);
    return router_.GetMode();
  }
  void Click(Point p) {
    router_.MouseMove(0, 0, p.x, p.y);
    router_.ButtonDown(0, kLeft, p.x, p.y);
    router_.ButtonUp(0, 0, p.x, p.y);
  }
  // The wire under `from` picked up and dropped with the pointer at `to`.
  void Drag(Point from, Point to) {
    router_.MouseMove(0, 0, from.x, from.y);
    router_.ButtonDown(0, kLeft, from.x, from.y);
    // The first move starts the drag while still over the wire.
    router_.MouseMove(0, kLeft, from.x + 1, from.y);
    router_.MouseMove(0, kLeft, (from.x + to.x) / 2, (from.y + to.y) / 2);
    router_.MouseMove(0, kLeft, to.x, to.y);
    router_.ButtonUp(0, 0, to.x, to.y);
    router_.Cancel();
  }

  // F5's netlist of the page, read back.
  SourceAndCapNodes Nodes() {
    page_.PropagateAllWireNames();
    TCNetList netlist;
    EXPECT_TRUE(netlist.CreateNetlist(Pages(), setup_, nullptr) && netlist.SaveNetlist())
        << ::testing::PrintToString(netlist.Messages());
    const std::string cir = vel::testing::ReadFileBytes(folder_.File("circuit.cir"));
    SourceAndCapNodes nodes;
    nodes.floatingNets = cir.find("_GMIN") != std::string::npos;
    std::istringstream lines(cir);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string name, a, b;
      words >> name >> a >> b;
      if (name == "V1") nodes.sourceTop = a, nodes.sourceBottom = b;
      if (name == "C4") nodes.capTop = a, nodes.capBottom = b;
    }
    return nodes;
  }
  // The circuit as drawn: C4 across V1, both grounded.
  void ExpectDrawnCircuit(const char* when) {
    SCOPED_TRACE(when);
    const SourceAndCapNodes n = Nodes();
    EXPECT_FALSE(n.floatingNets);
    EXPECT_NE(n.sourceTop, "0");
    EXPECT_FALSE(n.sourceTop.empty());
    EXPECT_EQ(n.capTop, n.sourceTop);
    EXPECT_EQ(n.sourceBottom, "0");
    EXPECT_EQ(n.capBottom, "0");
  }
  // A wire end on C4's top shows the junction dot there.
  bool DotAtPin() {
    for (size_t i = 0; i < page_.GetObjectCount(); ++i) {
      const TCSchematicObject& wire = page_.GetObjectAt(i);
      if (!wire.IsWire()) continue;
      for (size_t end = 0; end < 2 && end < wire.record.LabelCount(); ++end) {
        const Point at = end == 0 ? wire.lineStart : wire.lineEnd;
        if (at == Pin() && wire.record.LabelAt(end).visible != 0) return true;
      }
    }
    return false;
  }

  vel::testing::ScopedPageDrawSettings drawSettings_;
  vel::testing::RecordingPageView view_;
  vel::PageEditRouter router_;
};

TEST_F(WireToPinNetlistTest, ASecondWireToAWiredPinKeepsThePartOnItsNode) {
  enum class Way { kDrawn, kDragged };
  struct Case {
    const char* why;
    Way way;
    // Offsets from the pin: wire chains drawn to it, or a free wire drawn
    // and then dragged (from its first point, to the second).
    std::vector<std::vector<Point>> strokes;
    Point undoAt;             // offset of a point on the last wire, to delete it
    bool wiredAfterDelete;    // C4 still on V1's node without that wire
  };
  const Case cases[] = {
      {"from the same side, over the first wire", Way::kDrawn, {{{-40, 0}, {0, 0}}}, {-20, 0}, false},
      {"from the opposite side, in line with the first", Way::kDrawn, {{{40, 0}, {0, 0}}}, {20, 0}, true},
      {"at a right angle, from above", Way::kDrawn, {{{0, -40}, {0, 0}}}, {0, -20}, true},
      {"onto a pin that carries two wires already",
       Way::kDrawn, {{{40, 0}, {0, 0}}, {{0, -40}, {0, 0}}}, {0, -20}, true},
      // A free wire above and to the right, picked up at its middle and
      // dropped so that its left end lies on the pin.
      {"dragged so that its end comes onto the pin",
       Way::kDragged, {{{80, -80}, {160, -80}}, {{120, -80}, {40, 0}}}, {60, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DrawCircuit();
    ExpectDrawnCircuit("with one wire on the pin");
    const Point pin = Pin();
    if (c.way == Way::kDrawn) {
      for (const std::vector<Point>& stroke : c.strokes) {
        std::vector<Point> points;
        for (const Point& offset : stroke) points.push_back(pin + offset);
        EXPECT_EQ(Chain(points), 7) << "the wire ends on the pin";
        router_.Cancel();
      }
    } else {
      // Ended in empty space: Esc drops the segment stretched on from it.
      Chain({pin + c.strokes[0][0], pin + c.strokes[0][1]});
      router_.Cancel();
      Drag(pin + c.strokes[1][0], pin + c.strokes[1][1]);
    }
    ExpectDrawnCircuit("after the new wire");
    EXPECT_TRUE(DotAtPin());

    const Point undo = pin + c.undoAt;
    router_.MouseMove(0, 0, undo.x, undo.y);
    ASSERT_EQ(page_.GetHoverHitPart(), 2) << "a wire under the pointer";
    page_.DeleteSelection(true);
    router_.MouseMove(0, 0, 1500, 1200);  // away from everything
    const SourceAndCapNodes deleted = Nodes();
    EXPECT_EQ(deleted.capTop == deleted.sourceTop, c.wiredAfterDelete) << "after the delete";
    page_.Undelete();
    ExpectDrawnCircuit("after Undelete");
    EXPECT_TRUE(DotAtPin());
  }
}

}  // namespace
