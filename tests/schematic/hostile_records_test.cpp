// Page objects from damaged or hostile files: sizes, zooms and coordinates
// no real page holds are held to what drawing and turning can use, and
// pictures stay bounded.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/archive_exception.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/recording_draw_context.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/records/text_picture_budget.h"
#include "schematic/records/text_picture_cache.h"
#include "schematic/records/zoom_table.h"
#include "schematic/schematic_object.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/schematic/image_object_test_support.h"
#include "tests/support/child_peak_memory.h"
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
                        {90.0f, 4.0f},
                        {30.0f, 4.0f},
                        {4.0f, 4.0f},
                        {2.0f, 2.0f},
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

// Resistors stored at zoom 30 make their label pictures at what a view can
// show, not at 30: loaded and painted once, the pictures they keep stay
// within what the largest view zoom gives a plain page.
TEST_F(HostileRecordsTest, PartsStoredAtAHugeZoomKeepPicturesNoLargerThanAViewShows) {
  constexpr int kParts = 10;
  const auto storedAt = [](float zoom) {
    vel::MemoryStream stream;
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    for (int k = 0; k < kParts; ++k) {
      TCSchematicObject part;
      part.CreateFromRecord(nullptr, vel::testing::PlacedRecord(vel::testing::kResistorEntry, "R1"), 1.0f);
      part.zoom = zoom;
      for (TCGraphicBitMapVectorObject& label : part.labelObjects) label.zoom = zoom;
      part.Serialize(ar);
    }
    return stream.Bytes();
  };
  // Labels keep a plain background as well as their pictures only when
  // they are not hidden on a move: every picture a label can keep is kept.
  vel::GraphicSettings shown = vel::GetGraphicSettings();
  shown.draw.hideLabelsOnMove = 0;
  vel::testing::ScopedGraphicSettings settings(shown);
  // The pixels the parts' pictures keep once loaded and painted.
  const auto keptPixels = [](const vel::testing::Bytes& bytes) {
    const int64_t before = TCTextPictureAllowance::Held();
    vel::MemoryStream stream(bytes);
    vel::Archive ar(stream, vel::Archive::Mode::Load);
    std::vector<TCSchematicObject> parts(kParts);
    for (TCSchematicObject& part : parts) part.Serialize(ar);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    vel::QtDrawContext surface(image);
    for (TCSchematicObject& part : parts) part.DrawWithParts(&surface, 8, 8, false);
    return TCTextPictureAllowance::Held() - before;
  };
  const int64_t plain = keptPixels(storedAt(1.0f));
  const int64_t atLargestView = keptPixels(storedAt(kLargestViewZoom));
  const vel::testing::Bytes hostile = storedAt(30.0f);
  const int64_t stored30 = keptPixels(hostile);
  ASSERT_GT(plain, 0) << "the painted labels keep their pictures";
  // Pictures grow with the square of the zoom: at 30 they would be 900
  // times the plain page's, held to the largest view zoom they are 16 times.
  EXPECT_EQ(stored30, atLargestView);
  EXPECT_LE(stored30, int64_t(kLargestViewZoom * kLargestViewZoom * 1.5f) * plain);
  std::printf("[ figures ] %zu-byte file of %d parts: kept pictures %lld pixels at zoom 1, %lld stored at zoom 30 "
              "(goal: at most the %lld of zoom %.0f)\n",
              hostile.size(), kParts, (long long)plain, (long long)stored30, (long long)atLargestView,
              double(kLargestViewZoom));
}

// Text pictures kept between paintings share one budget: past it a label
// keeps neither its rendered picture nor a plain background, and still
// paints.
TEST_F(HostileRecordsTest, KeptTextPicturesStayWithinTheirBudget) {
  TCTextBitmap picture, mask;
  ASSERT_TRUE(picture.bitmap.Create(8, 4));
  ASSERT_TRUE(mask.bitmap.Create(8, 4));
  const TCTextPictureCache::Key key{nullptr, {}, "R1", vel::Color(0), 0.0f};
  TCTextPictureAllowance hog;
  ASSERT_TRUE(hog.Take(TCTextPictureAllowance::kBudgetPixels - TCTextPictureAllowance::Held() - 63));
  TCTextPictureCache cache;
  cache.Keep(key, picture, mask);
  EXPECT_EQ(cache.Picture(key), nullptr) << "64 pixels where 63 are left";

  vel::RecordingDrawContext measure;
  TCGraphicBitMapVectorObject text;
  text.drawingType = TCGraphicObject::kFreeText;
  ASSERT_TRUE(text.CreateText(&measure, "a free text", 1.0f, vel::Color(0), vel::Color(0), vel::Color(0)));
  EXPECT_TRUE(text.Background().IsNull()) << "no room left for its background";
  EXPECT_LE(TCTextPictureAllowance::Held(), TCTextPictureAllowance::kBudgetPixels);

  hog.Release();
  cache.Keep(key, picture, mask);
  EXPECT_NE(cache.Picture(key), nullptr);
  TCGraphicBitMapVectorObject again;
  again.drawingType = TCGraphicObject::kFreeText;
  ASSERT_TRUE(again.CreateText(&measure, "a free text", 1.0f, vel::Color(0), vel::Color(0), vel::Color(0)));
  EXPECT_FALSE(again.Background().IsNull()) << "within the budget a free text keeps its background";
}

// A plain background's share of the budget goes where the background goes:
// a moved label holds it, and it comes back when that label is gone.
TEST_F(HostileRecordsTest, ABackgroundsShareOfTheBudgetMovesWithIt) {
  const int64_t before = TCTextPictureAllowance::Held();
  vel::RecordingDrawContext measure;
  {
    TCGraphicBitMapVectorObject text;
    text.drawingType = TCGraphicObject::kFreeText;
    ASSERT_TRUE(text.CreateText(&measure, "a free text", 1.0f, vel::Color(0), vel::Color(0), vel::Color(0)));
    ASSERT_FALSE(text.Background().IsNull());
    const int64_t share = TCTextPictureAllowance::Held() - before;
    EXPECT_GT(share, 0);
    std::vector<TCGraphicBitMapVectorObject> moved;
    moved.push_back(std::move(text));
    EXPECT_FALSE(moved[0].Background().IsNull());
    EXPECT_EQ(TCTextPictureAllowance::Held() - before, share) << "held once, by the moved label";
    // Copies hold no background the budget does not count: they make
    // their own, within the budget, when they need one.
    std::vector<TCGraphicBitMapVectorObject> copies(100, moved[0]);
    TCGraphicBitMapVectorObject assigned;
    assigned = moved[0];
    EXPECT_TRUE(assigned.Background().IsNull());
    EXPECT_EQ(assigned.HoldsPictures(), !moved[0].Image().IsNull()) << "a copy left with no picture holds no room for one";
    for (const TCGraphicBitMapVectorObject& copy : copies) {
      EXPECT_TRUE(copy.Background().IsNull());
      EXPECT_EQ(copy.HoldsPictures(), !moved[0].Image().IsNull());
    }
    EXPECT_EQ(TCTextPictureAllowance::Held() - before, share) << "still held once";
    EXPECT_TRUE(copies[0].KeepPlainBackground());
    EXPECT_FALSE(copies[0].Background().IsNull());
    EXPECT_EQ(TCTextPictureAllowance::Held() - before, 2 * share) << "a copy's own background is counted";
    copies.clear();
    moved.clear();
    EXPECT_EQ(TCTextPictureAllowance::Held(), before) << "given back with the moved label's background";
  }
  EXPECT_EQ(TCTextPictureAllowance::Held(), before);
}

// A damaged page places a label at the very end of the coordinate range:
// painting it there reaches no edge sum that overflows, and paints nothing
// on the surface.
TEST_F(HostileRecordsTest, ALabelAtTheCoordinateLimitPaintsWithoutOverflow) {
  vel::RecordingDrawContext measure;
  TCGraphicBitMapVectorObject label;
  label.drawingType = TCGraphicObject::kComponentLabel;
  ASSERT_TRUE(label.CreateText(&measure, "R1", 1.0f, vel::Color(0), vel::Color(0), vel::Color(0)));
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    vel::QtDrawContext screen(image);
    for (const Point at : {Point(INT32_MAX - 3, 0), Point(0, INT32_MAX - 1), Point(INT32_MIN, INT32_MIN),
                           Point(INT32_MAX, INT32_MAX)}) {
      label.DrawAt(&screen, at.x, at.y);
      label.Erase(&screen);
    }
  }
  EXPECT_EQ(image.pixel(0, 0), QColor(Qt::white).rgb());
  EXPECT_EQ(image.pixel(15, 15), QColor(Qt::white).rgb());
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

// Parts each under the bound of one symbol, together past what any
// schematic holds: the file is refused with the archive's count error at
// the part that passes the bound, and the load's memory stays small.
TEST_F(HostileRecordsTest, TheSymbolDrawingsOfOneFileAreBoundedTogether) {
  // 60 lines of 4,000 pixels: about 240,000 points, just under one symbol's bound.
  TCSchematicObjectData part = LongLinedSymbol(60, 4000);
  const size_t perPart = TCSymbolData::TotalPoints(part.symbol.lines);
  ASSERT_LE(perPart, TCSymbolData::kMaxPoints);
  const size_t fitting = TCSymbolData::kMaxFilePoints / perPart;
  constexpr size_t kParts = 80;
  vel::MemoryStream stored;
  {
    vel::Archive ar(stored, vel::Archive::Mode::Store);
    for (size_t k = 0; k < kParts; ++k) part.symbol.Serialize(ar);
  }
  const vel::testing::Bytes bytes = stored.Bytes();
  const auto loadAll = [&bytes]() -> size_t {
    vel::MemoryStream stream(bytes);
    vel::Archive ar(stream, vel::Archive::Mode::Load);
    std::vector<TCSymbolData> parts(kParts);
    size_t read = 0;
    try {
      for (TCSymbolData& symbol : parts) {
        symbol.Serialize(ar);
        ++read;
      }
    } catch (const vel::ArchiveException& e) {
      EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::BadCount);
    }
    return read;
  };
  EXPECT_EQ(loadAll(), fitting);
  const long peakKiB = vel::testing::ChildPeakGrowthKiB([&] { loadAll(); });
  ASSERT_GE(peakKiB, 0);
  // Read whole, the 80 parts would hold about 150 MB of points.
  EXPECT_LT(peakKiB, 100 * 1024);
  std::printf("[ figures ] %zu-byte file of %zu parts: load peak +%ld KiB\n", bytes.size(), kParts, peakKiB);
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
