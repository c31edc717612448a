// The page settings records, the floating cursor record and the zoom table.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/archive_exception.h"
#include "results/model/floating_cursor_data.h"
#include "schematic/records/line_data.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager_data.h"
#include "schematic/records/schematic_page_data.h"
#include "schematic/schematic_page_view.h"
#include "schematic/records/zoom_table.h"
#include "tests/schematic/windowed_page_view.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Pins the stored form of the page data, page settings and floating cursor records, along with the
// zoom table lookup and the class registry. For the larger records a filled sample is paired with
// bytes written out by hand: storing the sample must give those bytes, and loading the bytes must
// give the sample's stored fields back. Members that are not stored, such as the file name, the
// view and the cursor's pointers, are checked on their own because the bytes cannot show them.
// Doubles are appended as two 32-bit words, the low word first.
void AppendDouble(ByteBuilder& bytes, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  bytes.U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
}

using vel::testing::WindowedPageView;

// ---- page data -------------------------------------------------------------

TEST(SchematicPageDataTest, WritesNumberTitleAndInfoButNeverTheFileName) {
  TCSchematicPageData data;
  data.pageNumber = 3;
  data.pageTitle = "Filter\nLowpass";
  data.pageInfo = "RC";
  data.fileName = "/tmp/lowpass.jcl";
  const Bytes expected = ByteBuilder().I32(3).Str("Filter\nLowpass").Str("RC").bytes();
  EXPECT_EQ(Store(data), expected);

  TCSchematicPageData loaded;
  // A name set beforehand shows whether loading touches it; the bytes carry none, so it has to
  // survive.
  loaded.fileName = "kept.sch";
  Load(loaded, expected);
  EXPECT_EQ(loaded.pageNumber, 3);
  EXPECT_EQ(loaded.pageTitle, "Filter\nLowpass");
  EXPECT_EQ(loaded.pageInfo, "RC");
  EXPECT_EQ(loaded.fileName, "kept.sch");
}

// ---- settings record -------------------------------------------------------

TEST(SchematicManagerDataTest, NewRecordHasThePageDefaults) {
  const TCSchematicManagerData data;
  ASSERT_NE(data.pageData, nullptr);
  EXPECT_EQ(*data.pageData, TCSchematicPageData());
  EXPECT_TRUE(data.objects.empty());
  EXPECT_EQ(data.pageNumber, 0);
  EXPECT_EQ(data.view, nullptr);
  EXPECT_EQ(data.viewAttached, 0);
  EXPECT_EQ(data.viewportOrigin, vel::Point(0, 0));
  EXPECT_EQ(data.scrollPosition, vel::Point(0, 0));
  EXPECT_EQ(data.pageExtent, vel::Size(1024, 1024));
  // The bare settings record starts at 1, while a new TCSchematicManager starts its page at 0.5.
  EXPECT_EQ(data.zoom, 1.0f);
  EXPECT_EQ(data.zoomCentre, vel::Point(0, 0));
  EXPECT_EQ(data.activeGraphName, "W1");
}

// Gives each stored field a value other than its default, so a skipped field shows. The page
// data's number (2) and the record's own page number (7) are separate fields and differ on purpose
// of telling them apart.
void FillSample(TCSchematicManagerData& data) {
  data.pageData->pageNumber = 2;
  data.pageData->pageTitle = "Amp";
  data.pageData->pageInfo = "x";
  data.pageData->fileName = "amp.sch";
  data.pageNumber = 7;
  data.viewAttached = 1;
  data.viewportOrigin = {-5, 6};
  data.scrollPosition = {100, 200};
  data.pageExtent = {2048, 1536};
  data.zoom = 0.625f;
  data.zoomCentre = {300, -400};
  data.activeGraphName = "W3";
}

// Spelled out by hand in stored order, not taken from Store, so a matching mistake in writing and
// reading cannot hide. The zoom 0.625 is 1.25 times 2 to the power -1, which gives exponent bits
// 126 and the word 0x3F200000. Changing this order means files already stored no longer read.
Bytes SampleSettingsBytes() {
  return ByteBuilder()
      .I32(2).Str("Amp").Str("x")  // page data, without its file name
      .I32(7)                      // page number
      .U8(1)                       // view attached: one byte
      .Pt(-5, 6).Pt(100, 200).Pt(2048, 1536)
      .U32(0x3F200000)             // 0.625 as its raw float32 word
      .Pt(300, -400)
      .Str("W3")
      .bytes();
}

TEST(SchematicManagerDataTest, SettingsHaveTheirPinnedBytesAndLoadBackWhole) {
  TCSchematicManagerData data;
  FillSample(data);
  EXPECT_EQ(Store(data), SampleSettingsBytes());

  TCSchematicManagerData loaded;
  Load(loaded, SampleSettingsBytes());
  // Storing the loaded record again compares all the stored fields in one step.
  EXPECT_EQ(Store(loaded), SampleSettingsBytes());
  EXPECT_EQ(loaded.zoom, 0.625f);
  EXPECT_EQ(loaded.viewAttached, 1);
  EXPECT_EQ(loaded.view, nullptr);           // never stored
  EXPECT_EQ(loaded.pageData->fileName, "");  // never stored
}

TEST(SchematicManagerDataTest, ShortSettingsRaiseEndOfFile) {
  Bytes bytes = SampleSettingsBytes();
  // Three bytes off the end cut into the graph name, the last field, so everything before it still
  // reads.
  bytes.resize(bytes.size() - 3);
  TCSchematicManagerData loaded;
  try {
    Load(loaded, bytes);
    // Without this line a load that raised nothing would pass the test, since the only check sits
    // in the handler.
    FAIL() << "a short record loaded";
  } catch (const vel::ArchiveException& e) {
    EXPECT_EQ(e.kind(), vel::ArchiveException::Kind::EndOfFile);
  }
}

TEST(SchematicManagerDataTest, CopyTakesTheStoredFieldsAndLeavesViewObjectsAndBorder) {
  TCSchematicManagerData source;
  FillSample(source);
  TCSchematicManagerData target;
  WindowedPageView view;
  target.view = &view;
  // Neither the view nor the border is part of the stored bytes, so both get marked values here
  // and their own checks after the copy.
  target.outerBorder = {1, 2, 3, 4};
  target.pageData.reset();  // copying creates it again

  target.CopyFrom(source);
  EXPECT_EQ(Store(target), SampleSettingsBytes());
  EXPECT_EQ(target.pageData->fileName, "amp.sch");  // copies do carry the file name
  EXPECT_EQ(target.view, &view);
  EXPECT_EQ(target.outerBorder, vel::Rect(1, 2, 3, 4));
}

// A zoom read from a file feeds every conversion between page units and
// pixels; one that would break them is replaced, one above every view's
// zoom held to the largest, any other kept even when the schematic zoom
// table lacks it (symbol-editor pages).
TEST(SchematicManagerDataTest, UnusableLoadedZoomsBecomeOneAndOthersStayAsStored) {
  struct Case {
    float stored;
    float loaded;
    const char* why;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 1.0f, "NaN poisons every product"},
      {inf, 1.0f, "infinite pixels"},
      {-inf, 1.0f, "negative infinity"},
      {0.0f, 1.0f, "division by zero going back to page units"},
      {-0.0f, 1.0f, "negative zero is zero"},
      {-1.0f, 1.0f, "mirrors every coordinate"},
      {1e30f, 1.0f, "overflows int32 pixels"},
      {1e-30f, 1.0f, "pixels back to page units overflow"},
      {std::numeric_limits<float>::denorm_min(), 1.0f, "subnormal"},
      {0.0625f, 0.0625f, "smallest symbol-editor zoom"},
      {4.0f, 4.0f, "largest symbol-editor zoom"},
      {0.5f, 0.5f, "new page"},
      {0.28125f, 0.28125f, "a table step"},
      {3.0f, 3.0f, "between steps, outside the table"},
      {256.0f, 4.0f, "usable but beyond every view: held to the largest view zoom"},
      {16.0f, 4.0f, "each step above the largest view zoom multiplies the pictures"},
  };
  for (const Case& c : cases) {
    TCSchematicManagerData data;
    // The zoom goes straight into the field, so unusable values reach the record without passing a
    // setter.
    data.zoom = c.stored;
    const Bytes bytes = Store(data);
    TCSchematicManagerData loaded;
    Load(loaded, bytes);
    // Comparing bit patterns asks for the exact float; compared as values, -0.0f and 0.0f would
    // count as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(loaded.zoom), std::bit_cast<uint32_t>(c.loaded)) << c.why;
  }
}

// ---- zoom table ------------------------------------------------------------

TEST(ZoomTableTest, FindsTheFirstStepNotBelowTheZoom) {
  struct Case {
    float zoom;
    int index;
    const char* why;
  };
  // The search stops at the first step that is at least the zoom: 0.13 passes 0.125 at index 0 and
  // stops at index 1. Above the last step, 2.0 at index 11, nothing matches and the result is 8,
  // which is also the index of an ordinary step. NaN ends there too, because each comparison with
  // it is false. An index of 8 therefore does not prove that the zoom was found.
  const Case cases[] = {
      {0.0625f, 0, "below the table: the smallest step"},
      {0.125f, 0, "exactly the first step"},
      {0.13f, 1, "just above a step takes the next"},
      {0.5f, 6, "the new-page zoom"},
      {1.0f, 9, "full size"},
      {2.0f, 11, "the last step"},
      {2.5f, 8, "above the table: the fixed fallback index"},
      {4.0f, 8, "symbol-editor zoom above the table"},
      {std::numeric_limits<float>::quiet_NaN(), 8, "compares with nothing"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindZoomIndex(c.zoom), c.index) << c.why;
  // Every step finds itself.
  for (size_t i = 0; i < kSchematicZoomTable.size(); ++i) {
    // Finding itself needs both an "at least" comparison and an ascending table: a strict
    // comparison would give the next index, and an earlier step that was too large would be found
    // first.
    EXPECT_EQ(FindZoomIndex(kSchematicZoomTable[i]), int(i));
  }
}

// ---- floating cursor -------------------------------------------------------

TEST(FloatingCursorDataTest, NewRecordHoldsTheInitialValues) {
  const TCFloatingCursorData cursor;
  EXPECT_EQ(std::vector<double>({cursor.dx, cursor.dy, cursor.x1, cursor.x2, cursor.y1, cursor.y2}),
            std::vector<double>(6, 0.0));
  EXPECT_EQ(cursor.signalText, "");
  EXPECT_EQ(cursor.readoutLabel, "Signal: ");
  EXPECT_EQ(cursor.runName, "Nominal Run");
  EXPECT_EQ(cursor.snapKind, 1);
  EXPECT_EQ(cursor.spareFlag, 1);
  EXPECT_EQ(cursor.selectedCursor, 0);
  EXPECT_EQ(cursor.signal, nullptr);
  EXPECT_EQ(cursor.xAxisSignal, nullptr);
  EXPECT_EQ(cursor.vectorLines, nullptr);
}

// Fills the numbers and strings but leaves the three pointers null, so the same sample also serves
// as the expected result of a load. The snap kind (0) and selected cursor (1) are the reverse of
// their defaults, so a load that missed them would show.
TCFloatingCursorData SampleCursor() {
  TCFloatingCursorData cursor;
  cursor.dx = -0.5;
  cursor.dy = 2.25;
  cursor.x1 = 1e-3;
  cursor.x2 = 1.5e-3;
  cursor.y1 = 3.0;
  cursor.y2 = 0.75;
  cursor.signalText = "v(out)";
  cursor.readoutLabel = "Mag. of ";
  cursor.runName = "Run 2";
  cursor.cursorColumn = 40;
  cursor.cursorRow = 50;
  cursor.traceStart = 4;
  cursor.pointIndex = 11;
  cursor.signalIndex = 12;
  cursor.runIndex = 1;
  cursor.plotType = 3;
  cursor.xAxisSignalIndex = 0;
  cursor.displayKind = 2;
  cursor.yDifference = -7;
  cursor.xDifference = 8;
  cursor.snapKind = 0;
  cursor.selectedCursor = 1;
  cursor.spareFlag = 9;
  return cursor;
}

// The stored order is six doubles, three strings, the cursor's column and row, then twelve more
// integers. Those run from trace start (4), point index (11) and signal index (12) through run,
// plot type, x-axis signal and display kind to the differences, where y (-7) comes before x (8),
// and end with snap kind, selected cursor and spare flag (9).
Bytes SampleCursorBytes() {
  ByteBuilder bytes;
  for (double v : {-0.5, 2.25, 1e-3, 1.5e-3, 3.0, 0.75}) AppendDouble(bytes, v);
  bytes.Str("v(out)").Str("Mag. of ").Str("Run 2");
  bytes.I32(40).I32(50);
  // Trace start comes first of the twelve, ahead of the point index.
  for (int32_t v : {4, 11, 12, 1, 3, 0, 2, -7, 8, 0, 1, 9}) bytes.I32(v);
  return bytes.bytes();
}

TEST(FloatingCursorDataTest, HasItsPinnedBytesAndLoadsEverythingButThePointers) {
  TCFloatingCursorData cursor = SampleCursor();
  std::vector<TCLineData> lines;
  cursor.vectorLines = &lines;  // pointers are not stored
  EXPECT_EQ(Store(cursor), SampleCursorBytes());

  TCFloatingCursorData loaded;
  Load(loaded, SampleCursorBytes());
  TCFloatingCursorData expected = SampleCursor();
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(loaded.vectorLines, nullptr);
}

TEST(FloatingCursorDataTest, CopySharesThePointersAndOwnsItsStrings) {
  auto source = std::make_unique<TCFloatingCursorData>(SampleCursor());
  std::vector<TCLineData> lines;
  source->vectorLines = &lines;
  TCFloatingCursorData copy;
  copy.Copy(*source);
  // Destroying the source before reading the copy shows that the strings are the copy's own. The
  // line vector is a local of the test and outlives both, so the shared pointer stays valid.
  source.reset();
  EXPECT_EQ(copy.signalText, "v(out)");
  EXPECT_EQ(copy.vectorLines, &lines);
}

TEST(FloatingCursorDataTest, ShortRecordRaisesTheArchiveException) {
  Bytes bytes = SampleCursorBytes();
  // One byte less leaves the last integer, the spare flag, incomplete, so even the end of the
  // record must be read in full.
  bytes.pop_back();
  TCFloatingCursorData loaded;
  EXPECT_THROW(Load(loaded, bytes), vel::ArchiveException);
}

TEST(SchematicCoreClassesTest, PageRecordsAreCreatedByClassName) {
  // Registration comes before the lookups, which go by class name.
  RegisterSchematicCoreClasses();
  for (const char* name : {"TCSchematicPageData", "TCSchematicManagerData", "TCSchematicManager",
                           "TCFloatingCursorData", "TCWireTags", "TCWireList"}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    // Creating an object and asking for its class name catches an entry whose factory builds a
    // different class from the one it is filed under.
    EXPECT_EQ(std::string(entry->create()->GetRuntimeClass().name), name);
  }
}

}  // namespace
