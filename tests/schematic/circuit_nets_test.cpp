// Whole circuits drawn as a user draws them: parts placed from their
// records (pin stubs, turned pin kinds and pin rectangles as the page
// builds them, not rectangles made by hand), wires drawn from pin end to
// pin end, the clean-up run, and every pin then given the net of the wires
// whose ends touch it. The nets must be those of the intended circuit: a
// divider, an RC low-pass and a transistor stage with a T-junction and
// crossing wires that do not connect.
//
// The parts are the real resistor, capacitor, voltage source, ground and
// NPN transistor of the table the program builds at start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/schematic/pin_nets.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;
using vel::testing::Net;

// The three-terminal NPN transistor: collector up, base left, emitter down.
constexpr int kTransistorEntry = 43;

class CircuitNetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSchematicCoreClasses();
    vel::GraphicSettings settings = vel::GetGraphicSettings();
    settings.draw.placeOnGrid = 0;
    vel::SetGraphicSettings(settings);
    page_.SetZoom(1.0f);
  }

  // Places a part from its entry at `at`, turned `turns` quarter turns;
  // pins are named "<designator>.<pin number from 1>".
  void Place(int entry, const std::string& designator, Point at, int turns = 0) {
    auto object = std::make_unique<TCSchematicObject>();
    ASSERT_TRUE(object->CreateFromRecord(
        nullptr, vel::testing::PlacedRecord(entry, designator.c_str()), page_.GetZoom()));
    for (int i = 0; i < turns; ++i) object->Rotate();
    object->DrawWithParts(nullptr, at.x, at.y, false);
    TCSchematicObject& placed = page_.AppendObject(std::move(object));
    for (size_t p = 0; p < placed.GetPinCount(); ++p) {
      pins_[designator + "." + std::to_string(p + 1)] = &placed;
      pinIndex_[designator + "." + std::to_string(p + 1)] = p;
    }
  }
  // Where a wire drawn to the pin ends: the middle of its rectangle.
  Point End(const std::string& pin) {
    return vel::RectCentre(pins_.at(pin)->GetPinRect(pinIndex_.at(pin)));
  }
  // A wire through the points, one segment per pair.
  void Wire(const std::vector<Point>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      ASSERT_NE(page_.AddWire(nullptr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y),
                nullptr);
    }
  }

  // The clean-up after drawing, then the nets of the pins.
  std::set<Net> Nets() {
    page_.JoinAllWires();
    page_.SplitAllWires();
    return vel::testing::PinNets(page_, PinRefs());
  }
  std::map<std::string, vel::testing::PinRef> PinRefs() {
    std::map<std::string, vel::testing::PinRef> pins;
    for (const auto& [name, part] : pins_) {
      pins[name] = {size_t(page_.IndexOfObject(part)), pinIndex_.at(name)};
    }
    return pins;
  }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
  TCSchematicManager page_;
  std::map<std::string, TCSchematicObject*> pins_;
  std::map<std::string, size_t> pinIndex_;
};

using vel::testing::kCapacitorEntry;
using vel::testing::kGroundEntry;
using vel::testing::kResistorEntry;
using vel::testing::kSourceEntry;

TEST_F(CircuitNetsTest, AVoltageDivider) {
  Place(kSourceEntry, "V1", {64, 160});
  Place(kResistorEntry, "R1", {160, 96});
  Place(kResistorEntry, "R2", {320, 160}, 1);  // upright
  Place(kGroundEntry, "G1", {192, 320});
  // V1+ up and across to R1; R1 on to an output end, R2 hanging off that
  // wire's middle (a T); both bottoms down to a ground bus with the ground
  // symbol under its middle (another T).
  const Point out = End("R1.2") + Point(128, 0);
  Wire({End("V1.1"), {End("V1.1").x, End("R1.1").y}, End("R1.1")});
  Wire({End("R1.2"), out});
  Wire({{End("R2.1").x, End("R1.2").y}, End("R2.1")});
  const int32_t bus = 288;
  Wire({End("V1.2"), {End("V1.2").x, bus}});
  Wire({End("R2.2"), {End("R2.2").x, bus}});
  Wire({{End("V1.2").x, bus}, {End("R2.2").x, bus}});
  Wire({{End("G1.1").x, bus}, End("G1.1")});
  const std::set<Net> expected = {{"V1.1", "R1.1"}, {"R1.2", "R2.1"}, {"V1.2", "R2.2", "G1.1"}};
  EXPECT_EQ(Nets(), expected);
}

TEST_F(CircuitNetsTest, AnRcLowPassWithAWireCrossingAnother) {
  Place(kSourceEntry, "V1", {64, 160});
  Place(kResistorEntry, "R1", {160, 96});
  Place(kCapacitorEntry, "C1", {320, 160}, 1);
  Place(kGroundEntry, "G1", {64, 320});
  Place(kGroundEntry, "G2", {320, 320});
  // The output runs up from the capacitor's node to an end above the
  // input wire's level and the input wire crosses it on the way to R1.
  const Point node(End("C1.1").x, End("R1.2").y);
  Wire({End("R1.2"), node, End("C1.1")});
  Wire({{node.x, node.y}, {node.x, 32}});  // continues up past the node
  Wire({End("V1.1"), {End("V1.1").x, 64}, {400, 64}});  // crosses the output, ends past it
  Wire({{End("R1.1").x - 32, 64}, {End("R1.1").x - 32, End("R1.1").y}, End("R1.1")});
  Wire({End("V1.2"), End("G1.1")});
  Wire({End("C1.2"), End("G2.1")});
  // The input wire reaches R1 through the corner it drops from; the
  // crossing with the output carries no junction.
  const std::set<Net> expected = {
      {"V1.1", "R1.1"}, {"R1.2", "C1.1"}, {"V1.2", "G1.1"}, {"C1.2", "G2.1"}};
  EXPECT_EQ(Nets(), expected);
}

TEST_F(CircuitNetsTest, ATransistorStageWithATJunctionAndCrossingWires) {
  Place(kSourceEntry, "VCC", {32, 64});
  Place(kSourceEntry, "VIN", {96, 224});
  Place(kResistorEntry, "RB", {160, 160});
  Place(kTransistorEntry, "Q1", {288, 160});
  Place(kResistorEntry, "RC", {352, 48}, 1);
  Place(kGroundEntry, "G1", {256, 352});
  // Collector to RC, with the output taken off the collector wire's middle
  // (a T) and led left and down, across the base wire and the ground bus
  // without joining either; RC's top to the supply rail; emitter and both
  // sources' minus ends to the ground bus.
  const Point collector = End("Q1.1");
  const Point rcBottom = End("RC.2");
  Wire({collector, {collector.x, rcBottom.y}, rcBottom});
  const int32_t tapY = (collector.y + rcBottom.y) / 2;
  Wire({{collector.x, tapY}, {240, tapY}, {240, 400}});
  const int32_t rail = 16;
  Wire({End("RC.1"), {End("RC.1").x, rail}, {End("VCC.1").x, rail}, End("VCC.1")});
  Wire({End("VIN.1"), {End("VIN.1").x, End("RB.1").y}, End("RB.1")});
  Wire({End("RB.2"), End("Q1.2")});
  const int32_t bus = 320;
  Wire({End("Q1.3"), {End("Q1.3").x, bus}});
  Wire({End("VIN.2"), {End("VIN.2").x, bus}});
  Wire({End("VCC.2"), {End("VCC.2").x, bus}});
  Wire({{End("VCC.2").x, bus}, {End("Q1.3").x, bus}});
  Wire({{End("G1.1").x, bus}, End("G1.1")});
  const std::set<Net> expected = {{"VCC.1", "RC.1"},
                                  {"RC.2", "Q1.1"},
                                  {"VIN.1", "RB.1"},
                                  {"RB.2", "Q1.2"},
                                  {"Q1.3", "VIN.2", "VCC.2", "G1.1"}};
  EXPECT_EQ(Nets(), expected);
}

// The check itself must see a pin that two separate nets reach: one wire
// ends just above the pin, another just below it, their end squares apart.
TEST_F(CircuitNetsTest, APinReachedByTwoSeparateNetsIsNamedAsSuch) {
  Place(kResistorEntry, "R1", {160, 96});
  const vel::Rect pin = pins_.at("R1.1")->GetPinRect(pinIndex_.at("R1.1"));
  const int32_t x = vel::RectCentre(pin).x;
  // How far a wire's end reaches round its end point, read off a first wire
  // well away from the pin.
  const TCSchematicObject* probe = page_.AddWire(nullptr, x + 400, 400, x + 500, 400);
  ASSERT_NE(probe, nullptr);
  const vel::Rect square = vel::WireEndRect(*probe, 0);
  const int32_t e = (square.right - square.left - 1) / 2;
  ASSERT_GE(e, 1);
  ASSERT_NE(page_.AddWire(nullptr, x, pin.top - e - 100, x, pin.top - e), nullptr);
  ASSERT_NE(page_.AddWire(nullptr, x, pin.bottom - 1 + e, x, pin.bottom + e + 100), nullptr);
  page_.JoinAllWires();
  page_.SplitAllWires();
  const vel::testing::PinNetGrouping grouping = vel::testing::GroupPinsByNet(page_, PinRefs());
  EXPECT_EQ(grouping.onSeveralNets, std::vector<std::string>{"R1.1"});
  EXPECT_EQ(grouping.unwired, std::vector<std::string>{"R1.2"});
  EXPECT_EQ(grouping.nets, std::set<Net>{{"R1.1"}});
}

}  // namespace
