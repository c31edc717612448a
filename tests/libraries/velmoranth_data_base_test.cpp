/*
 * Checks the central library object: its state after construction, the stored form of its set-up,
 * the paths it builds, its index queries and the single instance shared by the process. One helper
 * fills the set-up with distinct values and another writes the bytes expected for it, so the
 * stored form is tested in both directions. The built-in drawings are reached through a registered
 * function, which the test swaps and puts back. The class registry is checked last.
 */
#include "libraries/velmoranth_data_base.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "libraries/builtin_drawing_link.h"
#include "platform/serializable.h"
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

class VelmoranthDataBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSchematicCoreClasses(); }

  // Each record gets its own prefix and each counter its own number, so two fields stored in the
  // wrong order cannot cancel out.
  static void FillSetUp(TCVelmoranthDataBase& db) {
    db.databaseLocations = SampleSelection("dl");
    db.libraryLocations = SampleSelection("ll");
    db.clipboard.copiedEntry = SampleSelection("ce");
    db.clipboard.entryTarget = SampleSelection("et");
    db.clipboard.copiedFile = SampleSelection("cf");
    db.clipboard.fileTarget = SampleSelection("ft");
    db.clipboard.modelCount = 5;
    db.clipboard.symbolCount = 6;
    db.clipboard.spareInt1 = 7;
    db.clipboard.spareInt2 = 8;
  }

  // The first location record brings its class name as the second class of the archive, and the
  // five records after it refer back to it by 2. The closing counters are fixed at 5 to 8, so the
  // result fits only an object prepared by FillSetUp.
  static Bytes SetUpBytes(const TCVelmoranthDataBase& db) {
    ByteBuilder b;
    NewClass(b, "TCVelmoranthDataBase");
    NewClass(b, "TCComponentDataBaseData");
    SelectionBody(b, db.databaseLocations);
    for (const TCComponentDataBaseData* record :
         {&db.libraryLocations, &db.clipboard.copiedEntry, &db.clipboard.entryTarget,
          &db.clipboard.copiedFile, &db.clipboard.fileTarget}) {
      ClassRef(b, 2);
      SelectionBody(b, *record);
    }
    b.I32(5).I32(6).I32(7).I32(8);
    return b.bytes();
  }
};

TEST_F(VelmoranthDataBaseTest, ConstructionSizesTheBuiltinTableAndNamesTheDefaultFiles) {
  const TCVelmoranthDataBase db;
  EXPECT_EQ(db.builtinTable.size(), 183u);
  EXPECT_EQ(db.deviceLetters.size(), 183u);
  EXPECT_TRUE(db.symbolDataBase.files.empty());
  EXPECT_TRUE(db.modelDataBase.libraries.empty());
  EXPECT_TRUE(db.circuitsDataBase.folders.empty());
  EXPECT_TRUE(db.deviceQuantityTable.empty());
  const char* names[] = {"Velmoranth.lib",
                         "Velmoranth.qvm",
                         "Velmoranth.qvl",
                         "Velmoranth.jml",
                         "Velmoranth.jkl",
                         "Velmoranth.qvc",
                         "VelmoranthModelList.txt",
                         "VelmoranthSymbolList.txt",
                         "VelmoranthCircuitList.txt",
                         "Velmoranth.jdb",
                         "Velmoranth.jcb",
                         "Velmoranth.jff",
                         "Velmoranth.jef",
                         "Velmoranth.qvi",
                         "Parameters.lib",
                         "ParamDefs_xn"};
  // Compares the names by number, so the order of the DefaultName values is part of what is
  // checked. A name inserted in the middle would shift all that follow it.
  for (int i = 0; i < TCVelmoranthDataBase::kDefaultNameCount; ++i) {
    EXPECT_EQ(db.DefaultFileName(TCVelmoranthDataBase::DefaultName(i)), names[i]) << i;
  }
  EXPECT_EQ(db.DefaultFileName(TCVelmoranthDataBase::kLibrarySetupName), "Velmoranth.jdb");
  // The count is one past the last name and must give an empty text, not a read outside the table.
  EXPECT_EQ(db.DefaultFileName(TCVelmoranthDataBase::kDefaultNameCount), "");
}

TEST_F(VelmoranthDataBaseTest, SetUpFormIsTheTagBothLocationRecordsAndTheClipboard) {
  TCVelmoranthDataBase db;
  FillSetUp(db);
  db.symbolDataBase.files.resize(1);  // the databases have files of their own
  const Bytes expected = SetUpBytes(db);
  EXPECT_EQ(Store(db), expected);

  TCVelmoranthDataBase loaded;
  Load(loaded, expected);
  EXPECT_EQ(loaded.databaseLocations, db.databaseLocations);
  EXPECT_EQ(loaded.libraryLocations, db.libraryLocations);
  EXPECT_EQ(loaded.clipboard, db.clipboard);
  // The one file in the source object is not in the bytes, so the loaded object has none.
  EXPECT_TRUE(loaded.symbolDataBase.files.empty());
  EXPECT_EQ(Store(loaded), expected) << "the set-up comes back byte for byte";
}

TEST_F(VelmoranthDataBaseTest, AForeignOrMissingTagLeavesTheObjectAsItWas) {
  ByteBuilder foreign;
  NewClass(foreign, "TCDataBaseClipboard");
  // The first case has no data at all, the second a tag of another class. Both must come back
  // without an exception.
  for (const Bytes& bytes : {Bytes{}, foreign.bytes()}) {
    TCVelmoranthDataBase db;
    FillSetUp(db);
    EXPECT_NO_THROW(Load(db, bytes));
    // A second object filled the same way serves as the reference. Comparing the stored bytes of
    // both covers every field of the set-up at once.
    TCVelmoranthDataBase expected;
    FillSetUp(expected);
    EXPECT_EQ(Store(db), Store(expected));
  }
}

TEST_F(VelmoranthDataBaseTest, LocationPathsAreFolderFollowedByFileName) {
  TCVelmoranthDataBase db;
  // Folder and file name are joined as they stand, so each folder must already end in its
  // separator: "D\" and "V.qvl" give "D\V.qvl". The third pair is held in string7 for the file and
  // string8 for the folder.
  db.databaseLocations.symbolFile = "V.qvl";
  db.databaseLocations.symbolFolder = "D\\";
  db.databaseLocations.modelLibraryFile = "V.jml";
  db.databaseLocations.modelLibraryFolder = "E\\";
  db.databaseLocations.string7 = "V.jkl";
  db.databaseLocations.string8 = "F\\";
  db.libraryLocations.symbolFile = "V.qvm";
  db.libraryLocations.symbolFolder = "G\\";
  db.libraryLocations.modelLibraryFile = "V.lib";
  db.libraryLocations.modelLibraryFolder = "H\\";
  db.libraryLocations.string7 = "V.qvc";
  db.libraryLocations.string8 = "I\\";
  EXPECT_EQ(db.SymbolDataBasePath(), "D\\V.qvl");
  EXPECT_EQ(db.ModelDataBasePath(), "E\\V.jml");
  EXPECT_EQ(db.CircuitDataBasePath(), "F\\V.jkl");
  EXPECT_EQ(db.BuiltinTablePath(), "G\\V.qvm");
  EXPECT_EQ(db.DefaultModelLibraryPath(), "H\\V.lib");
  EXPECT_EQ(db.ComponentLibraryPath(), "I\\V.qvc");
}

TEST_F(VelmoranthDataBaseTest, IndexQueriesOutsideTheTablesAnswerEmpty) {
  TCVelmoranthDataBase db;
  // 182 is the last valid index of a table of 183. The other lists get a single element, so index
  // 0 is valid for them and each index in the loop below lies outside.
  db.deviceLetters[182] = "X";
  db.acDisplayFormats = {"%g"};
  db.deviceQuantityTable.resize(1);
  db.deviceQuantityCounts = {3};
  db.symbolDataBase.files.resize(1);
  db.symbolDataBase.files[0].symbols.resize(1);
  db.modelDataBase.libraries.resize(1);
  db.modelDataBase.libraries[0].models.entries.resize(1);
  db.circuitsDataBase.folders.resize(1);
  db.circuitsDataBase.folders[0].circuits.resize(1);

  // The valid indices are checked first; otherwise a query that always answered empty would pass
  // the loop.
  EXPECT_EQ(db.BuiltinEntry(182), &db.builtinTable[182]);
  EXPECT_EQ(db.DeviceLetter(182), "X");
  EXPECT_EQ(db.AcDisplayFormat(0), "%g");
  EXPECT_EQ(db.DeviceQuantityCount(0), 3);
  EXPECT_NE(db.DeviceQuantityRow(0), nullptr);
  EXPECT_NE(db.Symbol(0, 0), nullptr);
  EXPECT_NE(db.Model(0, 0), nullptr);
  EXPECT_NE(db.Circuit(0, 0), nullptr);

  for (int index : {-1, 183, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(db.BuiltinEntry(index), nullptr);
    // Selects the const overload, which has a range check of its own to prove.
    EXPECT_EQ(std::as_const(db).BuiltinEntry(index), nullptr);
    // This accessor answers with a reference and has no empty value to give, so it throws where
    // BuiltinEntry returns null.
    EXPECT_THROW(db.BuiltinEntryAt(index), std::invalid_argument);
    EXPECT_EQ(db.DeviceLetter(index), "");
    EXPECT_EQ(db.AcDisplayFormat(index), "");
    EXPECT_EQ(db.DeviceQuantityRow(index), nullptr);
    EXPECT_EQ(db.DeviceQuantityCount(index), 0);
    EXPECT_EQ(db.SymbolFile(index), nullptr);
    // Two-level queries are tried with one index wrong at a time, so both the outer and the inner
    // check are covered.
    EXPECT_EQ(db.Symbol(index, 0), nullptr);
    EXPECT_EQ(db.Symbol(0, index), nullptr);
    EXPECT_EQ(db.ModelLibrary(index), nullptr);
    EXPECT_EQ(db.Model(index, 0), nullptr);
    EXPECT_EQ(db.Model(0, index), nullptr);
    EXPECT_EQ(db.CircuitFolder(index), nullptr);
    EXPECT_EQ(db.Circuit(index, 0), nullptr);
    EXPECT_EQ(db.Circuit(0, index), nullptr);
  }
}

// The drawings themselves come from the symbols library above; alone, the
// library object fills the display formats and runs what is registered.
TEST_F(VelmoranthDataBaseTest, TheDrawingStepRunsTheRegisteredBuildOrFillsTheDisplayFormatsOnly) {
  TCVelmoranthDataBase db;
  // A width set by hand shows whether a build has touched the entry.
  db.builtinTable[35].width = 100;
  // Clears the registered build and keeps it, because the registration is shared by the whole
  // process and must be put back at the end.
  const BuiltinDrawingBuild previous = RegisterBuiltinDrawingBuild(nullptr);
  db.BuildBuiltinDrawings();
  EXPECT_EQ(db.builtinTable[35].width, 100) << "nothing drawn or scaled";
  // The display formats are filled even when no build is registered, so code that shows AC values
  // does not depend on the drawings.
  EXPECT_EQ(db.acDisplayFormats,
            (std::vector<std::string>{"MAG", "DB", "DEGS", "RADS", "MagDegs", "DbDegs", "MagRads", "DbRads"}));

  // A small build that changes one width from 100 to 7, which proves that the registered function
  // gets this same object.
  RegisterBuiltinDrawingBuild([](TCVelmoranthDataBase& library) { library.builtinTable[35].width = 7; });
  db.BuildBuiltinDrawings();
  EXPECT_EQ(db.builtinTable[35].width, 7);
  // Without this, later tests in the same program would run the small build above.
  RegisterBuiltinDrawingBuild(previous);
}

TEST_F(VelmoranthDataBaseTest, OneObjectPerProcessThatAResetRenews) {
  TCVelmoranthDataBase& first = GetVelmoranthDataBase();
  EXPECT_EQ(&first, &GetVelmoranthDataBase());
  // Differs from the starting value of 1, so the check after the reset cannot pass by chance.
  first.clipboard.modelCount = 99;
  ResetVelmoranthDataBase();
  // The reset renews the contents in place and does not create another object, so code may hold
  // the reference across it.
  EXPECT_EQ(&GetVelmoranthDataBase(), &first) << "references taken before a reset stay good";
  EXPECT_EQ(first.clipboard.modelCount, 1);
  EXPECT_EQ(first.builtinTable.size(), 183u);
}

// Archives name their classes as text, so each name here must be registered and must create an
// object that reports the same name. A record that is missing or registered under another class
// would fail when a file is loaded.
TEST_F(VelmoranthDataBaseTest, EveryLibraryRecordIsCreatedByItsClassName) {
  for (const char* name :
       {"TCVelmoranthDataBase", "TCComponentDataBaseData", "TCDataBaseClipboard",
        "TCSymbolDataBase", "TCSymbolDataBaseData", "TCSymbolDataBaseDataList", "TCModelDataBase",
        "TCModelDataBaseData", "TCCircuitsDataBase", "TCCircuitsDataBaseData",
        "TCCircuitsNameData"}) {
    const vel::ClassRegistry::Entry* entry = vel::ClassRegistry::Instance().Find(name);
    // Stops the test on a missing name, since the lines below read through the pointer.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_STREQ(entry->create()->GetRuntimeClass().name, name);
    // All library records share schema number 100; a different number in one of them would change
    // its stored tag.
    EXPECT_EQ(entry->runtimeClass->schema, 100);
  }
}

}  // namespace
