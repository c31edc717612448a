/*
 * Checks a set of four selection records and four counts: how it starts out, how it is archived
 * and how it names copies. It writes no class tag of its own; each record inside carries one, the
 * first introducing the class and the later ones referring to it by index. The copy names are
 * built from the copied entry's names and the running counts, so the counts are changed by each
 * name made.
 */
#include "libraries/data_base_clipboard.h"

#include <gtest/gtest.h>

#include <climits>

#include "schematic/schematic_core_classes.h"
#include "tests/libraries/library_bytes.h"

namespace {

using vel::testing::ByteBuilder;
using vel::testing::Bytes;
using vel::testing::ClassRef;
using vel::testing::Load;
using vel::testing::NewClass;
using vel::testing::SampleSelection;
using vel::testing::SelectionBody;
using vel::testing::Store;

class DataBaseClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  // Each record and each count is different, so an exchange of two of them shows in the
  // comparisons.
  static TCDataBaseClipboard Sample() {
    TCDataBaseClipboard clipboard;
    clipboard.copiedEntry = SampleSelection("ce");
    clipboard.entryTarget = SampleSelection("et");
    clipboard.copiedFile = SampleSelection("cf");
    clipboard.fileTarget = SampleSelection("ft");
    clipboard.spareInt1 = 11;
    clipboard.spareInt2 = 12;
    clipboard.modelCount = 13;
    clipboard.symbolCount = 14;
    return clipboard;
  }
};

TEST_F(DataBaseClipboardTest, StartsWithFreshRecordsAndEveryCountAtOne) {
  const TCDataBaseClipboard clipboard;
  EXPECT_EQ(clipboard.copiedEntry, TCComponentDataBaseData());
  EXPECT_EQ(clipboard.fileTarget, TCComponentDataBaseData());
  EXPECT_EQ(clipboard.spareInt1, 1);
  EXPECT_EQ(clipboard.spareInt2, 1);
  EXPECT_EQ(clipboard.modelCount, 1);
  EXPECT_EQ(clipboard.symbolCount, 1);
}

TEST_F(DataBaseClipboardTest, FileFormIsTheFourRecordsThenModelSymbolAndSpareCounts) {
  TCDataBaseClipboard clipboard = Sample();
  ByteBuilder b;  // no tag of the clipboard's own
  NewClass(b, "TCComponentDataBaseData");
  SelectionBody(b, clipboard.copiedEntry);
  ClassRef(b, 1);
  SelectionBody(b, clipboard.entryTarget);
  ClassRef(b, 1);
  SelectionBody(b, clipboard.copiedFile);
  ClassRef(b, 1);
  SelectionBody(b, clipboard.fileTarget);
  // The model and symbol counts come first and the two spare ones last, which is not the order in
  // which Sample sets them.
  b.I32(13).I32(14).I32(11).I32(12);
  EXPECT_EQ(Store(clipboard), b.bytes());

  TCDataBaseClipboard loaded;
  Load(loaded, b.bytes());
  EXPECT_EQ(loaded, clipboard);
  EXPECT_EQ(Store(loaded), b.bytes());
}

TEST_F(DataBaseClipboardTest, ARecordWithAForeignTagIsKeptAndTheRestReadOn) {
  // The first record's place holds another class and no body.
  TCDataBaseClipboard source = Sample();
  ByteBuilder b;
  NewClass(b, "TCSymbolDataBaseDataList");
  NewClass(b, "TCComponentDataBaseData");
  SelectionBody(b, source.entryTarget);
  // The index is 2 and not 1, because the refused foreign class before it still took the first
  // index.
  ClassRef(b, 2);
  SelectionBody(b, source.copiedFile);
  ClassRef(b, 2);
  SelectionBody(b, source.fileTarget);
  b.I32(13).I32(14).I32(11).I32(12);

  TCDataBaseClipboard loaded;
  loaded.copiedEntry = SampleSelection("old");
  Load(loaded, b.bytes());
  EXPECT_EQ(loaded.copiedEntry, SampleSelection("old"));
  // The kept record is the one expected difference; once it is evened out, the comparison covers
  // the other three records and the counts.
  loaded.copiedEntry = source.copiedEntry;
  EXPECT_EQ(loaded, source);
}

TEST_F(DataBaseClipboardTest, CopyNamesCountModelsAndSymbolsSeparately) {
  TCDataBaseClipboard clipboard;
  clipboard.copiedEntry.modelName = "M";
  clipboard.copiedEntry.symbolName = "S";
  // The count is used first and raised afterwards: it starts at 1, so two names leave it at 3.
  EXPECT_EQ(clipboard.MakeModelCopyName(), "New1ofM");
  EXPECT_EQ(clipboard.MakeModelCopyName(), "New2ofM");
  EXPECT_EQ(clipboard.MakeSymbolCopyName(), "New1ofS");
  EXPECT_EQ(clipboard.modelCount, 3);
  EXPECT_EQ(clipboard.symbolCount, 2);
}

TEST_F(DataBaseClipboardTest, ACountLoadedAtTheTopOfTheRangeWrapsInsteadOfOverflowing) {
  TCDataBaseClipboard clipboard;
  clipboard.copiedEntry.modelName = "M";
  clipboard.modelCount = INT_MAX;
  EXPECT_EQ(clipboard.MakeModelCopyName(), "New2147483647ofM");
  // The count steps from 2147483647 to -2147483648. Plain signed addition would be undefined
  // behaviour in C++ here, so the step has to be made in a way that wraps.
  EXPECT_EQ(clipboard.MakeModelCopyName(), "New-2147483648ofM");
}

}  // namespace
