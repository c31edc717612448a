// Page objects from damaged or hostile files: sizes, zooms and coordinates
// no real page holds are held to what drawing and turning can use, and
// pictures stay bounded.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/archive_exception.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::Point;

class HostileRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  vel::testing::ScriptedUiServices ui_;
  vel::testing::ScopedGraphicSettings settings_;
  vel::testing::ScopedRecordingScreen screen_;
  vel::testing::ScopedBuiltinFixture builtins_;
};

TEST_F(HostileRecordsTest, AVectorPictureSizeIsHeldToSixteenBitsNotWrapped) {
  struct Case {
    int32_t w, h;
    uint16_t width, height;
  };
  const Case cases[] = {{70000, 16, 0xFFFF, 16}, {65536, 65537, 0xFFFF, 0xFFFF}, {-5, 40, 0, 40},
                        {300, 200, 300, 200}};
  for (const Case& c : cases) {
    TCGraphicBitMapVectorObject object;
    ASSERT_TRUE(object.CreateVector({}, c.w, c.h, {}, {}, {}));
    EXPECT_EQ(object.width, c.width) << c.w;
    EXPECT_EQ(object.height, c.height) << c.h;
  }
}

TEST_F(HostileRecordsTest, AnObjectsOwnZoomIsHeldOnLoadAndItsPicturesStayBounded) {
  TCSchematicObjectData record;
  record.objectKind = TCSchematicObjectData::kTextObject;
  record.componentKind = 21;
  record.text = std::string(200, 'W');
  TCSchematicObject text;
  ASSERT_TRUE(text.CreateFromRecord(nullptr, record, 1.0f));

  struct Case {
    float stored, loaded;
  };
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f},
                        {1e9f, 1.0f},
                        {0.0f, 1.0f},
                        {90.0f, 90.0f},
                        {0.5f, 0.5f}};
  for (const Case& c : cases) {
    text.zoom = c.stored;
    for (TCGraphicBitMapVectorObject& label : text.labelObjects) label.zoom = c.stored;
    TCSchematicObject loaded;
    ASSERT_NO_THROW(vel::testing::Load(loaded, vel::testing::Store(text)));
    EXPECT_EQ(loaded.zoom, c.loaded) << c.stored;
    for (const TCGraphicBitMapVectorObject& label : loaded.labelObjects) {
      EXPECT_EQ(label.zoom, c.loaded) << "labels are drawn at the object's zoom";
    }
    // A 200-character text at zoom 90 would be a picture of hundreds of
    // megabytes: it is refused, never made.
    EXPECT_LE(int64_t(loaded.width) * loaded.height,
              TCGraphicBitMapVectorObject::kMaxPicturePixels)
        << c.stored;
  }
}

TEST_F(HostileRecordsTest, APinAtTheMostNegativeCoordinateIsTurnedWithoutOverflow) {
  // Three pins where the built-in entry has two: the pins are turned back
  // from the record's own orientation, which negates their coordinates.
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  record.pins.push_back(record.pins[1]);
  record.pins[2].firstPoint = Point(INT32_MIN, INT32_MIN);
  record.rotation = 3;
  record.mirrored = 1;

  TCSchematicObjectData loaded;
  vel::testing::Load(loaded, vel::testing::Store(record));
  ASSERT_EQ(loaded.pins.size(), 3u);
  EXPECT_EQ(loaded.pins[2].firstPoint, Point(-INT32_MAX, -INT32_MAX))
      << "held one step in on load";

  // Built from the record as read, and from one made in memory: under the
  // sanitiser any negation of the most negative value would stop the test.
  for (const TCSchematicObjectData* source : {&loaded, &record}) {
    TCSchematicObject object;
    object.CreateFromRecord(nullptr, *source, 1.0f);
    object.Rotate();
    object.Mirror();
    EXPECT_EQ(object.GetPinCount(), 3u);
  }
}

}  // namespace

namespace {

// A symbol of `count` lines, each `length` pixels long.
TCSchematicObjectData LongLinedSymbol(size_t count, int32_t length) {
  TCSchematicObjectData record = vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1");
  record.symbol.lines.clear();
  for (size_t i = 0; i < count; ++i) {
    const int32_t y = int32_t(i % 64);
    TCLineData line = TCLineData::Line({0, y}, {length, y});
    line.Rasterise();
    record.symbol.lines.push_back(line);
  }
  return record;
}

TEST_F(HostileRecordsTest, ASymbolDrawingBeyondAnyRealSymbolIsRefusedWithTheArchivesError) {
  // 100 lines of 4,000 pixels: 400,000 points where a real symbol has hundreds.
  TCSchematicObjectData hostile = LongLinedSymbol(100, 4000);
  const vel::testing::Bytes bytes = vel::testing::Store(hostile);
  TCSchematicObjectData loaded;
  try {
    vel::testing::Load(loaded, bytes);
    ADD_FAILURE() << "the drawing was read whole";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount);
  }
  EXPECT_LE(TCSymbolData::TotalPoints(loaded.symbol.lines), TCSymbolData::kMaxPoints);

  // Well inside the bound, the same kind of drawing reads back whole.
  TCSchematicObjectData modest = LongLinedSymbol(40, 4000);
  TCSchematicObjectData again;
  ASSERT_NO_THROW(vel::testing::Load(again, vel::testing::Store(modest)));
  EXPECT_EQ(again.symbol.lines.size(), 40u);
}

TEST_F(HostileRecordsTest, AZoomedCopyOfASymbolIsHeldToTheObjectBound) {
  // 51,000 points as read; at zoom 64 each line would have 3,201.
  const TCSchematicObjectData record = LongLinedSymbol(1000, 50);
  TCSchematicObject object;
  EXPECT_FALSE(object.CreateFromRecord(nullptr, record, 64.0f));
  EXPECT_LE(TCSymbolData::TotalPoints(object.vectorLines), TCSymbolData::kMaxObjectPoints);
  TCSchematicObject plain;
  EXPECT_TRUE(plain.CreateFromRecord(nullptr, record, 1.0f));
  EXPECT_EQ(plain.vectorLines.size(), 1000u);
}

}  // namespace
