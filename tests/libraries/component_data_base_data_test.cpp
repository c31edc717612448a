/*
 * Pins down a library selection record: its default values, its archived byte form, the paths it
 * joins and its answers to damaged input. Expected bytes are put together by hand, so storing and
 * loading are each held against the same independent sequence and not just against each other. Two
 * kinds of bad input part ways here: a class tag that cannot be taken passes silently and leaves
 * the record alone, while a body that ends early raises an ArchiveException.
 */
#include "libraries/component_data_base_data.h"

#include <gtest/gtest.h>

#include "libraries/record_class_tag.h"
#include "platform/archive_exception.h"
#include "schematic/schematic_core_classes.h"
#include "tests/libraries/library_bytes.h"

namespace {

using vel::ArchiveException;
using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::ClassRef;
using vel::testing::Load;
using vel::testing::NewClass;
using vel::testing::SampleSelection;
using vel::testing::Store;

class ComponentDataBaseDataTest : public ::testing::Test {
 protected:
  // Runs before each test, so within one process the registration is repeated and has to tolerate
  // that.
  void SetUp() override { RegisterSchematicCoreClasses(); }
};

TEST_F(ComponentDataBaseDataTest, AFreshRecordSelectsByIndexAndNamesNothing) {
  const TCComponentDataBaseData fresh;
  EXPECT_EQ(fresh.useIndices, 1) << "a fresh record selects the first entry of the first library";
  for (int32_t value : {fresh.symbolFileIndex, fresh.symbolIndex, fresh.modelLibraryIndex,
                        fresh.modelIndex, fresh.index6, fresh.index7}) {
    EXPECT_EQ(value, 0);
  }
  EXPECT_TRUE(fresh.symbolName.empty() && fresh.modelLibraryFolder.empty() &&
              fresh.string11.empty());
}

TEST_F(ComponentDataBaseDataTest, FileFormIsTheClassTagSevenIntsAndElevenStrings) {
  const TCComponentDataBaseData record = SampleSelection("a");
  ByteBuilder b;
  NewClass(b, "TCComponentDataBaseData");
  // All seven values differ and one is negative, so two swapped fields or a lost sign would show
  // in the byte comparison. The eleven strings below differ from each other for the same reason.
  b.I32(0).I32(2).I32(3).I32(4).I32(5).I32(6).I32(-7);
  b.Str("asym").Str("a.qvm").Str("C:\\a\\").Str("amod").Str("a.lib").Str("D:\\a\\");
  b.Str("a7").Str("a8").Str("a9").Str("a10").Str("a11");
  TCComponentDataBaseData copy = record;
  EXPECT_EQ(Store(copy), b.bytes());

  TCComponentDataBaseData loaded;
  Load(loaded, b.bytes());
  EXPECT_EQ(loaded, record);
  EXPECT_EQ(Store(loaded), b.bytes()) << "the record comes back byte for byte";
}

TEST_F(ComponentDataBaseDataTest, PathsAreFolderFollowedByFileName) {
  const TCComponentDataBaseData record = SampleSelection("p");
  EXPECT_EQ(record.SymbolFilePath(), "C:\\p\\p.qvm");
  EXPECT_EQ(record.ModelLibraryPath(), "D:\\p\\p.lib");
  // No separator is put in between: "p8" and "p7" join to "p8p7", so a folder string has to bring
  // its own trailing backslash, as in the two paths above.
  EXPECT_EQ(record.ThirdFilePath(), "p8p7") << "a location record's third file: folder 8, name 7";
}

TEST_F(ComponentDataBaseDataTest, ABodyCutShortIsAnArchiveFault) {
  ByteBuilder b;
  NewClass(b, "TCComponentDataBaseData");
  // The tag is complete and acceptable; two of the seven integers follow, so the data runs out
  // inside the body and not in the tag.
  b.I32(1).I32(2);
  TCComponentDataBaseData loaded;
  try {
    Load(loaded, b.bytes());
    FAIL() << "a short body must raise";
  } catch (const ArchiveException& e) {
    EXPECT_EQ(e.kind(), ArchiveException::Kind::EndOfFile);
  }
}

// A class tag the record cannot take: the record keeps what it held, the
// tag's bytes stay read and nothing is raised.
TEST_F(ComponentDataBaseDataTest, ATagThatCannotBeTakenLeavesTheRecordAsItWas) {
  auto longName = [] {
    ByteBuilder b;
    return NewClass(b, std::string(64, 'T')).bytes();
  };
  // The tag is the whole stream, with no body behind it. A reader that wrongly accepted it would
  // run out of data in the body and throw, which the EXPECT_NO_THROW below would catch.
  struct Case {
    const char* reason;
    Bytes tag;
  };
  const Case cases[] = {
      {"no data at all", {}},
      {"a tag cut after one byte", {0xFF}},
      {"a null object instead of a class", ByteBuilder().U16(0).bytes()},
      {"an object reference instead of a class", ByteBuilder().U16(1).bytes()},
      {"a reference to a class never read", ByteBuilder().U16(0x8003).bytes()},
      {"a class this build does not know", [] {
         ByteBuilder b;
         return NewClass(b, "TCNoSuchRecord").bytes();
       }()},
      {"the right class with another schema", [] {
         ByteBuilder b;
         return NewClass(b, "TCComponentDataBaseData", 99).bytes();
       }()},
      {"another library record's class", [] {
         ByteBuilder b;
         return NewClass(b, "TCSymbolDataBaseDataList").bytes();
       }()},
      {"a class name too long for any class", longName()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Filled with sample values and not fresh, so that a record reset to its defaults would be
    // noticed as well.
    TCComponentDataBaseData record = SampleSelection("kept");
    vel::MemoryStream stream(c.tag);
    vel::Archive ar(stream, vel::Archive::Mode::Load);
    EXPECT_NO_THROW(record.Serialize(ar));
    EXPECT_EQ(record, SampleSelection("kept"));
  }
}

TEST_F(ComponentDataBaseDataTest, AWrongClassKeepsItsIndexForTheTagsAfterIt) {
  // The writer of this data gave the foreign class index 1 and the record
  // class index 2; the reader must count them the same way.
  ByteBuilder b;
  NewClass(b, "TCSymbolDataBaseDataList");
  NewClass(b, "TCComponentDataBaseData");
  ClassRef(b, 2);
  vel::MemoryStream stream(b.bytes());
  vel::Archive ar(stream, vel::Archive::Mode::Load);
  const vel::RuntimeClass& own = TCComponentDataBaseData::StaticRuntimeClass();
  // The foreign tag is refused, yet its class still takes index 1. The next tag introduces the
  // record class as index 2, and the reference to 2 then resolves to it. Had the refused class not
  // been counted, the record class would sit at 1 and the third call would fail.
  EXPECT_FALSE(TransferRecordClassTag(ar, own));
  EXPECT_TRUE(TransferRecordClassTag(ar, own));
  EXPECT_TRUE(TransferRecordClassTag(ar, own));
  EXPECT_EQ(stream.BytesLeft(), 0u);
}

}  // namespace
