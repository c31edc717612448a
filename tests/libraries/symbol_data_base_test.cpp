/*
 * Checks the stored form of the symbol database list byte by byte and how loading treats good,
 * damaged and foreign data. A sample object and a hand-built byte sequence describe the same
 * content, so storing is compared with the bytes and loading starts from them. The form holds the
 * list of files with their selection, while symbols and tree items stay out of it. The schematic
 * classes are registered before each test.
 */
#include "libraries/symbol_data_base.h"

#include <gtest/gtest.h>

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
using vel::testing::Store;

class SymbolDataBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  // Fills the tree item and two symbols although the stored form leaves them out, so a test
  // notices if either gets into the bytes.
  static TCSymbolDataBaseData File(const std::string& name, int32_t selected) {
    TCSymbolDataBaseData file;
    file.folder = "C:\\Lib\\";
    file.fileName = name + ".qvm";
    file.displayName = name;
    file.spareText = "x";
    file.selectedSymbolName = name + "S";
    file.selectedSymbolIndex = selected;
    file.treeItem = 77;
    file.symbols.resize(2);
    file.symbols[1].symbol.symbolName = "kept in the symbol file";
    return file;
  }

  static TCSymbolDataBase Sample() {
    TCSymbolDataBase db;
    db.name = "Symbols";
    db.selectedFileIndex = 1;
    db.files = {File("A", 3), File("B", -1)};
    return db;
  }

  // The form of Sample() with `endMarker` at its end.
  static Bytes SampleBytes(int32_t endMarker) {
    // Classes are numbered in the order they first appear. The database tag is 1 and the file
    // record is 2, so file A brings the full class name and file B only refers back to 2. The
    // numbers after the database name are the selected index 1 and the file count 2.
    ByteBuilder b;
    NewClass(b, "TCSymbolDataBase");
    b.Str("Symbols").I32(1).I32(2);
    NewClass(b, "TCSymbolDataBaseData");
    b.Str("C:\\Lib\\").Str("A.qvm").Str("A").Str("x").Str("AS").I32(3);
    ClassRef(b, 2);
    b.Str("C:\\Lib\\").Str("B.qvm").Str("B").Str("x").Str("BS").I32(-1);
    b.I32(endMarker);
    return b.bytes();
  }
};

TEST_F(SymbolDataBaseTest, FileFormListsTheFilesWithoutSymbolsAndEndsWithTheMarker) {
  TCSymbolDataBase db = Sample();
  EXPECT_EQ(Store(db), SampleBytes(654321));
}

TEST_F(SymbolDataBaseTest, LoadingGivesFilesWithoutSymbolsOrTreeItemsAndRoundTrips) {
  TCSymbolDataBase loaded;
  // Five entries held beforehand must give way to the two stored ones and not be added to.
  loaded.files.resize(5);
  Load(loaded, SampleBytes(654321));
  EXPECT_EQ(loaded.name, "Symbols");
  EXPECT_EQ(loaded.selectedFileIndex, 1);
  ASSERT_EQ(loaded.files.size(), 2u) << "the stored list replaces the one held";
  EXPECT_EQ(loaded.files[1].Path(), "C:\\Lib\\B.qvm");
  EXPECT_EQ(loaded.files[1].selectedSymbolIndex, -1);
  EXPECT_TRUE(loaded.files[0].symbols.empty()) << "symbols come from the symbol files";
  EXPECT_EQ(loaded.files[0].treeItem, 0);
  EXPECT_EQ(Store(loaded), SampleBytes(654321));
}

TEST_F(SymbolDataBaseTest, LoadingClearsTheTreeItemOfAFileReadInPlace) {
  TCSymbolDataBaseData file = File("A", 3);
  const Bytes bytes = Store(file);
  // Loads into the object that was just stored, so the old item 77 and the two symbols are still
  // present when reading starts.
  Load(file, bytes);
  EXPECT_EQ(file.treeItem, 0);
  EXPECT_EQ(file.symbols.size(), 2u) << "the symbols are not part of the form";
}

TEST_F(SymbolDataBaseTest, TheEndMarkerIsReadButNotChecked) {
  TCSymbolDataBase loaded;
  EXPECT_NO_THROW(Load(loaded, SampleBytes(0)));
  EXPECT_EQ(loaded.files.size(), 2u);
}

TEST_F(SymbolDataBaseTest, DamagedDataRaisesArchiveFaults) {
  Bytes withoutMarker = SampleBytes(654321);
  // Cuts off the four bytes of the end marker and nothing else, so the fault must come from
  // reading the marker itself.
  withoutMarker.resize(withoutMarker.size() - 4);
  struct Case {
    const char* reason;
    Bytes bytes;
    ArchiveException::Kind kind;
  };
  // Announces a million files with no data behind them. The kind expected is a bad count and not
  // an early end of file, so the count is checked before the first record is read.
  ByteBuilder hugeCount;
  NewClass(hugeCount, "TCSymbolDataBase");
  hugeCount.Str("").I32(0).I32(1000000);
  ByteBuilder negativeCount;
  NewClass(negativeCount, "TCSymbolDataBase");
  negativeCount.Str("").I32(0).I32(-1);
  const Case cases[] = {
      {"the file ends before the marker", withoutMarker, ArchiveException::Kind::EndOfFile},
      {"a count the file cannot hold, refused before anything is allocated", hugeCount.bytes(),
       ArchiveException::Kind::BadCount},
      {"a negative count", negativeCount.bytes(), ArchiveException::Kind::BadCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TCSymbolDataBase loaded;
    try {
      Load(loaded, c.bytes);
      // Reached only when loading returns normally, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << "no fault raised";
    } catch (const ArchiveException& e) {
      EXPECT_EQ(e.kind(), c.kind);
    }
  }
}

TEST_F(SymbolDataBaseTest, AForeignTagLeavesTheDataBaseAsItWas) {
  // A valid class tag, but of another class. Loading must return without a fault and change
  // nothing.
  ByteBuilder b;
  NewClass(b, "TCModelDataBase");
  TCSymbolDataBase db = Sample();
  Load(db, b.bytes());
  EXPECT_EQ(db.name, "Symbols");
  EXPECT_EQ(db.files.size(), 2u);
  EXPECT_EQ(db.files[0].symbols.size(), 2u);
}

TEST_F(SymbolDataBaseTest, IndexQueriesOutsideTheListsAnswerNull) {
  TCSymbolDataBase db = Sample();
  EXPECT_EQ(db.File(1), &db.files[1]);
  EXPECT_EQ(db.File(1)->Symbol(1), &db.files[1].symbols[1]);
  // Both lists hold two elements, so 2 is the first index outside; the extreme values would expose
  // index arithmetic that overflows.
  for (int index : {-1, 2, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(db.File(index), nullptr);
    EXPECT_EQ(db.files[0].Symbol(index), nullptr);
  }
  const TCSymbolDataBase& constDb = db;
  EXPECT_EQ(constDb.File(-1), nullptr);
}

TEST_F(SymbolDataBaseTest, TheListClassTagIsAClassOfItsOwn) {
  TCSymbolDataBaseDataList list;
  vel::MemoryStream stream;
  vel::Archive ar(stream, vel::Archive::Mode::Store);
  // Writes the class tag alone, without an object body, so the bytes show just the name under
  // which the list class is stored.
  ar.WriteClass(list.GetRuntimeClass());
  ByteBuilder b;
  NewClass(b, "TCSymbolDataBaseDataList");
  EXPECT_EQ(stream.Bytes(), b.bytes());
}

}  // namespace
