// The library files as start-up reads them and exit writes them: the set-up
// file, the three database files, the built-in table, symbol files, model
// libraries and the list files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "foundation/object_file.h"
#include "libraries/library_files.h"
#include "libraries/schematic_clipboard_link.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/libraries/library_bytes.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/schematic/component_record_samples.h"

namespace {

namespace fs = std::filesystem;
using vel::testing::ByteBuilder;
using vel::testing::ClassRef;
using vel::testing::LibraryFilesTest;
using vel::testing::ModelLibraryText;
using vel::testing::NewClass;
using vel::testing::ResistorRecord;
using vel::testing::DCSourceRecord;
using vel::testing::SameBytes;
using vel::testing::SymbolFileBytes;

// Copies through iterators, so zero bytes inside the built data survive. The result can be
// compared with what Read returns or handed to Write.
std::string AsText(const vel::testing::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

using vel::testing::NamedSymbol;

// ---- locations -------------------------------------------------------------

TEST_F(LibraryFilesTest, SetLibraryDirectoryPointsTheLocationsAndGenericBlocksAtTheDefaultFolder) {
  // Both spellings must end in the same text: a data folder given without its closing slash gets
  // one before "Default/" is appended.
  for (const std::string dataFolder : {"/d/", "/d"}) {
    TCVelmoranthDataBase db;
    db.SetLibraryDirectory(dataFolder);
    for (const TCComponentDataBaseData* record : {&db.databaseLocations, &db.libraryLocations}) {
      EXPECT_EQ(record->symbolFolder, "/d/Default/") << dataFolder;
      EXPECT_EQ(record->modelLibraryFolder, "/d/Default/");
      EXPECT_EQ(record->string8, "/d/Default/");
    }
    // Entries 119 and 137 are the two ends of the generic blocks. Their neighbours 118 and 138 are
    // checked below, so a range that is off by one at either end fails here.
    for (int entry : {119, 137}) {
      EXPECT_EQ(db.builtinTable[entry].symbol.libraryFolder, "/d/Default/") << entry;
      EXPECT_EQ(db.builtinTable[entry].symbol.schematicPath, "/d/Default/") << entry;
    }
    for (int entry : {118, 138}) {
      EXPECT_EQ(db.builtinTable[entry].symbol.libraryFolder, "") << "not a generic block";
      EXPECT_EQ(db.builtinTable[entry].symbol.schematicPath, "");
    }
  }
}

TEST_F(LibraryFilesTest, DefaultFileNamesNameEveryFileOfTheDefaultFolder) {
  EXPECT_EQ(db_.SymbolDataBasePath(), DefaultFile("Velmoranth.qvl"));
  EXPECT_EQ(db_.ModelDataBasePath(), DefaultFile("Velmoranth.jml"));
  EXPECT_EQ(db_.CircuitDataBasePath(), DefaultFile("Velmoranth.jkl"));
  EXPECT_EQ(db_.BuiltinTablePath(), DefaultFile("Velmoranth.qvm"));
  EXPECT_EQ(db_.DefaultModelLibraryPath(), DefaultFile("Velmoranth.lib"));
  EXPECT_EQ(db_.ComponentLibraryPath(), DefaultFile("Velmoranth.qvc"));
  // The set-up path comes from a free function and not from db_, so it is shared by every database
  // object in the program. Tests that save or load a set-up under another name move it.
  EXPECT_EQ(GetLibrarySetupPath(), DefaultFile("Velmoranth.jdb"));
}

// ---- symbol files and the built-in table -------------------------------------

TEST_F(LibraryFilesTest, SymbolFileIsTheListTagTheCountAndTheRecordsNamingTheFile) {
  TCSymbolDataBaseData file;
  file.folder = GetSystemFolder();
  file.fileName = "Parts.qvm";
  file.symbols = {NamedSymbol("A"), DCSourceRecord()};
  // This name differs from file.fileName on purpose: if saving kept what the record said, the
  // bytes would differ from the expected ones below.
  file.symbols[0].symbol.libraryFile = "Elsewhere.qvm";  // saving names this file
  ASSERT_TRUE(file.SaveSymbolFile());

  // The expected records are built afresh and stamped by hand with the folder and file name, so
  // the comparison does not lean on anything SaveSymbolFile did to its own list.
  std::vector<TCSchematicObjectData> expected = {NamedSymbol("A"), DCSourceRecord()};
  for (TCSchematicObjectData& record : expected) {
    record.symbol.libraryFolder = GetSystemFolder();
    record.symbol.libraryFile = "Parts.qvm";
  }
  const std::string bytes = Read(SystemFile("Parts.qvm"));
  EXPECT_TRUE(SameBytes(bytes, SymbolFileBytes(2, expected)));
  // The tag and the count are also spelled out here without SymbolFileBytes, so a mistake shared
  // by that helper and the writer would still show at the head of the file.
  ByteBuilder head;
  NewClass(head, "TCSymbolDataBaseDataList").I32(2);
  EXPECT_EQ(bytes.substr(0, head.bytes().size()), AsText(head.bytes()));

  // Only the folder and the file name are set before loading; they form the path to read, and the
  // symbols come from the file.
  TCSymbolDataBaseData loaded;
  loaded.folder = file.folder;
  loaded.fileName = file.fileName;
  ASSERT_TRUE(loaded.LoadSymbolFile());
  ASSERT_EQ(loaded.symbols.size(), 2u);
  EXPECT_EQ(loaded.symbols[0].symbol.symbolName, "A");
  ASSERT_TRUE(loaded.SaveSymbolFile());
  EXPECT_TRUE(SameBytes(Read(SystemFile("Parts.qvm")), bytes)) << "a symbol file round-trips byte for byte";
}

TEST_F(LibraryFilesTest, ASymbolReadFromAFileNamesThatFileWhateverItsRecordSaid) {
  std::vector<TCSchematicObjectData> records = {NamedSymbol("A")};
  records[0].symbol.libraryFile = "Other.qvm";
  // Neither the folder nor the file name stored here exists for this test. After the load both
  // must be those of the file that was read, so a symbol file can be moved or renamed without
  // leaving stale locations in its symbols.
  records[0].symbol.libraryFolder = "C:\\Old\\";
  Write(SystemFile("Mine.qvm"), SymbolFileBytes(1, records));
  TCSymbolDataBaseData file;
  file.folder = GetSystemFolder();
  file.fileName = "Mine.qvm";
  ASSERT_TRUE(file.LoadSymbolFile());
  EXPECT_EQ(file.symbols[0].symbol.libraryFile, "Mine.qvm");
  EXPECT_EQ(file.symbols[0].symbol.libraryFolder, GetSystemFolder());
}

TEST_F(LibraryFilesTest, ADamagedSymbolFileFailsAndKeepsTheSymbolsReadBeforeTheFault) {
  std::vector<TCSchematicObjectData> records = {NamedSymbol("A"), NamedSymbol("B")};
  const std::string whole = SymbolFileBytes(2, records);
  ByteBuilder foreign;
  NewClass(foreign, "TCSymbolDataBase").I32(0);
  ByteBuilder huge;
  // With at least 128 bytes a record, 0x7FFFFFFF records would need about 275 billion bytes, while
  // this file ends right after its count. The reader has to compare the two before it reserves
  // room for the list.
  NewClass(huge, "TCSymbolDataBaseDataList").I32(0x7FFFFFFF);
  struct Case {
    std::string bytes;
    size_t symbolsKept;
    const char* why;
  };
  // The first case loses 10 bytes, far less than one record, so the cut falls inside B and A is
  // already read: one symbol is kept. The other three fail at the tag or the count, before the
  // list is touched.
  const Case cases[] = {
      {whole.substr(0, whole.size() - 10), 1, "cut short in the second record"},
      {AsText(foreign.bytes()), 3, "another class's tag: nothing is read"},
      {AsText(huge.bytes()), 3, "a count the file cannot hold is refused before any allocation"},
      {"", 3, "an empty file has no tag"},
  };
  for (const Case& c : cases) {
    Write(SystemFile("Bad.qvm"), c.bytes);
    TCSymbolDataBaseData file;
    file.folder = GetSystemFolder();
    file.fileName = "Bad.qvm";
    // Three blank records stand in the list before the load. A size of 3 afterwards means the load
    // gave up before changing the list, and a size of 1 means it had begun to replace it.
    file.symbols.resize(3);
    EXPECT_FALSE(file.LoadSymbolFile()) << c.why;
    EXPECT_EQ(file.symbols.size(), c.symbolsKept) << c.why;
  }
  TCSymbolDataBaseData missing;
  missing.folder = GetSystemFolder();
  missing.fileName = "Missing.qvm";
  EXPECT_FALSE(missing.LoadSymbolFile());
}

TEST_F(LibraryFilesTest, TheSmallestComponentRecordIsNoShorterThanTheCountCheckAssumes) {
  // The symbol file reader refuses counts that would need records shorter
  // than 128 bytes; a real record must never be refused.
  TCSchematicObjectData empty;
  EXPECT_GE(vel::testing::Store(empty).size(), 128u);
}

// Tests of the table file tell the two sources of an entry apart by name: records written to the
// file are called "F<i>" and the definitions in memory "B<i>". After a load, the first letter
// shows whether an entry was replaced or kept.
class BuiltinTableFileTest : public LibraryFilesTest {
 protected:
  // A table whose entry i is marked by its symbol name "F<i>".
  static std::vector<TCSchematicObjectData> MarkedRecords(size_t count) {
    std::vector<TCSchematicObjectData> records;
    for (size_t i = 0; i < count; ++i) records.push_back(NamedSymbol("F" + std::to_string(i)));
    return records;
  }
  // Call this before LoadBuiltinTable, as the load replaces entries in place. Only the symbol
  // names are marked; the rest of each entry stays as it was.
  void DefineBuiltins() {
    for (int i = 0; i < TCVelmoranthDataBase::kBuiltinEntryCount; ++i) {
      db_.builtinTable[i].symbol.symbolName = "B" + std::to_string(i);
    }
  }
};

TEST_F(BuiltinTableFileTest, SavedTableHoldsEveryEntryAndRoundTripsByteForByte) {
  db_.builtinTable[47] = ResistorRecord();
  db_.builtinTable[23] = DCSourceRecord();
  // Entry 2 is the graph box. Loading never replaces it, yet saving must still write it, since the
  // file holds one record for each index.
  db_.builtinTable[2] = vel::testing::Graph("kept");
  // The table as a start-up leaves it, then saved at exit.
  db_.ResetBuiltinLibraryPaths();
  ASSERT_TRUE(db_.SaveBuiltinTable());
  // Loading between the two saves puts the table through the same steps as a start-up, so the
  // bytes checked below are those of a table that was read from its file and not just defined in
  // memory.
  ASSERT_TRUE(db_.LoadBuiltinTable());
  ASSERT_TRUE(db_.SaveBuiltinTable());
  const std::string bytes = Read(db_.BuiltinTablePath());
  ByteBuilder head;
  // 183 records cover the indices 0 to 182, and entry 182 is the last one checked in the next
  // test.
  NewClass(head, "TCSymbolDataBaseDataList").I32(183);
  EXPECT_EQ(bytes.substr(0, head.bytes().size()), AsText(head.bytes()));
  std::vector<TCSchematicObjectData> table = db_.builtinTable;
  EXPECT_TRUE(SameBytes(bytes, SymbolFileBytes(183, table))) << "every entry in index order, entry 2 included";

  ASSERT_TRUE(db_.LoadBuiltinTable());
  ASSERT_TRUE(db_.SaveBuiltinTable());
  EXPECT_TRUE(SameBytes(Read(db_.BuiltinTablePath()), bytes));
}

TEST_F(BuiltinTableFileTest, TheTableNotTheStoredCountDecidesHowManyRecordsAreRead) {
  DefineBuiltins();
  // One record more than the table has entries, under a stored count of 0. A reader that trusted
  // the count would read nothing, and one that read to the end of the file would run past the
  // table.
  std::vector<TCSchematicObjectData> records = MarkedRecords(184);
  Write(db_.BuiltinTablePath(), SymbolFileBytes(0, records));
  ASSERT_TRUE(db_.LoadBuiltinTable()) << "a count of 0 reads the whole table; the extra record stays unread";
  EXPECT_EQ(db_.builtinTable[0].symbol.symbolName, "F0");
  // Entry 182 holding F182 also shows that the file's record for entry 2 was read and dropped. Had
  // it been skipped without reading, each later entry would have received the record before its
  // own.
  EXPECT_EQ(db_.builtinTable[182].symbol.symbolName, "F182");
  EXPECT_EQ(db_.builtinTable[2].symbol.symbolName, "B2") << "the graph box is never replaced";
  EXPECT_EQ(db_.builtinTable[5].symbol.libraryFile, "Velmoranth.qvm");
  EXPECT_EQ(db_.builtinTable[5].symbol.libraryFolder, GetDefaultFolder());
}

TEST_F(BuiltinTableFileTest, AShortTableFileFailsAfterReplacingTheEntriesItHolds) {
  DefineBuiltins();
  std::vector<TCSchematicObjectData> records = MarkedRecords(10);
  const std::string bytes = SymbolFileBytes(183, records);
  // Ten records are written under a count of 183, then 7 bytes are cut from the last. Records 0 to
  // 8 are whole, record 9 is not, and nothing follows.
  Write(db_.BuiltinTablePath(), bytes.substr(0, bytes.size() - 7));
  EXPECT_FALSE(db_.LoadBuiltinTable());
  // A failed load is not undone: entries 0 to 8, apart from the graph box, now come from the file,
  // while the entries from 9 on keep their definitions. The caller is left with a usable mixture
  // of both.
  EXPECT_EQ(db_.builtinTable[8].symbol.symbolName, "F8");
  EXPECT_EQ(db_.builtinTable[9].symbol.symbolName, "B9") << "the record cut short keeps its definition";
  EXPECT_EQ(db_.builtinTable[10].symbol.symbolName, "B10");
  EXPECT_EQ(db_.builtinTable[2].symbol.symbolName, "B2");
}

TEST_F(BuiltinTableFileTest, AMissingFileOrForeignTagChangesNothing) {
  DefineBuiltins();
  // No table file has been written yet in this test, so this first call meets a missing file.
  EXPECT_FALSE(db_.LoadBuiltinTable());
  ByteBuilder foreign;
  // The count is the right one for the table, so the class name alone must make the load refuse
  // the file.
  NewClass(foreign, "TCModelDataBase").I32(183);
  Write(db_.BuiltinTablePath(), AsText(foreign.bytes()));
  EXPECT_FALSE(db_.LoadBuiltinTable());
  EXPECT_EQ(db_.builtinTable[0].symbol.symbolName, "B0");
}

// ---- list files ------------------------------------------------------------

TEST_F(LibraryFilesTest, ListFileLinesAreTrimmedAndEmptyOrOverlongLinesSkipped) {
  // 2045 characters is the longest line that is taken. The cases below try 2045, which is an
  // entry, and 2046, which is skipped as a whole and not cut down to the limit.
  const std::string limit(2045, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> entries;
    const char* why;
  };
  // The accented letter in the Windows-1252 case is the single byte E9 in the file and must arrive
  // as the two UTF-8 bytes C3 A9, since the program's own texts are UTF-8.
  const Case cases[] = {
      {"a.lib\r\nb.lib\r\n", {"a.lib", "b.lib"}, "CR LF as the shipped lists have it"},
      {"a.lib\nb.lib", {"a.lib", "b.lib"}, "a last line without a line end is an entry"},
      {"a.lib\rb.lib\r", {"a.lib", "b.lib"}, "a lone CR ends a line"},
      {"\r\n  \t\r\na.lib\r\n\r\nb.lib\r\n", {"a.lib", "b.lib"}, "empty lines name nothing"},
      {"  Sub Folder/a b.lib \t\r\n", {"Sub Folder/a b.lib"}, "inner blanks stay"},
      {limit + "y\r\nb.lib\r\n", {"b.lib"}, "an overlong line is skipped, the list goes on"},
      {limit + "\r\n", {limit}, "a line at the limit is taken"},
      {std::string(100000, 'z') + "\nb.lib", {"b.lib"}, "a huge line costs no more than the limit"},
      {"Caf\xE9.lib\r\n", {"Caf\xC3\xA9.lib"}, "Windows-1252 like every text file"},
      {"", {}, "an empty list"},
  };
  for (const Case& c : cases) {
    Write(DefaultFile("List.txt"), c.text);
    std::vector<std::string> entries;
    // The reader hands over one entry at a time, in file order. The list is new for each case, so
    // entries of an earlier case cannot hide a missing one.
    EXPECT_TRUE(ReadListFile(DefaultFile("List.txt"), [&](const std::string& e) { entries.push_back(e); }))
        << c.why;
    EXPECT_EQ(entries, c.entries) << c.why;
  }
  std::vector<std::string> none;
  EXPECT_TRUE(ReadListFile(DefaultFile("Missing.txt"), [&](const std::string& e) { none.push_back(e); }))
      << "a missing list is no failure";
  EXPECT_FALSE(ReadListFile(GetDefaultFolder(), [&](const std::string& e) { none.push_back(e); }))
      << "a list that exists and cannot be read is";
  EXPECT_TRUE(none.empty());
}

// ---- start-up without a set-up file --------------------------------------------

TEST_F(LibraryFilesTest, WithoutASetUpFileTheDefaultModelLibraryIsAddedEvenWithoutAList) {
  Write(db_.DefaultModelLibraryPath(), ModelLibraryText({"D1_XN"}));
  // False does not mean that nothing was loaded. It tells the caller that no set-up was read, and
  // the default library checked below is in place all the same.
  EXPECT_FALSE(db_.LoadAll(GetLibrarySetupPath())) << "no set-up file: the databases were rebuilt";
  ASSERT_EQ(db_.modelDataBase.libraries.size(), 1u);
  EXPECT_EQ(db_.modelDataBase.libraries[0].Path(), db_.DefaultModelLibraryPath());
  EXPECT_EQ(db_.modelDataBase.libraries[0].displayName, "Velmoranth");
  EXPECT_EQ(db_.modelDataBase.libraries[0].models.entries.size(), 1u);
  EXPECT_TRUE(ui_.logLines.empty());
}

TEST_F(LibraryFilesTest, WithoutASetUpFileTheListFilesRebuildTheDatabases) {
  Write(db_.DefaultModelLibraryPath(), ModelLibraryText({"D1_XN"}));
  Write(SystemFile("Diodes.lib"), ModelLibraryText({"D2_XN"}));
  Write(SystemFile("Sub/Last.lib"), ModelLibraryText({"D3_XN", "D4_XN"}));
  // One list gathers the awkward lines: an empty one, a file that does not exist, 3000 characters
  // against the limit of 2045, and a last line with blanks around it and no line end. Just two of
  // them name libraries that load.
  Write(DefaultFile("VelmoranthModelList.txt"),
        "Diodes.lib\r\n\r\nMissing.lib\r\n" + std::string(3000, 'q') + "\r\n  Sub/Last.lib  ");
  TCSymbolDataBaseData parts;
  parts.folder = GetSystemFolder();
  parts.fileName = "Parts.qvm";
  parts.symbols = {NamedSymbol("S")};
  ASSERT_TRUE(parts.SaveSymbolFile());
  Write(DefaultFile("VelmoranthSymbolList.txt"), "Parts.qvm\r\nGone.qvm\r\n");
  // The circuit's content does not matter here. Its file name without the extension becomes the
  // circuit's name, "Filter".
  Write(SystemFile("Circuits/Filter.jcl"), "x");
  // Entries are taken relative to the System folder, so an empty line must be dropped before
  // joining, or it would name the System folder itself.
  Write(DefaultFile("VelmoranthCircuitList.txt"), "Circuits\r\n\r\nNoSuchFolder\r\n");
  // No built-in table file exists in this test. The definition must therefore survive the
  // start-up, and only the location of the entry is filled in.
  db_.builtinTable[5].symbol.symbolName = "defined";

  EXPECT_FALSE(db_.LoadAll(GetLibrarySetupPath()));

  std::vector<std::string> libraries;
  for (const TCModelDataBaseData& library : db_.modelDataBase.libraries) libraries.push_back(library.Path());
  // The default library comes first although the list does not mention it; the listed libraries
  // follow in the order of their lines.
  const std::vector<std::string> expected = {db_.DefaultModelLibraryPath(), SystemFile("Diodes.lib"),
                                             SystemFile("Sub/Last.lib")};
  EXPECT_EQ(libraries, expected);
  EXPECT_EQ(db_.modelDataBase.libraries[2].models.entries.size(), 2u);
  ASSERT_EQ(db_.symbolDataBase.files.size(), 1u);
  EXPECT_EQ(db_.symbolDataBase.files[0].Path(), SystemFile("Parts.qvm"));
  EXPECT_EQ(db_.symbolDataBase.files[0].symbols[0].symbol.symbolName, "S");
  ASSERT_EQ(db_.circuitsDataBase.folders.size(), 1u) << "the empty line names no folder";
  EXPECT_EQ(db_.circuitsDataBase.folders[0].title, "Circuits");
  EXPECT_EQ(db_.circuitsDataBase.folders[0].circuits[0].name, "Filter");
  EXPECT_EQ(db_.builtinTable[5].symbol.libraryFile, "Velmoranth.qvm")
      << "the built-in entries name the table file even without one to load";
  EXPECT_EQ(db_.builtinTable[5].symbol.symbolName, "defined");
  EXPECT_TRUE(ui_.logLines.empty()) << "missing listed files are skipped silently";

  // Each add saved its database at once, listing only what loaded.
  TCModelDataBase onDisk;
  // A fresh object reads the database file, so the checks see what reached the disk and not what
  // db_ holds in memory.
  ASSERT_TRUE(LoadObjectFromFile(onDisk, db_.ModelDataBasePath()));
  ASSERT_EQ(onDisk.libraries.size(), 3u);
  EXPECT_EQ(onDisk.libraries[1].fileName, "Diodes.lib");
  TCSymbolDataBase symbolsOnDisk;
  ASSERT_TRUE(LoadObjectFromFile(symbolsOnDisk, db_.SymbolDataBasePath()));
  EXPECT_EQ(symbolsOnDisk.files.size(), 1u);
}

// ---- start-up from a set-up file and the exit save ------------------------------

class SetUpFileTest : public LibraryFilesTest {
 protected:
  // Libraries, symbol files and a circuit folder on disk, listed in db_.
  void MakeLibraries() {
    // Each library has one model with a name of its own, so a test can tell from the model which
    // file was read. The order of the adds matters: A.lib becomes library 0 and B.lib library 1,
    // and later checks use these indices.
    Write(SystemFile("A.lib"), ModelLibraryText({"QA_XN"}));
    Write(SystemFile("B.lib"), ModelLibraryText({"QB_XN"}));
    ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("A.lib")));
    ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("B.lib")));
    for (const char* name : {"P.qvm", "Q.qvm"}) {
      TCSymbolDataBaseData file;
      file.folder = GetSystemFolder();
      file.fileName = name;
      // Two records for each file, the first named after the file and the second a source, so the
      // saved files differ from each other and hold more than one kind of record.
      file.symbols = {NamedSymbol(name), DCSourceRecord()};
      ASSERT_TRUE(file.SaveSymbolFile());
      ASSERT_TRUE(db_.AddSymbolFile(file.Path()));
    }
    Write(SystemFile("Circuits/Amp.jcl"), "x");
    ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
    // These values are set after the last add, so the database files written by the adds do not
    // hold them yet. Tests that need them on disk call SaveAll first.
    db_.modelDataBase.name = "Models";
    db_.modelDataBase.selectedLibraryIndex = 1;
    db_.modelDataBase.libraries[1].selectedModelName = "QB_XN";
    db_.symbolDataBase.selectedFileIndex = 1;
    db_.circuitsDataBase.spareStrings = {"s1", "s2"};
    db_.clipboard.modelCount = 4;
    db_.clipboard.copiedEntry = vel::testing::SampleSelection("ce");
    // The built-in table as start-up leaves it: defined, then named after
    // its file and read from it.
    db_.builtinTable[47] = ResistorRecord();
    db_.ResetBuiltinLibraryPaths();
    ASSERT_TRUE(db_.SaveBuiltinTable());
    ASSERT_TRUE(db_.LoadBuiltinTable());
  }

  // The round-trip test pairs two calls by index, so the order must not depend on anything that
  // changes in between. A.lib and B.lib are left out because the exit save does not rewrite a
  // model library that has not changed.
  std::vector<std::string> ExitFiles() const {
    return {GetLibrarySetupPath(), db_.BuiltinTablePath(), db_.SymbolDataBasePath(),
            db_.ModelDataBasePath(), db_.CircuitDataBasePath(), SystemFile("P.qvm"),
            SystemFile("Q.qvm")};
  }
};

TEST_F(SetUpFileTest, EveryFileStartUpReadsComesBackByteForByteAtExit) {
  MakeLibraries();
  // Symbol files are saved apart from SaveAll, so both calls are needed before the reference bytes
  // are read.
  ASSERT_TRUE(db_.SaveSymbolFiles());
  ASSERT_TRUE(db_.SaveAll(GetLibrarySetupPath()));
  std::vector<std::string> before;
  for (const std::string& path : ExitFiles()) before.push_back(Read(path));

  TCVelmoranthDataBase restarted;
  // A second object plays the restarted program. It gets what a start-up prepares before loading
  // and shares only the files and the set-up path with db_.
  PrepareAsAtStartUp(restarted);
  EXPECT_TRUE(restarted.LoadAll(GetLibrarySetupPath()));
  EXPECT_TRUE(ui_.logLines.empty());
  ASSERT_EQ(restarted.modelDataBase.libraries.size(), 2u);
  EXPECT_EQ(restarted.modelDataBase.libraries[1].models.entries[0].identity.name, "QB_XN");
  EXPECT_EQ(restarted.symbolDataBase.files[1].symbols.size(), 2u);
  EXPECT_EQ(restarted.circuitsDataBase.folders[0].circuits[0].name, "Amp");
  // The clipboard has no file of its own among those saved here, so its return shows that the
  // set-up file carries it.
  EXPECT_EQ(restarted.clipboard, db_.clipboard);
  EXPECT_EQ(restarted.builtinTable[47].symbol.symbolName, "Resistor");

  // The same saves as at exit: the files behind each database first, then the set-up with its
  // databases and the built-in table.
  EXPECT_TRUE(restarted.SaveModelFiles());
  EXPECT_TRUE(restarted.SaveSymbolFiles());
  EXPECT_TRUE(restarted.SaveCircuitFiles());
  EXPECT_TRUE(restarted.SaveAll(GetLibrarySetupPath()));
  const std::vector<std::string> paths = ExitFiles();
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_TRUE(SameBytes(Read(paths[i]), before[i])) << paths[i];
}

TEST_F(SetUpFileTest, DatabaseFilesCarryTheirClassTagsAndBackReferences) {
  MakeLibraries();
  ASSERT_TRUE(db_.SaveAll(GetLibrarySetupPath()));
  ByteBuilder symbols;
  // After the class tag come the database's name, the selected index 1 and the count 2. The name
  // is empty because MakeLibraries names only the model database.
  NewClass(symbols, "TCSymbolDataBase").Str("").I32(1).I32(2);
  NewClass(symbols, "TCSymbolDataBaseData");
  const std::string folder = GetSystemFolder();
  // The texts are expected with a one-byte length in front, which holds for fewer than 255 bytes.
  // A very long temporary folder would otherwise fail the comparison below for no good reason.
  ASSERT_LT(folder.size(), 255u);
  symbols.Str(folder).Str("P.qvm").Str("P").Str("").Str("").I32(0);
  // The first listed file introduced its class by name; the second refers back to it by number, as
  // the second class of this file.
  ClassRef(symbols, 2);
  symbols.Str(folder).Str("Q.qvm").Str("Q").Str("").Str("").I32(0);
  // This number closes the symbol database after its last file. The model and circuit databases
  // built below have no such ending.
  symbols.I32(654321);
  EXPECT_EQ(Read(db_.SymbolDataBasePath()), AsText(symbols.bytes()));

  ByteBuilder models;
  // Here the tag stands once, for the database, and the libraries follow as plain fields without
  // tags of their own. The second one carries QB_XN, the model selected in MakeLibraries.
  NewClass(models, "TCModelDataBase").Str("Models").I32(1).I32(2);
  models.Str(folder).Str("A.lib").Str("A").Str("").Str("").I32(0);
  models.Str(folder).Str("B.lib").Str("B").Str("").Str("QB_XN").I32(0);
  EXPECT_EQ(Read(db_.ModelDataBasePath()), AsText(models.bytes()));

  ByteBuilder circuits;
  // The circuit database starts with no class tag at all: its first value is the count of the
  // spare strings. A reader cannot recognise the file by a name and depends on the fields being in
  // this order.
  circuits.I32(2).Str("s1").Str("s2").Str("").Str("").Str("").I32(-1).I32(1);
  circuits.I32(1).Str("Amp").Str(folder).Str("Circuits").Str("").I32(-1);
  EXPECT_EQ(Read(db_.CircuitDataBasePath()), AsText(circuits.bytes()));

  const std::string setUp = Read(GetLibrarySetupPath());
  EXPECT_TRUE(SameBytes(setUp, AsText(vel::testing::Store(db_)))) << "the set-up file is the object's own form";
}

TEST_F(SetUpFileTest, FilesThatCannotBeReadAreWarnedAboutAndTheRestLoads) {
  MakeLibraries();
  ASSERT_TRUE(db_.SaveAll(GetLibrarySetupPath()));
  fs::remove(SystemFile("A.lib"));
  fs::remove(SystemFile("P.qvm"));
  fs::remove_all(SystemFile("Circuits"));

  TCVelmoranthDataBase restarted;
  PrepareAsAtStartUp(restarted);
  EXPECT_FALSE(restarted.LoadAll(GetLibrarySetupPath()));
  // The order of the warnings is the order of loading: symbol files, then model libraries, then
  // circuit folders. The set-up file lists them by name, so a file that is gone is reported here,
  // while a list file entry is passed over without a word.
  const std::vector<std::string> expected = {
      "Warning: Unable to open file " + SystemFile("P.qvm"),
      "Warning: Unable to open file " + SystemFile("A.lib"),
      "Warning: Unable to open file " + SystemFile("Circuits"),
  };
  EXPECT_EQ(LogTexts(), expected);
  // B.lib is still library 1, so the unreadable A.lib keeps its place in the list. Indices saved
  // in the set-up, such as the selected library, go on meaning the same library.
  EXPECT_EQ(restarted.modelDataBase.libraries[1].models.entries.size(), 1u) << "B.lib is usable";
  EXPECT_EQ(restarted.symbolDataBase.files[1].symbols.size(), 2u);
}

TEST_F(SetUpFileTest, DamagedFilesFailAloneAndStartUpGoesOn) {
  MakeLibraries();
  ASSERT_TRUE(db_.SaveAll(GetLibrarySetupPath()));
  // The model database cut inside the folder text of its second library:
  // the first stays, the one never reached is not listed.
  const std::string models = Read(db_.ModelDataBasePath());
  // The sizes follow the fields of library B: folder, "B.lib", "B", an empty text, "QB_XN" and a
  // 4-byte number. Each text adds one length byte, which makes 20 bytes besides the folder's own
  // characters.
  const size_t secondLibrary = 1 + GetSystemFolder().size() + 1 + 5 + 1 + 1 + 1 + 1 + 5 + 4;
  // Adding 2 keeps the length byte and the first character of the second library's folder, so the
  // reader meets a text that promises more than the file holds.
  Write(db_.ModelDataBasePath(), models.substr(0, models.size() - secondLibrary + 2));
  const std::string setUp = Read(GetLibrarySetupPath());
  // Losing the last two bytes makes the set-up file itself incomplete too, while its beginning,
  // with the database locations, can still be read.
  Write(GetLibrarySetupPath(), setUp.substr(0, setUp.size() - 2));

  TCVelmoranthDataBase restarted;
  PrepareAsAtStartUp(restarted);
  EXPECT_FALSE(restarted.LoadAll(GetLibrarySetupPath()));
  EXPECT_EQ(restarted.databaseLocations, db_.databaseLocations) << "read before the fault";
  ASSERT_EQ(restarted.modelDataBase.libraries.size(), 1u);
  EXPECT_EQ(restarted.modelDataBase.libraries[0].models.entries.size(), 1u);
  EXPECT_EQ(restarted.symbolDataBase.files.size(), 2u) << "the other databases load";
  EXPECT_TRUE(ui_.logLines.empty());
}

TEST_F(SetUpFileTest, SavingASetUpNamesItsDatabasesAfterItAndLoadingReadsThemBack) {
  MakeLibraries();
  const std::string path = (temp_.Path() / "Libs" / "Mine.jdb").string();
  fs::create_directories(temp_.Path() / "Libs");
  const std::string folder = (temp_.Path() / "Libs").string() + "/";
  // Saving under a new name also moves the program to it: the set-up path and the names of the
  // three databases follow, and later saves go to the new files.
  ASSERT_TRUE(db_.SaveLibrarySetup(path));
  EXPECT_EQ(GetLibrarySetupPath(), path);
  EXPECT_EQ(db_.SymbolDataBasePath(), folder + "Mine.qvl");
  EXPECT_EQ(db_.ModelDataBasePath(), folder + "Mine.jml");
  EXPECT_EQ(db_.CircuitDataBasePath(), folder + "Mine.jkl");
  for (const char* name : {"Mine.jdb", "Mine.qvl", "Mine.jml", "Mine.jkl"}) {
    EXPECT_TRUE(fs::exists(folder + name)) << name;
  }
  EXPECT_FALSE(fs::exists(folder + "Velmoranth.qvm")) << "the built-in table is not part of a set-up";

  // Moves the shared path off Mine.jdb again, so the check after loading proves that
  // LoadLibrarySetup set it and that it was not left over from the save.
  SetLibrarySetupPath("");
  TCVelmoranthDataBase other;
  PrepareAsAtStartUp(other);
  EXPECT_TRUE(other.LoadLibrarySetup(path));
  EXPECT_EQ(GetLibrarySetupPath(), path);
  EXPECT_EQ(other.databaseLocations, db_.databaseLocations);
  ASSERT_EQ(other.modelDataBase.libraries.size(), 2u);
  EXPECT_EQ(other.modelDataBase.libraries[0].models.entries.size(), 1u);
  EXPECT_EQ(other.symbolDataBase.files.size(), 2u);
}

TEST_F(SetUpFileTest, ASetUpThatCannotBeReadStillLoadsTheDatabasesNamedAfterIt) {
  MakeLibraries();
  const std::string folder = (temp_.Path() / "Libs").string() + "/";
  fs::create_directories(folder);
  ASSERT_TRUE(db_.SaveLibrarySetup(folder + "Mine.jdb"));
  // Only the set-up file goes; Mine.qvl, Mine.jml and Mine.jkl stay. Their names can then come
  // from nothing but the path that was asked for.
  fs::remove(folder + "Mine.jdb");

  TCVelmoranthDataBase other;
  PrepareAsAtStartUp(other);
  // The answer is false because the set-up could not be read, yet the libraries are loaded. A
  // caller must not take false as a sign that the databases are empty.
  EXPECT_FALSE(other.LoadLibrarySetup(folder + "Mine.jdb"));
  EXPECT_EQ(other.ModelDataBasePath(), folder + "Mine.jml");
  EXPECT_EQ(other.modelDataBase.libraries.size(), 2u);
}

// ---- the exit save of model libraries -------------------------------------------

TEST_F(LibraryFilesTest, TheExitSaveRewritesOnlyModelLibrariesThatChanged) {
  Write(SystemFile("Vendor.lib"), std::string(vel::testing::kVendorLibraryText));
  Write(SystemFile("Mine.lib"), ModelLibraryText({"M1_XN", "M2_XN"}));
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Vendor.lib")));
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Mine.lib")));
  // Replacing the file after it was loaded makes any write visible: if the exit save touched
  // Mine.lib without need, this text would be gone.
  Write(SystemFile("Mine.lib"), "changed behind the program's back");

  EXPECT_TRUE(db_.SaveModelFiles());
  EXPECT_EQ(Read(SystemFile("Vendor.lib")), vel::testing::kVendorLibraryText);
  EXPECT_EQ(Read(SystemFile("Mine.lib")), "changed behind the program's back");

  // Library 1 is Mine.lib and model 0 is M1_XN. The removal marks that library as changed, and
  // this alone makes the next save write it, over the text put there above.
  ASSERT_TRUE(db_.RemoveModel(1, 0));
  EXPECT_EQ(Read(SystemFile("Mine.lib")), "changed behind the program's back") << "removing saves nothing";
  EXPECT_TRUE(db_.SaveModelFiles());
  EXPECT_EQ(Read(SystemFile("Vendor.lib")), vel::testing::kVendorLibraryText);
  // The flag is cleared by the save, so another save without a new change would leave the file
  // alone.
  EXPECT_FALSE(db_.modelDataBase.libraries[1].changed);
  TCSpiceParametersList mine;
  ASSERT_TRUE(mine.LoadFile(SystemFile("Mine.lib")));
  ASSERT_EQ(mine.entries.size(), 1u);
  EXPECT_EQ(mine.entries[0].identity.name, "M2_XN");
}

// ---- the shipped data folder -----------------------------------------------------

TEST(ShippedLibraryStartUpTest, TheDefaultLibraryAndItsListLoadFromTheDefaultFolderAtFirstStart) {
  // This test has no fixture behind it, so it registers the classes itself before anything is read
  // or written as an object.
  RegisterSchematicCoreClasses();
  vel::testing::TempFolder temp;
  const fs::path data = temp.Path() / "data";
  // The program writes into its data folder, so the test works on a filled temporary one and
  // leaves the source tree as it is.
  ASSERT_TRUE(vel::FillMissingDataFiles(std::string(VEL_SOURCE_DIR) + "/data", data).ok());
  vel::testing::ScopedDataFolders folders(data.string(), {});
  vel::testing::ScriptedUiServices ui;
  // Taken before the start, to show at the end that loading and saving left the shipped library's
  // bytes alone.
  const std::string shippedLibrary = vel::testing::ReadFileBytes(GetDefaultFolder() + "Velmoranth.lib");

  TCVelmoranthDataBase db;
  db.AssignDefaultFileNames();
  db.SetLibraryDirectory(GetDataFolder());
  EXPECT_FALSE(db.LoadAll(GetLibrarySetupPath())) << "a first start has no set-up file";
  ASSERT_FALSE(db.modelDataBase.libraries.empty());
  const TCModelDataBaseData& defaultLibrary = db.modelDataBase.libraries[0];
  EXPECT_EQ(defaultLibrary.Path(), GetDefaultFolder() + "Velmoranth.lib");
  EXPECT_FALSE(defaultLibrary.models.entries.empty());
  // Library 0 is the default library, which the list does not have to name, so the first listed
  // library is expected at index 1.
  size_t listed = 1;
  ReadListFile(GetDefaultFolder() + "VelmoranthModelList.txt", [&](const std::string& entry) {
    // Entries whose files are not in the System folder are passed over here just as the start-up
    // passes over them, so the index moves on only for libraries that should be there. The return
    // leaves the callback, and reading the list goes on.
    if (!FileExists(GetSystemFolder() + entry)) return;
    ASSERT_LT(listed, db.modelDataBase.libraries.size()) << entry;
    EXPECT_EQ(db.modelDataBase.libraries[listed].Path(), GetSystemFolder() + entry);
    EXPECT_FALSE(db.modelDataBase.libraries[listed].models.entries.empty()) << entry;
    ++listed;
  });
  // Checks the other direction: nothing was loaded beyond the default library and the listed files
  // that exist.
  EXPECT_EQ(db.modelDataBase.libraries.size(), listed);
  EXPECT_TRUE(ui.logLines.empty());

  // Exit, then the second start reads the set-up the first one wrote.
  EXPECT_TRUE(db.SaveModelFiles());
  EXPECT_TRUE(db.SaveAll(GetLibrarySetupPath()));
  EXPECT_TRUE(SameBytes(vel::testing::ReadFileBytes(GetDefaultFolder() + "Velmoranth.lib"), shippedLibrary))
      << "an untouched library is never rewritten";
  TCVelmoranthDataBase second;
  second.AssignDefaultFileNames();
  second.SetLibraryDirectory(GetDataFolder());
  // True this time, as the first run's exit wrote a set-up file. The libraries now come from the
  // saved database and no longer from the list files.
  EXPECT_TRUE(second.LoadAll(GetLibrarySetupPath()));
  ASSERT_EQ(second.modelDataBase.libraries.size(), listed);
  EXPECT_EQ(second.modelDataBase.libraries[0].models.entries.size(), defaultLibrary.models.entries.size());
  EXPECT_TRUE(ui.logLines.empty());
}

}  // namespace
