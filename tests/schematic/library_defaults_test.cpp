// A part moved on a page becomes the default of its built-in entry: the
// next one placed takes its settings, but not what belongs to the one
// part (its temperature coefficients, its multiplier, its run's pin
// voltages, currents and net names).

#include <gtest/gtest.h>

#include <string>

#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/editing_machine_fixture.h"

namespace {

using vel::Point;
using vel::testing::EditingMachineTest;
using vel::testing::kCapacitorEntry;
using vel::testing::kGroundEntry;
using vel::testing::kLeft;
using vel::testing::kResistorEntry;

// These slot numbers are a resistor's. A capacitor has its temperature coefficients and multiplier
// one slot later (8, 9 and 10), so its test declares its own set.
constexpr size_t kValueLabel = 1;
constexpr size_t kFirstTemperatureLabel = 7;
constexpr size_t kSecondTemperatureLabel = 8;
constexpr size_t kMultiplierLabel = 9;

// What one resistor shows of itself after a run and an edit.
void GiveItsOwnSettings(TCSchematicObject& resistor, const std::string& value) {
  // Only the value is written, so the label's shown text is not composed again here; the checks on
  // resistors compare values for the same reason.
  resistor.record.LabelAt(kValueLabel).value = value;
  for (size_t label : {kFirstTemperatureLabel, kSecondTemperatureLabel}) {
    resistor.record.LabelAt(label).value = "100u";
    resistor.record.LabelAt(label).visible = 1;
  }
  resistor.record.LabelAt(kMultiplierLabel).value = "3";
  // The pin texts go to the placed part's pin objects, not to record.pins, so the test covers what
  // is kept on the live pins.
  for (TCSchematicPinObject& pin : resistor.pinObjects) {
    // The size check guards the indexing up to 4. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    ASSERT_EQ(pin.pinRecord.parts.size(), 5u);
    pin.pinRecord.parts[2].text = "5V";
    pin.pinRecord.parts[3].text = "1mA";
    pin.pinRecord.parts[4].text = "N001";
  }
}

TEST_F(EditingMachineTest, AMovedResistorBecomesTheDefaultOfTheNextOnePlaced) {
  const size_t moved = PlaceResistor({400, 400});
  const size_t other = PlaceResistor({800, 400});
  // The two resistors get different values, so the entry's value shows which of them was stored:
  // 4.7k from the dragged one, 999 from the one left alone.
  GiveItsOwnSettings(Object(moved), "4.7k");
  GiveItsOwnSettings(Object(other), "999");

  const Point c = Centre(Object(moved));
  // The left button is held through both moves, the first covering no distance and the second 64
  // each way. The release carries no button flag and comes at the same point as the last move.
  router_.ButtonDown(0, kLeft, c.x, c.y);
  router_.MouseMove(0, kLeft, c.x, c.y);
  router_.MouseMove(0, kLeft, c.x + 64, c.y + 64);
  router_.ButtonUp(0, 0, c.x + 64, c.y + 64);
  ASSERT_EQ(router_.GetMode(), 1) << "moved and still selected";

  const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(kResistorEntry);
  EXPECT_EQ(entry.LabelAt(kValueLabel).value, "4.7k") << "the moved one, not the other";
  for (size_t label : {kFirstTemperatureLabel, kSecondTemperatureLabel}) {
    EXPECT_EQ(entry.LabelAt(label).value, "") << "label " << label;
    EXPECT_EQ(entry.LabelAt(label).visible, 0) << "label " << label;
  }
  // The part's multiplier was 3, so 1 here shows a reset and not a copy.
  EXPECT_EQ(entry.LabelAt(kMultiplierLabel).value, "1");
  for (const TCSchematicPinData& pin : entry.pins) {
    ASSERT_EQ(pin.parts.size(), 5u);
    // The voltage and current go back to placeholder texts, while the net name becomes empty.
    EXPECT_EQ(pin.parts[2].text, "?V");
    EXPECT_EQ(pin.parts[3].text, "?A");
    EXPECT_EQ(pin.parts[4].text, "") << "a resistor's pins carry no net name of their own";
  }

  // Placing another resistor proves that the entry's settings reach a new part, beyond being
  // stored in the library.
  const size_t next = PlaceResistor({400, 800});
  EXPECT_EQ(Object(next).record.LabelAt(kValueLabel).value, "4.7k");
  EXPECT_EQ(Object(next).record.LabelAt(kMultiplierLabel).value, "1");
  EXPECT_EQ(Object(next).record.LabelAt(kFirstTemperatureLabel).visible, 0);
  EXPECT_EQ(Object(moved).record.LabelAt(kMultiplierLabel).value, "3") << "the moved part keeps its own";
}

// The same reset for the entries a part is written back to directly, as
// the property sheets do after an edit.
class BuiltinDefaultsTest : public ::testing::Test {
 protected:
  // The reference is to the library's own entry. The tests copy it into a local part before
  // editing, so the entry changes only through StoreAsDefault.
  static TCSchematicObjectData& Entry(int kind) { return GetVelmoranthDataBase().BuiltinEntryAt(kind); }
  // No entry index is passed: the part's own kind has to select the entry, which is why the tests
  // check objectKind before storing.
  static void StoreAsDefault(const TCSchematicObjectData& part) {
    GetVelmoranthDataBase().StoreObjectAsLibraryDefault(part, false);
  }
  // What a run and the user leave on one part's pins.
  static void MarkPins(TCSchematicObjectData& part) {
    // These parts are bare records that were never placed on a page, so the marks go straight into
    // record pins.
    for (TCSchematicPinData& pin : part.pins) {
      ASSERT_EQ(pin.parts.size(), 5u);
      pin.parts[2].text = "5V";
      pin.parts[3].text = "1mA";
      pin.parts[4].text = "N001";
    }
  }

  // Started: each entry carries its own kind, as the built drawings give it.
  vel::testing::ScopedBuiltinFixture builtins_{vel::testing::BuiltinDrawings::Started};
};

constexpr int kWireEntry = 13;

TEST_F(BuiltinDefaultsTest, AWireForgetsItsNodeNameAndVoltage) {
  TCSchematicObjectData wire = Entry(kWireEntry);
  ASSERT_EQ(wire.objectKind, TCSchematicObjectData::kWireObject);
  ASSERT_GT(wire.LabelCount(), 3u);
  // A wire keeps its voltage and node name in labels 2 and 3 and not on pins. Its voltage
  // placeholder is "V?", where a pin's is "?V".
  wire.LabelAt(2).text = "4.99V";
  wire.LabelAt(3).text = "OUT";
  StoreAsDefault(wire);
  EXPECT_EQ(Entry(kWireEntry).LabelAt(3).text, "");
  EXPECT_EQ(Entry(kWireEntry).LabelAt(2).text, "V?");
}

TEST_F(BuiltinDefaultsTest, ACapacitorKeepsItsValueButNotItsTemperatureCoefficientsOrMultiplier) {
  constexpr size_t kValue = 1;
  constexpr size_t kTc1 = 8;
  constexpr size_t kTc2 = 9;
  constexpr size_t kMultiplier = 10;
  TCSchematicObjectData capacitor = Entry(kCapacitorEntry);
  ASSERT_EQ(capacitor.objectKind, kCapacitorEntry);
  ASSERT_EQ(capacitor.componentKind, 5);
  // Strictly greater, because slot 10 exists only when there are at least 11 labels.
  ASSERT_GT(capacitor.LabelCount(), kMultiplier);
  ASSERT_FALSE(capacitor.pins.empty());
  capacitor.LabelAt(kValue).value = "22n";
  for (size_t label : {kTc1, kTc2}) {
    capacitor.LabelAt(label).value = "300u";
    capacitor.LabelAt(label).visible = 1;
  }
  capacitor.LabelAt(kMultiplier).value = "4";
  // Composing the text from the value 4 first makes the later "M=1" check meaningful; otherwise
  // the text copied from the entry could already match without the store having rebuilt it.
  capacitor.ComposeLabelText(kMultiplier);
  MarkPins(capacitor);

  StoreAsDefault(capacitor);
  const TCSchematicObjectData& entry = Entry(kCapacitorEntry);
  EXPECT_EQ(entry.LabelAt(kValue).value, "22n");
  for (size_t label : {kTc1, kTc2}) {
    EXPECT_EQ(entry.LabelAt(label).value, "") << "label " << label;
    EXPECT_EQ(entry.LabelAt(label).visible, 0) << "label " << label;
  }
  EXPECT_EQ(entry.LabelAt(kMultiplier).value, "1");
  EXPECT_EQ(entry.LabelAt(kMultiplier).text, "M=1") << "the shown text follows the value";
  for (const TCSchematicPinData& pin : entry.pins) {
    EXPECT_EQ(pin.parts[2].text, "?V");
    EXPECT_EQ(pin.parts[3].text, "?A");
    EXPECT_EQ(pin.parts[4].text, "");
  }
}

// The connectors name their net on their pin; every other part leaves the
// name to the netlister.
TEST_F(BuiltinDefaultsTest, ConnectorPinsAskForANameOtherPinsShowNone) {
  // Each row pairs an entry's kind with the net name its pins must show after the store. The
  // ground entry is the contrast: the same "N001" mark must end up empty there.
  const struct {
    int kind;
    const char* pinName;
  } cases[] = {
      {18, "Name?"}, {19, "Name?"}, {20, "Name?"}, {21, "Name?"}, {kGroundEntry, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TCSchematicObjectData part = Entry(c.kind);
    ASSERT_EQ(part.objectKind, c.kind) << "the part must lead back to its entry";
    ASSERT_FALSE(part.pins.empty());
    MarkPins(part);
    StoreAsDefault(part);
    // The entry is fetched again after the store; the local part was passed as const and still
    // holds its marks.
    for (const TCSchematicPinData& pin : Entry(c.kind).pins) {
      EXPECT_EQ(pin.parts[2].text, "?V");
      EXPECT_EQ(pin.parts[3].text, "?A");
      EXPECT_EQ(pin.parts[4].text, c.pinName);
    }
  }
}

}  // namespace
