/*
 * Checks the stored form and the limits of the graphic data records: label data with its lists of
 * points, pin data, and the registry that creates records by class name. Expected bytes are
 * spelled out field by field, compared with what Store produces, then loaded into another object
 * that must equal the first. Since counts are stored in one byte, both the point lists and the
 * list of lists stop at 255. Further tests cut or alter stored bytes and ask for indexes past the
 * end, where an exception is expected.
 */
#include "schematic/records/graphic_object_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/serializable.h"
#include "schematic/records/schematic_record_classes.h"
#include "tests/support/record_bytes.h"

namespace {

using vel::Point;
using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

TCLableLocations Locations(std::initializer_list<Point> points) {
  TCLableLocations locations;
  // Add returns false when the list is full, so a refusal is reported here instead of quietly
  // giving a shorter list.
  for (const Point& p : points) EXPECT_TRUE(locations.Add(p));
  return locations;
}

// The shared sample mixes negative numbers, strings of different lengths and a short whose two
// bytes differ, so misplaced fields show up in the bytes. Its second location list is left empty
// on purpose: the record then ends in a lone count byte, which the damaged-bytes test relies on.
TCGraphicObjectData SampleLabel() {
  TCGraphicObjectData data;
  data.valueC = -3;
  data.objectKind = 23;
  data.text = "R1";
  data.name = "RefDes";
  data.value = "1k";
  data.firstPoint = {5, -6};
  data.secondPoint = {70, 80};
  data.visible = 1;
  data.vectorSymbol = 2;
  data.width = 0x0102;
  data.height = -2;
  data.mirrored = 1;
  data.rotation = 3;
  data.namedWire = 4;
  data.flagA = 5;
  data.AddLabelLocations(Locations({{1, 2}, {-3, 4}}));
  data.AddLabelLocations(Locations({}));
  return data;
}

TEST(GraphicObjectDataTest, ConstructedWithTheRecordDefaults) {
  const TCGraphicObjectData data;
  EXPECT_EQ(data.visible, 0);
  EXPECT_EQ(data.flagA, 0);
  EXPECT_EQ(data.namedWire, 0);
  EXPECT_EQ(data.vectorSymbol, 0);
  EXPECT_EQ(data.mirrored, 0);
  // Upright is 1 and not 0, so a record filled with zeros is not the same as a newly constructed
  // one.
  EXPECT_EQ(data.rotation, 1) << "upright";
  EXPECT_EQ(data.objectKind, 0);
  EXPECT_EQ(data.valueC, 0);
  EXPECT_EQ(data.firstPoint, Point());
  EXPECT_EQ(data.secondPoint, Point());
  EXPECT_TRUE(data.text.empty() && data.name.empty() && data.value.empty());
  EXPECT_EQ(data.LabelLocationCount(), 0u);
}

TEST(GraphicObjectDataTest, FileFormPutsTheShortsAndStringsFirstAndCountsListsInOneByte) {
  TCGraphicObjectData data = SampleLabel();
  // The order of these calls is the file layout. Each list is written as a count byte followed by
  // its points, so the empty second list is just the final zero.
  const Bytes expected = ByteBuilder()
                             .I16(-3)
                             .I16(23)
                             .Str("R1")
                             .Str("RefDes")
                             .Str("1k")
                             .Pt(5, -6)
                             .Pt(70, 80)
                             .U8(1)  // visible
                             .U8(2)  // vector symbol
                             .I16(0x0102)
                             .I16(-2)
                             .U8(1)  // mirrored
                             .U8(3)  // rotation
                             .U8(4)  // named wire
                             .U8(5)  // flag A
                             .U8(2)  // two location lists
                             .U8(2)
                             .Pt(1, 2)
                             .Pt(-3, 4)
                             .U8(0)
                             .bytes();
  EXPECT_EQ(Store(data), expected);

  TCGraphicObjectData loaded;
  // Seven lists are put in beforehand; if loading appended instead of replacing, the record would
  // end up with nine and the comparison would fail.
  loaded.SetLabelLocationCount(7);
  Load(loaded, expected);
  EXPECT_EQ(loaded, data) << "loading replaces the lists held before";

  TCGraphicObjectData copy;
  copy.Copy(data);
  EXPECT_EQ(copy, data);
  TCGraphicObjectData assigned;
  assigned = data;
  EXPECT_EQ(assigned, data);
}

// 256 does not fit in a byte and would be stored as 0, so the record refuses the extra item
// instead of writing a count that loses data.
TEST(GraphicObjectDataTest, OneByteCountsNeverWrap) {
  // 255 lists of 255 points each: the largest record the byte counts allow.
  TCLableLocations full;
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(full.Add({i, -i}));
  EXPECT_FALSE(full.Add({9, 9})) << "a 256th point is refused";
  EXPECT_FALSE(full.SetSize(256));
  // The refused calls above leave the list at its old length.
  EXPECT_EQ(full.GetSize(), 255u);

  TCGraphicObjectData data;
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(data.AddLabelLocations(full));
  EXPECT_FALSE(data.AddLabelLocations(full)) << "a 256th list is refused";
  EXPECT_FALSE(data.SetLabelLocationCount(256));
  EXPECT_EQ(data.LabelLocationCount(), 255u);

  const Bytes bytes = Store(data);
  // The fields before the list count: two shorts, three empty strings of one length byte each, two
  // points of 8 bytes, two flags, width and height, and four more flags, 33 bytes in all.
  const size_t headerSize = 2 + 2 + 1 + 1 + 1 + 8 + 8 + 1 + 1 + 2 + 2 + 4;
  // Each list takes 1 + 255 x 8 = 2041 bytes, so the whole record is 33 + 1 + 255 x 2041 = 520489
  // bytes.
  ASSERT_EQ(bytes.size(), headerSize + 1 + 255 * (1 + 255 * 8));
  EXPECT_EQ(bytes[headerSize], 255);
  // The byte after the list count is the first list's own point count.
  EXPECT_EQ(bytes[headerSize + 1], 255);
  TCGraphicObjectData loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded, data);
}

// A list keeps its first points in place and moves to the heap past them:
// whichever way a list reaches its length, it holds the same points, a
// grown list's new points are (0, 0) even where a longer list once stood,
// and it stores and loads as it is.
TEST(GraphicObjectDataTest, ListsHoldTheirPointsAcrossEveryLength) {
  struct Step {
    size_t size;
    std::vector<Point> expected;
    const char* why;
  };
  // Six points start the list off past its four in-place slots, so the first step already crosses
  // back from the heap.
  TCLableLocations list = Locations({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
  // The steps build on one another, each resizing the list the previous one left, so their order
  // is part of the test.
  const Step steps[] = {
      {2, {{1, 1}, {2, 2}}, "shrunk from six to two keeps the first two"},
      {5, {{1, 1}, {2, 2}, {0, 0}, {0, 0}, {0, 0}}, "grown past four again: no old point comes back"},
      {4, {{1, 1}, {2, 2}, {0, 0}, {0, 0}}, "back to four"},
      {3, {{1, 1}, {2, 2}, {0, 0}}, "below four"},
      {0, {}, "emptied"},
      {255, std::vector<Point>(255), "to the largest list"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(list.SetSize(step.size)) << step.why;
    ASSERT_EQ(list.GetSize(), step.expected.size()) << step.why;
    for (size_t i = 0; i < step.expected.size(); ++i) EXPECT_EQ(list.At(i), step.expected[i]) << step.why;
    TCLableLocations added;
    for (const Point& p : step.expected) ASSERT_TRUE(added.Add(p));
    // Equality must look at the length and the live points alone, since this list has been through
    // longer lengths and the fresh one has not.
    EXPECT_EQ(list, added) << step.why << ": equal to the same points added one by one";
    TCLableLocations loaded = Locations({{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}});
    Load(loaded, Store(list));
    EXPECT_EQ(loaded, list) << step.why << ": stored and loaded over a longer list";
  }
  // The extra point is (0, 0), the same value a grown list is filled with, so a comparison of
  // points without lengths could miss it.
  EXPECT_NE(Locations({{1, 1}}), Locations({{1, 1}, {0, 0}})) << "lengths count";
  EXPECT_THROW(Locations({{1, 1}}).At(1), std::invalid_argument);
}

TEST(GraphicObjectDataTest, DamagedBytesFailWithEndOfFile) {
  TCGraphicObjectData sample = SampleLabel();
  const Bytes good = Store(sample);
  struct Case {
    Bytes bytes;
    const char* why;
  };
  Bytes countTooLarge = good;
  // Counting back from the end: the empty list's count, two points of 8 bytes, the first list's
  // count, and then the list count, 19 bytes from the end.
  countTooLarge[good.size() - 1 - 1 - 16 - 1] = 200;  // the list count byte
  const Case cases[] = {
      {Bytes(good.begin(), good.end() - 1), "the last list's count byte is missing"},
      {Bytes(good.begin(), good.begin() + 10), "cut inside a string"},
      {countTooLarge, "a count byte larger than the lists that follow"},
  };
  for (const Case& c : cases) {
    TCGraphicObjectData data;
    try {
      Load(data, c.bytes);
      // Reached when loading did not throw, which would mean that damaged bytes were accepted.
      ADD_FAILURE() << c.why;
    } catch (const vel::ArchiveException& e) {
      // Both kinds pass, so a loader may either reject an impossible count at once or read on
      // until the bytes run out.
      EXPECT_TRUE(e.kind() == vel::ArchiveException::Kind::EndOfFile ||
                  e.kind() == vel::ArchiveException::Kind::BadCount)
          << c.why;
    }
  }
}

TEST(GraphicObjectDataTest, IndexesOutsideTheListsAreRefused) {
  TCGraphicObjectData data = SampleLabel();
  EXPECT_EQ(data.LabelLocationsAt(0).At(1), Point(-3, 4));
  EXPECT_THROW(data.LabelLocationsAt(2), std::invalid_argument);
  // The outer index is valid here, but list 1 is empty, so even point 0 is refused.
  EXPECT_THROW(data.LabelLocationsAt(1).At(0), std::invalid_argument);
}

TEST(GraphicPinObjectDataTest, FileFormAndCopy) {
  TCGraphicPinObjectData pin;
  EXPECT_EQ(pin.visible, 0);
  EXPECT_EQ(pin.kind, 0);
  pin.kind = 4;
  pin.text = "IN";
  pin.firstPoint = {-1, 2};
  pin.secondPoint = {3, -4};
  pin.visible = 1;
  // 300 and -300 do not fit in one byte, so the pair shows that the values are stored as signed
  // shorts.
  pin.valueA = 300;
  pin.valueB = -300;
  pin.flagB = 6;
  pin.flagC = 7;
  const Bytes expected = ByteBuilder()
                             .I16(4)
                             .Str("IN")
                             .Pt(-1, 2)
                             .Pt(3, -4)
                             .U8(1)
                             .I16(300)
                             .I16(-300)
                             .U8(6)
                             .U8(7)
                             .bytes();
  EXPECT_EQ(Store(pin), expected);
  TCGraphicPinObjectData loaded;
  Load(loaded, expected);
  EXPECT_EQ(loaded, pin);
  TCGraphicPinObjectData assigned;
  assigned = pin;
  EXPECT_EQ(assigned, pin);
}

TEST(GraphicRecordClassesTest, RecordsAreCreatedByClassNameWithSchema100) {
  // Must come before the lookups, which expect to find the names in the registry.
  RegisterSchematicRecordClasses();
  for (const char* name : {"TCGraphicObject", "TCGraphicBitMapVectorObject", "TCGraphicObjectData",
                           "TCLableLocations", "TCGraphicPinObjectData", "TCLineData",
                           "TCWaveFormDrawData"}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(name);
    // Stops the test on a missing class, because the lines below follow the pointer.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->runtimeClass->schema, 100) << name;
    // Asks the created object for its name, so an entry whose factory makes some other class is
    // caught.
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, name);
  }
}

}  // namespace
