/*
 * Pins down how a record made of a counted float list and a counted text list is stored, loaded,
 * copied and created by name. Each test moves a record through Store or Load and compares it with
 * bytes written out by hand, most often kTwoAndTwo, which serves as expected output in one test
 * and as input in others. Loading may grow a list but leaves extra slots alone, while Copy takes
 * over the source sizes.
 */
#include "simulation/records/reserved.h"

#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"

#include "simulation/records/simulation_record_classes.h"

namespace {

using vel::testing::Bytes;
using vel::testing::Load;
using vel::testing::Store;

// Two values 1.0 and -2.5, two texts "a" and "".
const Bytes kTwoAndTwo = {2, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0,
                          2, 0, 0, 0, 1, 'a', 0};

// In kTwoAndTwo a count takes four bytes, lowest byte first, and so does a float: 0x3F800000 is
// 1.0 and 0xC0200000 is -2.5. A text has a one-byte length, so the empty text is a single 0.
TEST(ReservedTest, BlockIsCountedFloatsThenCountedTexts) {
  TCReserved empty;
  // An empty list still writes its four-byte count, hence eight zero bytes for two lists.
  EXPECT_EQ(Store(empty), Bytes(8, 0));

  TCReserved reserved;
  reserved.Values = {1.0f, -2.5f};
  reserved.Texts = {"a", ""};
  EXPECT_EQ(Store(reserved), kTwoAndTwo);
  TCReserved loaded;
  Load(loaded, kTwoAndTwo);
  EXPECT_EQ(loaded, reserved);
}

// With 43 values before and 2 stored, slots 0 and 1 become 1.0 and -2.5 and slots 2 to 42 keep the
// 7.0 put there beforehand.
TEST(ReservedTest, LoadingGrowsShortListsAndNeverShrinksLongOnes) {
  struct Case {
    size_t valuesBefore;
    size_t textsBefore;
    size_t valuesAfter;
    size_t textsAfter;
    const char* why;
  };
  const std::vector<Case> cases = {
      {0, 0, 2, 2, "empty lists grow to the stored counts"},
      {43, 21, 43, 21, "an owner's pre-sized slots survive an older, shorter file"},
      {1, 5, 2, 5, "each list on its own"},
  };
  for (const Case& c : cases) {
    TCReserved reserved;
    reserved.Values.assign(c.valuesBefore, 7.0f);
    reserved.Texts.assign(c.textsBefore, "x");
    Load(reserved, kTwoAndTwo);
    // The sizes are asserted first because the checks below index up to them.
    ASSERT_EQ(reserved.Values.size(), c.valuesAfter) << c.why;
    ASSERT_EQ(reserved.Texts.size(), c.textsAfter) << c.why;
    EXPECT_EQ(reserved.Values[0], 1.0f) << c.why;
    EXPECT_EQ(reserved.Values[1], -2.5f) << c.why;
    EXPECT_EQ(reserved.Texts[0], "a") << c.why;
    EXPECT_EQ(reserved.Texts[1], "") << c.why;
    for (size_t i = 2; i < c.valuesAfter; ++i) EXPECT_EQ(reserved.Values[i], 7.0f) << c.why;
    for (size_t i = 2; i < c.textsAfter; ++i) EXPECT_EQ(reserved.Texts[i], "x") << c.why;
  }
}

TEST(ReservedTest, CopyTakesTheSourceSizes) {
  TCReserved source;
  source.Values = {3.0f};
  source.Texts = {"p", "q"};
  TCReserved target;
  target.Values.assign(43, 1.0f);
  target.Texts.assign(21, "x");
  target.Copy(source);
  EXPECT_EQ(target, source) << "unlike loading, a copy shrinks";
}

TEST(ReservedTest, DamagedCountsAreRefusedBeforeAllocating) {
  struct Case {
    Bytes bytes;
    vel::ArchiveException::Kind kind;
    const char* why;
  };
  // BadCount covers a count that was read but cannot be met: two floats need 8 bytes and 7 follow.
  // EndOfFile is for a count that is itself incomplete.
  const std::vector<Case> cases = {
      {{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, vel::ArchiveException::Kind::BadCount,
       "two billion floats"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, vel::ArchiveException::Kind::BadCount, "negative value count"},
      {{2, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80}, vel::ArchiveException::Kind::BadCount,
       "second float cut short"},
      {{0, 0, 0, 0, 5, 0, 0, 0, 1, 'a', 0}, vel::ArchiveException::Kind::BadCount,
       "five texts in three bytes"},
      {{0, 0, 0, 0, 2, 0, 0, 0, 5, 'a', 'b'}, vel::ArchiveException::Kind::BadCount,
       "a text longer than the bytes left"},
      {{0, 0}, vel::ArchiveException::Kind::EndOfFile, "count cut short"},
  };
  for (const Case& c : cases) {
    TCReserved reserved;
    reserved.Values.assign(3, 9.0f);
    try {
      Load(reserved, c.bytes);
      ADD_FAILURE() << c.why << ": no exception";
    } catch (const vel::ArchiveException& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.why << ": " << e.what();
    }
    // Three slots existed before the load; more would mean that the list had grown towards a count
    // that was then refused.
    EXPECT_LE(reserved.Values.size(), 3u) << c.why;
  }
}

TEST(ReservedTest, CreatedByClassNameWithSchema100) {
  RegisterSimulationRecordClasses();
  const auto* entry = vel::ClassRegistry::Instance().Find("TCReserved");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->runtimeClass->schema, 100);
  EXPECT_STREQ(entry->create()->GetRuntimeClass().name, "TCReserved");
}

}  // namespace
