/*
 * Checks the stored byte form of string lists and component records, and the splitting and joining
 * of text lines. Records go through Store and Load, either against bytes written out by hand,
 * which fix the layout, or back into an object for comparison. Classes are also created by name
 * from the registry, which has to be filled before the lookup.
 */
#include "foundation/string_list.h"

#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include <bit>
#include <cmath>
#include <limits>

#include "foundation/foundation_classes.h"
#include "foundation/text_lines.h"

namespace {

using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

TEST(ComponentInfoTest, EmptyRecordIsACountAndSevenEmptyStrings) {
  TCComponentInfo info;
  // Eleven zero bytes: four for the list's count and one length byte for each of the seven texts.
  EXPECT_EQ(Store(info), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ComponentInfoTest, ListComesFirstThenTheTextsInOrder) {
  TCComponentInfo info;
  info.list.items = {{"k", "v", 1.0f}};
  for (int i = 0; i < TCComponentInfo::kTextCount; ++i) info.texts[size_t(i)] = std::string(1, char('1' + i));
  // The count takes four bytes, low byte first, and each text has its length in front. 1.0f is
  // 0x3F800000, so its bytes end in 0x80, 0x3F.
  const Bytes expected = {1, 0, 0, 0, 1, 'k', 1, 'v', 0x00, 0x00, 0x80, 0x3F,
                          1, '1', 1, '2', 1, '3', 1, '4', 1, '5', 1, '6', 1, '7'};
  EXPECT_EQ(Store(info), expected);

  TCComponentInfo loaded;
  Load(loaded, expected);
  EXPECT_EQ(loaded, info);
  TCComponentInfo copy;
  copy.Copy(info);
  EXPECT_EQ(copy, info);
}

TEST(StringListTest, LoadReplacesWhateverTheListHeld) {
  TCStringList three;
  three.items = {{"a", "", 1}, {"b", "", 2}, {"c", "", 3}};
  TCStringList target;
  // Five old items against three loaded ones: neither appending nor leaving a tail would pass.
  target.items.resize(5);
  Load(target, Store(three));
  EXPECT_EQ(target, three);
}

TEST(StringListTest, FloatValuesSurviveBitForBit) {
  for (float value : {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                      std::numeric_limits<float>::quiet_NaN(), 3.4e38f}) {
    TCStringList list;
    list.items = {{"", "", value}};
    TCStringList loaded;
    Load(loaded, Store(list));
    ASSERT_EQ(loaded.items.size(), 1u);
    // The bits are compared because NaN differs from itself and -0.0 equals 0.0 under ==.
    EXPECT_EQ(std::bit_cast<uint32_t>(loaded.items[0].value), std::bit_cast<uint32_t>(value));
  }
}

TEST(StringListTest, HostileCountIsRefusedBeforeAllocating) {
  TCStringList list;
  // The four count bytes give 0x7FFFFFFF items, with only two bytes left to read them from.
  EXPECT_THROW(Load(list, Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0})), vel::ArchiveException);
}

TEST(StringListTest, RecordsAreCreatedByClassNameWithTheirSchemas) {
  RegisterFoundationClasses();
  struct Case {
    const char* name;
    uint16_t schema;
  };
  for (const Case& c : {Case{"TCObject", 100}, Case{"TCStringListData", 1},
                        Case{"TCStringList", 1}, Case{"TCComponentInfo", 1}}) {
    const auto* entry = vel::ClassRegistry::Instance().Find(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->runtimeClass->schema, c.schema) << c.name;
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, c.name);
  }
}

TEST(TextLinesTest, SplitAndJoinFollowLineFeedsOnly) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"x\ny", {"x", "y"}, "a last line without LF is kept"},
      {"x\n", {"x"}, "a final LF adds no empty line"},
      {"x\n\ny\n", {"x", "", "y"}, "two LFs give an empty line"},
      {"", {}, "empty text, no lines"},
      {"a\r\nb", {"a\r", "b"}, "CR stays at the end of its line"},
  };
  for (const Case& c : cases) {
    TCTextLines t;
    t.text = c.text;
    t.Split();
    EXPECT_EQ(t.lines, c.lines) << c.why;
  }
  TCTextLines joined;
  joined.lines = {"a", "b"};
  // Join ends each line with LF, the last one too, so Split gives the same lines back.
  joined.Join();
  EXPECT_EQ(joined.text, "a\nb\n");
}

TEST(TextLinesTest, StoreAndLoadRoundTripTheLines) {
  TCTextLines t;
  t.lines = {".temp 27", "", ".options reltol=1e-4"};
  vel::MemoryStream stream;
  {
    // The block ends the storing archive before the stream's bytes are read below.
    vel::Archive ar(stream, vel::Archive::Mode::Store);
    t.Store(ar);
  }
  vel::MemoryStream in(stream.Bytes());
  vel::Archive ar(in, vel::Archive::Mode::Load);
  TCTextLines loaded;
  loaded.Load(ar);
  EXPECT_EQ(loaded.lines, t.lines);
  EXPECT_EQ(loaded.text, ".temp 27\n\n.options reltol=1e-4\n");
}

}  // namespace
