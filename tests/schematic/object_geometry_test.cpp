// Page objects built from records: orientation, pin stubs and label
// anchors by orientation, scaling with truncation, grid snapping.

#include <gtest/gtest.h>

#include <cstdlib>

#include "libraries/velmoranth_data_base.h"
#include "schematic/records/point_helpers.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::PlacedRecord;

// The scoped members are constructed before SetUp runs and destroyed in reverse order after the
// test, so the overlaid geometry is in place for each build.
class ObjectGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }
  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  // Expectations below use the small overlaid geometry.
  vel::testing::ScopedBuiltinFixture builtins_;
};

// Uses EXPECT because ASSERT cannot return from a function with a result; a failed build is
// reported and the object is still handed back.
TCSchematicObject Built(int entry, float zoom = 1.0f) {
  TCSchematicObject object;
  EXPECT_TRUE(object.CreateFromRecord(nullptr, PlacedRecord(entry, "X1"), zoom));
  return object;
}

// Takes the offsets from the record's pins, not from screen rectangles, so a comparison does not
// depend on where the object stands.
std::vector<vel::Point> PinOffsets(const TCSchematicObject& object) {
  std::vector<vel::Point> offsets;
  for (const TCSchematicPinData& pin : object.record.pins) offsets.push_back(pin.firstPoint);
  return offsets;
}

TEST_F(ObjectGeometryTest, FourQuarterTurnsReturnToTheStart) {
  // Each turn starts again from the record's library lines and pins, so
  // nothing drifts; the fourth lands exactly on the start.
  TCSchematicObject resistor = Built(vel::testing::kResistorEntry);
  // Copies taken before the first turn, so the later comparison is with the untouched form.
  const auto lines = resistor.vectorLines;
  const auto pins = PinOffsets(resistor);
  for (int turn = 1; turn <= 4; ++turn) {
    resistor.Rotate();
    // Rotation counts from 1 to 4, so the turns give 2, 3, 4 and then 1 again.
    EXPECT_EQ(resistor.rotation, turn % 4 + 1);
    EXPECT_EQ(resistor.record.rotation, resistor.rotation) << "record and object agree";
  }
  // Stops the test on a size mismatch, as the loop below indexes both lists with one counter.
  ASSERT_EQ(resistor.vectorLines.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(resistor.vectorLines[i].first, lines[i].first);
    EXPECT_EQ(resistor.vectorLines[i].second, lines[i].second);
  }
  EXPECT_EQ(PinOffsets(resistor), pins);
}

TEST_F(ObjectGeometryTest, AQuarterTurnMovesPinsAsTheLinesMove) {
  TCSchematicObject resistor = Built(vel::testing::kResistorEntry);
  resistor.Rotate();
  // (x, y) -> (-y, x): the right-hand pin at (48, 0) comes to (0, 48).
  EXPECT_EQ(resistor.record.pins[1].firstPoint, vel::Point(0, 48));
  EXPECT_EQ(resistor.vectorLines.back().second, vel::Point(0, 48));
  EXPECT_EQ(resistor.width, 16) << "the picture's sides are exchanged";
  EXPECT_EQ(resistor.height, 48);
}

TEST_F(ObjectGeometryTest, MirroringNegatesXAndTwiceRestores) {
  TCSchematicObject resistor = Built(vel::testing::kResistorEntry);
  const auto pins = PinOffsets(resistor);
  resistor.Mirror();
  EXPECT_EQ(resistor.mirrored, 1);
  // Only x changes sign: the right-hand pin at (48, 0) comes to (-48, 0).
  EXPECT_EQ(resistor.record.pins[1].firstPoint, vel::Point(-48, 0));
  resistor.Mirror();
  EXPECT_EQ(PinOffsets(resistor), pins);
  EXPECT_EQ(resistor.record.mirrored, 0);
}

TEST_F(ObjectGeometryTest, WiresIgnoreRotateMirrorAndFlip) {
  TCSchematicObject wire;
  // A wire is built by its two ends, not from a library record, so there is no library form to
  // turn; rotation 1 and mirrored 0 are its starting values.
  ASSERT_TRUE(wire.BeginWire(nullptr, {0, 0}, 1.0f));
  ASSERT_TRUE(wire.EndWire(nullptr, {64, 0}, false));
  const auto form = wire.vectorLines;
  wire.Rotate();
  wire.Mirror();
  wire.Flip();
  EXPECT_EQ(wire.rotation, 1);
  EXPECT_EQ(wire.mirrored, 0);
  EXPECT_EQ(wire.vectorLines.size(), form.size());
}

// The eight orientations: the stub drawn for a left-pointing pin (kind 5)
// and where a label with a location table goes.
TEST_F(ObjectGeometryTest, PinStubsAndLabelAnchorsFollowEveryOrientation) {
  struct Case {
    uint8_t rotation;
    uint8_t mirrored;
    int16_t stub;  // kind 5 turned, from the turning table
  };
  // Turning takes the stub through 5, 3, 6, 4. Mirroring swaps 5 and 6 but leaves 3 and 4, because
  // negating x does not change a vertical stub.
  const Case cases[] = {{1, 0, 5}, {2, 0, 3}, {3, 0, 6}, {4, 0, 4},
                        {1, 1, 6}, {2, 1, 3}, {3, 1, 5}, {4, 1, 4}};
  for (const Case& c : cases) {
    TCSchematicObjectData record = PlacedRecord(vel::testing::kResistorEntry, "R1");
    // Label 3's anchor per orientation: (10 * rotation, mirror).
    TCGraphicObjectData& label = record.LabelAt(3);
    label.SetLabelLocationCount(2);
    for (size_t m = 0; m < 2; ++m) {
      // Emptied first so that the four points added below sit in rotation order, with nothing
      // before them.
      label.LabelLocationsAt(m).RemoveAll();
      for (int r = 1; r <= 4; ++r) label.LabelLocationsAt(m).Add({10 * r, int32_t(m)});
    }
    TCSchematicObject object;
    ASSERT_TRUE(object.CreateFromRecord(nullptr, record, 1.0f));
    // Turn the built object to the case's orientation the way the editor does.
    for (int r = 1; r < c.rotation; ++r) object.Rotate();
    if (c.mirrored != 0) object.Mirror();
    SCOPED_TRACE(testing::Message() << "rotation " << int(c.rotation) << " mirror " << int(c.mirrored));
    EXPECT_EQ(object.pinObjects[0].objectKind, c.stub);
    // The anchor is added to the given position: rotation 3 mirrored gives (100 + 30, 100 + 1), or
    // (130, 101). Distinct values in every slot show a wrong rotation or mirror index at once.
    EXPECT_EQ(object.LabelPlace({100, 100}, 3), vel::Point(100 + 10 * c.rotation, 100 + c.mirrored));
  }
}

TEST_F(ObjectGeometryTest, SnappingRoundsToTheGridAtEveryZoom) {
  vel::GraphicSettings settings;
  settings.draw.gridSize = 8;
  // Lives only in this test and is destroyed before the fixture's own settings_, so the settings
  // unwind in the right order.
  vel::testing::ScopedGraphicSettings grid(settings);
  TCSchematicObject object;
  object.zoom = 0.5f;  // g = 4: 5 goes down to 4, 6 up to 8
  EXPECT_EQ(object.SnapScreenPoint({5, 6}), vel::Point(4, 8));
  // Eight times these zooms runs from 1 to 16 and includes fractions such as 1.25 and 2.25 and odd
  // steps such as 3 and 5, where rounding is easiest to get wrong.
  for (float zoom : {0.125f, 0.15625f, 0.1875f, 0.25f, 0.28125f, 0.375f, 0.5f, 0.625f, 0.75f,
                     1.0f, 1.5f, 2.0f}) {
    object.zoom = zoom;
    const int32_t g = vel::ScaleCoordinate(8, zoom);
    for (int32_t a : {0, 1, 3, 7, 13, 100, 257}) {
      const vel::Point snapped = object.SnapScreenPoint({a, a});
      // This branch also keeps the remainder below from dividing by zero.
      if (g <= 0) {
        EXPECT_EQ(snapped.x, a) << "a grid below one pixel leaves points alone";
        continue;
      }
      EXPECT_EQ(snapped.x % g, 0) << "zoom " << zoom << " a " << a;
      // The nearest grid point is at most half a step away, with the half rounded up for odd
      // steps: 2 for g = 4, and 2 for g = 3.
      EXPECT_LE(std::abs(snapped.x - a), g / 2 + g % 2) << "zoom " << zoom << " a " << a;
    }
  }
}

// Odd values are used because halving them leaves a fraction: 49 gives 24, and -7 gives -3 where
// rounding down would give -4. Negative and positive parts are mixed so that both directions are
// seen.
TEST_F(ObjectGeometryTest, ScalingARecordTruncatesEveryCoordinate) {
  TCSchematicObjectData record = PlacedRecord(vel::testing::kResistorEntry, "R1");
  record.width = 49;
  record.secondPoint = {7, -7};
  record.drawingOffset = {-3, 5};
  record.pins[1].secondPoint = {-5, 9};
  record.Scale(0.5f);
  EXPECT_EQ(record.width, 24);
  EXPECT_EQ(record.height, 8);
  EXPECT_EQ(record.secondPoint, vel::Point(3, -3)) << "toward zero, not down";
  EXPECT_EQ(record.drawingOffset, vel::Point(-1, 2));
  EXPECT_EQ(record.pins[1].firstPoint, vel::Point(24, 0));
  EXPECT_EQ(record.pins[1].secondPoint, vel::Point(-2, 4));
  EXPECT_EQ(record.symbol.lines[1].first, vel::Point(4, -3));
}

TEST_F(ObjectGeometryTest, RescalingFollowsTheZoomAndAKindBeyondTheTableIsRefused) {
  TCSchematicObject resistor = Built(vel::testing::kResistorEntry);
  // The logical position is the one kept across zooms; the screen position is worked out from it,
  // here half of (100, 50).
  resistor.logicalPosition = {100, 50};
  ASSERT_TRUE(resistor.RescaleToZoom(0.5f));
  EXPECT_EQ(resistor.screenPosition, vel::Point(50, 25));
  EXPECT_EQ(resistor.width, 24);
  EXPECT_EQ(resistor.pinObjects[1].zoom, 0.5f);

  TCSchematicObjectData stray = PlacedRecord(vel::testing::kResistorEntry, "R1");
  // Entries count from 0, so the entry count itself is the first kind past the table.
  stray.objectKind = TCVelmoranthDataBase::kBuiltinEntryCount;
  const auto lines = resistor.vectorLines;
  // Called on an object that is already built, so that there is a picture to lose if the refusal
  // came too late.
  EXPECT_FALSE(resistor.CreateFromRecord(nullptr, stray, 1.0f));
  EXPECT_EQ(resistor.vectorLines.size(), lines.size()) << "the picture stays";
}

}  // namespace
