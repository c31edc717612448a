/*
 * Pins down the stored bytes, defaults and copying of three small records: test points, wire infos
 * and hit test results. For the first two, one function fills a sample record and another builds
 * by hand the bytes it must be stored as. The layout tests compare the two in both directions, and
 * the damage test cuts or alters the same bytes. A change to a sample record therefore has to be
 * made in its byte function too.
 */
#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include "schematic/records/hit_test_result.h"
#include "schematic/records/schematic_record_classes.h"
#include "schematic/records/test_point_data.h"
#include "schematic/records/wire_info.h"

namespace {

using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Appends the four bytes lowest first, so 0x01020304 becomes 04 03 02 01 and -1 becomes four times
// FF.
void AppendInt(Bytes& bytes, int32_t value) {
  const auto u = uint32_t(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(u >> shift));
}

TCTestPointData SampleTestPoint() {
  TCTestPointData point;
  point.firstName = "out";
  point.secondName = "in";
  point.value1 = 1;
  point.value2 = -1;
  point.value3 = 3;
  point.value4 = 0x01020304;
  point.value5 = 1;
  point.value6 = 6;
  point.value7 = 9;
  return point;
}

// Each name is a length byte followed by its characters. Six values of four bytes follow, 7 + 24 =
// 31 bytes in all; value7 is left out.
Bytes SampleTestPointBytes() {
  Bytes bytes = {3, 'o', 'u', 't', 2, 'i', 'n'};
  for (int32_t value : {1, -1, 3, 0x01020304, 1, 6}) AppendInt(bytes, value);
  return bytes;
}

TEST(TestPointDataTest, NewRecordHasEmptyNamesAndMinusOneInValuesThreeAndFour) {
  const TCTestPointData point;
  EXPECT_EQ(point.firstName, "");
  EXPECT_EQ(point.secondName, "");
  const std::vector<int32_t> values = {point.value1, point.value2, point.value3, point.value4,
                                       point.value5, point.value6, point.value7};
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, -1, -1, 0, 0, 0}));
}

TEST(TestPointDataTest, StoresTwoNamesThenSixValuesButNotTheSeventh) {
  TCTestPointData point = SampleTestPoint();
  EXPECT_EQ(Store(point), SampleTestPointBytes());

  TCTestPointData fresh;
  Load(fresh, SampleTestPointBytes());
  EXPECT_EQ(fresh.value7, 0);
  // The one field that is not stored is filled in by hand, so that the comparison below covers all
  // the others.
  fresh.value7 = point.value7;
  EXPECT_EQ(fresh, point) << "all other fields read back";

  TCTestPointData used;
  used.value7 = 4;
  Load(used, SampleTestPointBytes());
  EXPECT_EQ(used.value7, 4) << "not in the file, so it keeps its value";
}

TEST(TestPointDataTest, AssignmentCopiesTheSeventhValueToo) {
  const TCTestPointData point = SampleTestPoint();
  TCTestPointData copy;
  copy = point;
  EXPECT_EQ(copy, point);
  EXPECT_EQ(copy.value7, 9);
}

TCWireInfo SampleWireInfo() {
  TCWireInfo info;
  info.rect = {1, 2, 3, 4};
  info.firstPoint = {5, 6};
  info.secondPoint = {7, 8};
  info.thirdPoint = {-1, -2};
  info.direction = 5;
  info.linkIndex = 3;
  info.flagA = 1;
  info.flagB = 0;
  info.text = "n1";
  return info;
}

Bytes SampleWireInfoBytes() {
  Bytes bytes;
  for (int32_t value : {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, 5, 3, 1, 0}) AppendInt(bytes, value);
  bytes.insert(bytes.end(), {2, 'n', '1'});
  return bytes;
}

TEST(WireInfoTest, StoresRectanglePointsIntsAndTextButNotTheObject) {
  TCWireInfo info = SampleWireInfo();
  // The pointer only has to be non-null and is never followed, so the record's own address serves.
  info.object = reinterpret_cast<TCGraphicBitMapVectorObject*>(&info);
  const Bytes bytes = Store(info);
  // The rectangle takes 16 bytes, the three points 24, the four ints 16, and the text 3 with its
  // length byte: 59 in all.
  EXPECT_EQ(bytes.size(), 16u + 3 * 8 + 4 * 4 + 3);
  EXPECT_EQ(bytes, SampleWireInfoBytes());

  TCWireInfo fresh;
  Load(fresh, bytes);
  EXPECT_EQ(fresh.object, nullptr);
  fresh.object = info.object;
  EXPECT_EQ(fresh, info);
}

TEST(WireInfoTest, CopyTakesEveryFieldWithTheObject) {
  TCWireInfo info = SampleWireInfo();
  info.object = reinterpret_cast<TCGraphicBitMapVectorObject*>(&info);
  TCWireInfo copy;
  copy.Copy(info);
  EXPECT_EQ(copy, info);
  EXPECT_EQ(copy.object, info.object);
}

TEST(SmallPageRecordsTest, DamagedBytesFailWithTheArchiveKind) {
  struct Case {
    Bytes bytes;
    bool wireInfo;
    vel::ArchiveException::Kind kind;
    const char* why;
  };
  Bytes wireCut = SampleWireInfoBytes();
  // The rectangle and the first point use 24 bytes. The 6 left hold the x of the second point and
  // only half of its y.
  wireCut.resize(30);
  Bytes wireLongText = SampleWireInfoBytes();
  // The last three bytes are the text's length, 'n' and '1'. The length now claims 200 characters
  // where two follow.
  wireLongText[wireLongText.size() - 3] = 200;
  Bytes pointCut = SampleTestPointBytes();
  // Leaves three of the four bytes of value6.
  pointCut.pop_back();
  const std::vector<Case> cases = {
      {wireCut, true, vel::ArchiveException::Kind::EndOfFile, "wire info ends inside a point"},
      {wireLongText, true, vel::ArchiveException::Kind::BadCount, "text longer than the file"},
      {pointCut, false, vel::ArchiveException::Kind::EndOfFile, "last value cut short"},
      {{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40}, false, vel::ArchiveException::Kind::BadCount,
       "a name claiming a gigabyte"},
  };
  for (const Case& c : cases) {
    try {
      if (c.wireInfo) {
        TCWireInfo info;
        Load(info, c.bytes);
      } else {
        TCTestPointData point;
        Load(point, c.bytes);
      }
      // Reached only when Load returns normally. An exception of another type passes the handler
      // below and fails the test as well.
      ADD_FAILURE() << c.why << ": no exception";
    } catch (const vel::ArchiveException& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.why << ": " << e.what();
    }
  }
}

TEST(SmallPageRecordsTest, RecordsAreCreatedByClassNameWithSchema100) {
  // Has to come before the reading below, which creates the objects from the class names in the
  // stream.
  RegisterSchematicRecordClasses();
  TCTestPointData point = SampleTestPoint();
  TCWireInfo info = SampleWireInfo();
  vel::MemoryStream stream;
  {
    // This archive lives in a block of its own, so it is finished before the stream's bytes are
    // taken for reading.
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    ar.WriteObject(&point);
    ar.WriteObject(&info);
  }
  vel::MemoryStream in(stream.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  auto loadedPoint = ar.ReadOwnedObject<TCTestPointData>();
  auto loadedInfo = ar.ReadOwnedObject<TCWireInfo>();
  ASSERT_NE(loadedPoint, nullptr);
  ASSERT_NE(loadedInfo, nullptr);
  EXPECT_EQ(loadedPoint->GetRuntimeClass().schema, 100);
  EXPECT_EQ(loadedInfo->GetRuntimeClass().schema, 100);
  // The seventh value is not stored, so the loaded record has the 0 of a new one; the original is
  // set to match.
  point.value7 = 0;
  EXPECT_EQ(*loadedPoint, point);
  EXPECT_EQ(*loadedInfo, info);
}

TEST(HitTestResultTest, MissByDefaultAndCopiesEveryField) {
  const TCHitTestResult nothing;
  // Index 0 is a real object, so a miss needs a negative value.
  EXPECT_EQ(nothing.objectIndex, -1);
  TCHitTestResult label;
  label.objectIndex = 4;
  label.hitPart = 3;
  label.pinIndex = 0;
  label.labelIndex = 2;
  label.text = "10K";
  TCHitTestResult copy;
  copy.Copy(label);
  EXPECT_EQ(copy, label);
}

}  // namespace
