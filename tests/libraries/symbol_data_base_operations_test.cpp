// Symbol database operations: finding, storing, creating, renaming and
// removing symbols and symbol files, the symbol selection, symbols loaded
// into components, the exit save of changed files only, and the schematics
// a pasted symbol file takes along.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "libraries/schematic_document_link.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/schematic/component_record_samples.h"

namespace {

using vel::testing::DCSourceRecord;
using vel::testing::LibraryFilesTest;
using vel::testing::ResistorRecord;
using vel::testing::SameBytes;
using vel::testing::SymbolFileBytes;

// A symbol whose label 1 says where it came from.
TCSchematicObjectData Symbol(const std::string& name, const std::string& origin = "",
                             uint8_t modelKind = TCSchematicObjectData::kSubcircuitModel) {
  // The resistor sample supplies a complete record. Setting its kind to 0 makes it a library
  // symbol, a kind LoadSymbolIntoObject looks up in the symbol files and not in the built-in
  // table.
  TCSchematicObjectData record = ResistorRecord();
  record.objectKind = 0;
  record.symbol.symbolName = name;
  record.LabelAt(1).text = origin;
  record.modelKind = modelKind;
  return record;
}

// Gives the names in file order with their stored spelling, so a comparison with it checks order
// and letter case as well as content.
std::vector<std::string> Names(const TCSymbolDataBaseData& file) {
  std::vector<std::string> names;
  for (const TCSchematicObjectData& symbol : file.symbols) names.push_back(symbol.symbol.symbolName);
  return names;
}

// Takes the place of the registered library observer for as long as it lives and writes down each
// symbol tree call as a short text, so that a test can compare the calls and their order. Model
// library updates are answered but not recorded. Create it before the operation to be watched, and
// clear the notices after the set-up, since adding files may report too.
class RecordingSymbolTree : public LibraryChangeObserver {
 public:
  RecordingSymbolTree() { previous_ = RegisterLibraryChangeObserver(this); }
  ~RecordingSymbolTree() override { RegisterLibraryChangeObserver(previous_); }
  bool UpdateModelLibraryNode(std::string_view, int) override { return true; }
  bool AddSymbolLibraryNode(int fileIndex) override {
    notices.push_back("add " + std::to_string(fileIndex));
    return true;
  }
  void UpdateSymbolLibraryNode(std::string_view path) override {
    notices.push_back("relist " + GetFileName(path));
  }
  void RemoveSymbolTreeItem(int32_t item) override { notices.push_back("remove " + std::to_string(item)); }
  void RenameSymbolTreeItem(int32_t item, std::string_view text) override {
    notices.push_back("rename " + std::to_string(item) + " " + std::string(text));
  }
  void RefreshSymbolTree() override { notices.push_back("refresh"); }
  std::vector<std::string> notices;

 private:
  // The observer that was registered before; the destructor puts it back, so nested recorders must
  // end in reverse order of creation.
  LibraryChangeObserver* previous_ = nullptr;
};

// Adds to the library files fixture a way to put a symbol file on disk and into the database in
// one step. The tests then act on db_ and compare three things: the symbols in memory, the bytes
// on disk and the notices sent to the tree.
class SymbolOperationsTest : public LibraryFilesTest {
 protected:
  // A symbol file on disk, listed.
  TCSymbolDataBaseData& AddFile(const std::string& path, std::vector<TCSchematicObjectData> symbols) {
    TCSymbolDataBaseData file;
    file.folder = GetDirectory(path);
    file.fileName = GetFileName(path);
    file.symbols = std::move(symbols);
    // The file must be on disk before it is listed, because AddSymbolFile refuses a path that it
    // cannot load.
    EXPECT_TRUE(file.SaveSymbolFile());
    EXPECT_TRUE(db_.AddSymbolFile(path));
    // Relies on a new file going to the end of the list. Use the reference only until the list of
    // files changes; tests that add several files index db_ again afterwards.
    return db_.symbolDataBase.files.back();
  }
};

// ---- finding ----------------------------------------------------------------

TEST_F(SymbolOperationsTest, FindSymbolMatchesTheFileAndThenTheNameIgnoringCase) {
  // Both files named Parts.qvm hold a symbol "Shared" with a different origin text, so label 1 of
  // the result shows which of the two answered.
  AddFile(DefaultFile("Parts.qvm"), {Symbol("Shared", "default"), Symbol("OnlyDefault", "default")});
  AddFile(SystemFile("Parts.qvm"), {Symbol("Shared", "system"), Symbol("OnlySystem", "system")});
  AddFile(SystemFile("Other.qvm"), {Symbol("Elsewhere", "other")});
  struct Case {
    std::string folder, file, name;
    bool found;
    std::string origin, folderAfter;
    const char* why;
  };
  const std::string sys = GetSystemFolder();
  // The second row shows the search going on: the default Parts.qvm is listed first but has no
  // OnlySystem, so the system file of the same name is tried and answers.
  const Case cases[] = {
      {"", "Parts.qvm", "shared", true, "default", "", "no folder: the first file of that name, folder stays empty"},
      {"", "PARTS.QVM", "OnlySystem", true, "system", "",
       "no folder: a later file of the same name when the first lacks the symbol"},
      {sys, "Parts.qvm", "SHARED", true, "system", sys, "with a folder only that file counts"},
      {sys, "Parts.qvm", "OnlyDefault", false, "", sys, "the same file name in another folder is not looked at"},
      {"", "", "Shared", false, "", "", "no file named"},
      {sys, "Other.qvm", "Missing", false, "", sys, "the file lacks the name"},
  };
  for (const Case& c : cases) {
    // The record starts as a DC source of kind 23. A hit copies the whole symbol over it and turns
    // the kind to 0, while a miss must leave 23.
    TCSchematicObjectData record = DCSourceRecord();
    record.symbol.libraryFolder = c.folder;
    record.symbol.libraryFile = c.file;
    record.symbol.symbolName = c.name;
    EXPECT_EQ(db_.symbolDataBase.FindSymbol(record), c.found) << c.why;
    // In each row the folder expected afterwards equals the folder asked for, so a search without
    // a folder does not fill in where the symbol was found.
    EXPECT_EQ(record.symbol.libraryFolder, c.folderAfter) << c.why;
    if (c.found) {
      EXPECT_EQ(record.LabelAt(1).text, c.origin) << c.why;
      EXPECT_EQ(record.objectKind, 0) << c.why << ": a full copy";
    } else {
      EXPECT_EQ(record.objectKind, 23) << c.why << ": unchanged";
    }
  }
}

TEST_F(SymbolOperationsTest, ComponentsTakeBuiltInOrLibrarySymbolsAndTheirPins) {
  AddFile(SystemFile("Parts.qvm"), {Symbol("Amp", "library")});
  // The pin counts tell the sources apart below: three for the library symbol, two for the
  // built-in resistor and one for the component's own list.
  db_.symbolDataBase.files[0].symbols[0].pins.resize(3);
  db_.builtinTable[47] = ResistorRecord();

  TCSchematicObjectData builtIn;
  builtIn.objectKind = 47;
  EXPECT_TRUE(db_.LoadSymbolIntoObject(builtIn));
  EXPECT_EQ(builtIn.symbol.symbolName, "Resistor");
  // Kind 0, the first number past the table and a negative number must all lead to the library
  // lookup and not index the table.
  for (int16_t kind : {int16_t(0), int16_t(TCVelmoranthDataBase::kBuiltinEntryCount), int16_t(-1)}) {
    TCSchematicObjectData record;
    record.objectKind = kind;
    record.symbol.libraryFile = "Parts.qvm";
    record.symbol.symbolName = "amp";
    EXPECT_TRUE(db_.LoadSymbolIntoObject(record));
    EXPECT_EQ(record.LabelAt(1).text, "library") << "kind " << kind << " is no built-in entry";
  }

  TCSchematicObjectData component;
  component.objectKind = 47;
  component.pins.resize(1);
  EXPECT_EQ(db_.FindSymbolData(component).size(), 2u) << "the built-in entry's pins";
  component.objectKind = 0;
  // FindSymbol would look only in the folder given. FindSymbolData falls back to the file name
  // alone, so a component keeps its pins after its library has moved.
  component.symbol.libraryFolder = "/moved/away/";
  component.symbol.libraryFile = "parts.qvm";
  component.symbol.symbolName = "AMP";
  EXPECT_EQ(db_.FindSymbolData(component).size(), 3u) << "found by file name when the folder moved";
  component.symbol.symbolName = "Gone";
  // The addresses are compared, not the contents: the result is a reference to the component's own
  // list, so the component must outlive its use.
  EXPECT_EQ(&db_.FindSymbolData(component), &component.pins) << "its own pins when the symbol is gone";
}

// ---- storing ------------------------------------------------------------------

TEST_F(SymbolOperationsTest, StoringReplacesInPlaceUnsavedAndInsertsNewNamesSaved) {
  RecordingSymbolTree tree;
  TCSymbolDataBaseData& file = AddFile(SystemFile("Parts.qvm"), {Symbol("A"), Symbol("B")});
  // spareInt holds the symbol's tree item. A value the replacement does not carry shows whether
  // the old item survives the overwrite.
  file.symbols[0].spareInt = 77;
  const std::string onDisk = Read(file.Path());

  // "a" matches the stored "A" without regard to case, so this store replaces that symbol, and the
  // stored name takes the new spelling.
  TCSchematicObjectData replacement = Symbol("a", "new");
  replacement.symbol.libraryFolder = GetSystemFolder();
  replacement.symbol.libraryFile = "Parts.qvm";
  // AddFile ran while the recorder was active, so its notices are dropped before the store is
  // watched.
  tree.notices.clear();
  EXPECT_TRUE(db_.symbolDataBase.StoreSymbol(replacement, false, 0));
  EXPECT_EQ(Names(file), (std::vector<std::string>{"a", "B"}));
  EXPECT_EQ(file.symbols[0].LabelAt(1).text, "new");
  EXPECT_EQ(file.symbols[0].spareInt, 77) << "the tree keeps its item";
  EXPECT_TRUE(SameBytes(Read(file.Path()), onDisk)) << "replace without the save flag saves nothing";
  EXPECT_TRUE(file.changed) << "so the exit save writes it";
  EXPECT_TRUE(tree.notices.empty());

  // The same replacement with the save flag set writes the file, which clears the changed mark.
  EXPECT_TRUE(db_.symbolDataBase.StoreSymbol(replacement, true, 0));
  EXPECT_FALSE(file.changed);

  struct Case {
    const char* name;
    int position;
    std::vector<std::string> after;
    const char* why;
  };
  // Each row builds on the list left by the one before, so their order matters. C goes to index 1
  // of a, B; D has a negative position and E asks for 9 in a list of four, so both go to the end.
  const Case cases[] = {
      {"C", 1, {"a", "C", "B"}, "inserted at the position"},
      {"D", -1, {"a", "C", "B", "D"}, "negative appends"},
      {"E", 9, {"a", "C", "B", "D", "E"}, "past the end appends"},
  };
  for (const Case& c : cases) {
    TCSchematicObjectData record = replacement;
    record.symbol.symbolName = c.name;
    // Stands for a tree item copied along from another symbol; the loop at the end checks that no
    // inserted symbol kept it.
    record.spareInt = 5;
    tree.notices.clear();
    EXPECT_TRUE(db_.symbolDataBase.StoreSymbol(record, false, c.position)) << c.why;
    EXPECT_EQ(Names(file), c.after) << c.why;
    EXPECT_EQ(tree.notices, std::vector<std::string>{"relist Parts.qvm"}) << c.why;
    // The copy carries the folder and file name, and loading it replaces its symbols with those on
    // disk. The names then prove what was saved and leave the list in db_ alone.
    TCSymbolDataBaseData reread = file;
    ASSERT_TRUE(reread.LoadSymbolFile());
    EXPECT_EQ(Names(reread), c.after) << c.why << ": a new name is saved at once";
  }
  for (const TCSchematicObjectData& symbol : file.symbols) {
    // "a" is left out because it was replaced in place and still has item 77.
    if (symbol.symbol.symbolName != "a") {
      EXPECT_EQ(symbol.spareInt, 0) << "new symbols get their own item";
    }
  }
}

TEST_F(SymbolOperationsTest, StoringIntoAnUnlistedFileListsItOnlyWhenItLoads) {
  // Written to disk but not added to db_, so the store has to find and list the file by itself.
  TCSymbolDataBaseData outside;
  outside.folder = GetSystemFolder();
  outside.fileName = "Outside.qvm";
  outside.symbols = {Symbol("Old")};
  ASSERT_TRUE(outside.SaveSymbolFile());

  TCSchematicObjectData record = Symbol("New");
  record.symbol.libraryFolder = GetSystemFolder();
  record.symbol.libraryFile = "Outside.qvm";
  // Position 0 would put the symbol first in a listed file. Here the file is listed by this very
  // call and the position is not used, so the order is Old, New.
  EXPECT_TRUE(db_.symbolDataBase.StoreSymbol(record, false, 0));
  ASSERT_EQ(db_.symbolDataBase.files.size(), 1u);
  EXPECT_EQ(Names(db_.symbolDataBase.files[0]), (std::vector<std::string>{"Old", "New"}))
      << "a new file's symbol is appended";

  // The store must fail without a trace: no entry stays in the list and no empty file appears on
  // disk.
  record.symbol.libraryFile = "Missing.qvm";
  EXPECT_FALSE(db_.symbolDataBase.StoreSymbol(record, false, 0));
  EXPECT_EQ(db_.symbolDataBase.files.size(), 1u) << "a file that cannot be read is not kept";
  EXPECT_FALSE(FileExists(SystemFile("Missing.qvm")));
}

TEST_F(SymbolOperationsTest, NewSymbolIsNamedFromTheCopiedEntryAndSavedInItsFile) {
  AddFile(SystemFile("Parts.qvm"), {Symbol("A")});
  // The new name is built as "New", the symbol count, "of" and the copied name, so a count of 3
  // with Opamp gives New3ofOpamp. The count then goes up to 4, which keeps the next name
  // different.
  db_.clipboard.copiedEntry.symbolName = "Opamp";
  db_.clipboard.symbolCount = 3;
  ASSERT_TRUE(db_.NewSymbol(SystemFile("Parts.qvm")));

  // Reads the file again through a copy, so the checks on name and kind are about the saved data
  // and not the list in memory.
  TCSymbolDataBaseData reread = db_.symbolDataBase.files[0];
  ASSERT_TRUE(reread.LoadSymbolFile());
  ASSERT_EQ(Names(reread), (std::vector<std::string>{"A", "New3ofOpamp"}));
  EXPECT_EQ(reread.symbols[1].modelKind, TCSchematicObjectData::kSubcircuitModel);
  // Loading completes every record to five labels; the new one has four.
  const TCSchematicObjectData& made = db_.symbolDataBase.files[0].symbols[1];
  // Checked on the symbol in memory, because the copy read from disk would show five labels.
  EXPECT_EQ(made.LabelCount(), 4u);
  EXPECT_EQ(made.LabelAt(1).text, "(NULL)");
  EXPECT_EQ(made.LabelAt(1).visible, 1);
  EXPECT_EQ(made.LabelAt(3).visible, 1);
  EXPECT_EQ(made.LabelAt(0).visible, 0);
  EXPECT_TRUE(made.symbol.schematicPath.empty());
  EXPECT_EQ(db_.clipboard.symbolCount, 4) << "the next copy counts on";
}

// ---- symbol files -------------------------------------------------------------

TEST_F(SymbolOperationsTest, CreateSymbolFileWritesOneBlankSchematicSymbol) {
  // Registered before the file is created so that the notice with the new file's index, 0, is
  // caught.
  RecordingSymbolTree tree;
  const std::string path = SystemFile("Mine.qvm");
  ASSERT_TRUE(db_.CreateSymbolFile(path));
  ASSERT_EQ(db_.symbolDataBase.files.size(), 1u);
  // Folder and name are set by hand, so everything else in this object can come only from the
  // disk.
  TCSymbolDataBaseData reread;
  reread.folder = GetSystemFolder();
  reread.fileName = "Mine.qvm";
  ASSERT_TRUE(reread.LoadSymbolFile());
  ASSERT_EQ(Names(reread), std::vector<std::string>{"Blank Symbol"});
  EXPECT_EQ(reread.symbols[0].modelKind, TCSchematicObjectData::kSchematicModel);
  // The display name is the file name without its extension.
  EXPECT_EQ(db_.symbolDataBase.files[0].displayName, "Mine");
  EXPECT_EQ(tree.notices.back(), "add 0");

  // A second library object loads the database file as at program start. It finds the new file at
  // index 0 only if CreateSymbolFile also saved the list, not just the symbol file.
  TCVelmoranthDataBase restarted;
  PrepareAsAtStartUp(restarted);
  ASSERT_TRUE(restarted.LoadSymbolDataBase()) << "the database file lists it";
  EXPECT_EQ(restarted.FindSymbolLibrary(path), 0);
  // Paths are compared without regard to case, so another spelling of a listed file is refused.
  EXPECT_FALSE(db_.CreateSymbolFile(SystemFile("MINE.qvm"))) << "listed already";
}

TEST_F(SymbolOperationsTest, CreateSymbolFileListsAnExistingFileAndNeverOverwritesIt) {
  // The block-symbol commands create the user symbol file whenever they
  // need it; a second session must not wipe the symbols of the first.
  TCSymbolDataBaseData existing;
  // The file is on disk but not yet in db_, as at the start of a session that has not listed it.
  existing.folder = GetSystemFolder();
  existing.fileName = "UserSymbols.qvm";
  existing.symbols = {Symbol("Block1"), Symbol("Block2")};
  ASSERT_TRUE(existing.SaveSymbolFile());
  // The bytes are kept from before the call, since a rewrite that dropped or reordered symbols
  // would show as a difference.
  const std::string before = Read(existing.Path());

  ASSERT_TRUE(db_.CreateSymbolFile(existing.Path()));
  EXPECT_TRUE(SameBytes(Read(existing.Path()), before));
  EXPECT_EQ(Names(db_.symbolDataBase.files.at(0)), (std::vector<std::string>{"Block1", "Block2"}));
}

TEST_F(SymbolOperationsTest, AFileThatCannotBeAddedOrCreatedIsListedNowhere) {
  Write(SystemFile("Broken.qvm"), "not a symbol file");
  // Because "plain" is a file, no folder of that name can be made, and writing plain/x.qvm has to
  // fail.
  Write(SystemFile("plain"), "a file, not a folder");
  struct Case {
    bool create;
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {false, SystemFile("Broken.qvm"), "add: a file that does not load"},
      {false, SystemFile("Missing.qvm"), "add: no such file"},
      {true, SystemFile("Broken.qvm"), "create: an existing file that does not load is not replaced"},
      {true, SystemFile("plain/x.qvm"), "create: a file that cannot be written"},
      {true, GetSystemFolder(), "create: no file name"},
  };
  // The rows share one db_, so a file wrongly kept by one row would also show in the rows after
  // it. The database file must stay absent throughout, which means the list is saved only after
  // success.
  for (const Case& c : cases) {
    EXPECT_FALSE(c.create ? db_.CreateSymbolFile(c.path) : db_.AddSymbolFile(c.path)) << c.why;
    EXPECT_TRUE(db_.symbolDataBase.files.empty()) << c.why;
    EXPECT_FALSE(FileExists(db_.SymbolDataBasePath())) << c.why << ": the database file is not written";
  }
  // The create row was given this path too, so the original text shows that a file which does not
  // load is left as it was.
  EXPECT_EQ(Read(SystemFile("Broken.qvm")), "not a symbol file");
}

TEST_F(SymbolOperationsTest, TheExitSaveWritesOnlyChangedFiles) {
  AddFile(SystemFile("Kept.qvm"), {Symbol("K1"), Symbol("K2")});
  AddFile(SystemFile("Edited.qvm"), {Symbol("E1"), Symbol("E2")});
  // A file whose count promises more symbols than it holds reads in part.
  std::vector<TCSchematicObjectData> two = {Symbol("P1"), Symbol("P2")};
  // The header counts three symbols, only two records follow, and the last 40 bytes are cut off.
  // The second record is then incomplete, so loading keeps one symbol and reports failure.
  const std::string partial = SymbolFileBytes(3, two).substr(0, SymbolFileBytes(3, two).size() - 40);
  Write(SystemFile("Partial.qvm"), partial);
  TCSymbolDataBaseData partialFile;
  partialFile.folder = GetSystemFolder();
  partialFile.fileName = "Partial.qvm";
  // Put into the list directly, because AddSymbolFile would refuse a file that does not load
  // completely.
  db_.symbolDataBase.files.push_back(partialFile);
  // One incomplete file makes the whole call answer false, yet that file stays listed with the
  // symbol that could be read.
  EXPECT_FALSE(db_.LoadSymbolFiles());
  EXPECT_EQ(db_.symbolDataBase.files[2].symbols.size(), 1u);

  const std::string kept = Read(SystemFile("Kept.qvm"));
  // The rename changes the list in memory and marks the file; the disk is written by the
  // SaveSymbolFiles call that follows.
  ASSERT_TRUE(db_.RenameSymbol(SystemFile("Edited.qvm"), "e1", "Renamed"));
  EXPECT_TRUE(db_.SaveSymbolFiles());
  // The partly read file was not marked as changed. Writing it would have replaced its contents
  // with the single symbol held in memory.
  EXPECT_EQ(Read(SystemFile("Partial.qvm")), partial) << "a partly read file is not cut down";
  EXPECT_TRUE(SameBytes(Read(SystemFile("Kept.qvm")), kept));
  TCSymbolDataBaseData edited = db_.symbolDataBase.files[1];
  ASSERT_TRUE(edited.LoadSymbolFile());
  EXPECT_EQ(Names(edited), (std::vector<std::string>{"Renamed", "E2"}));
  EXPECT_FALSE(db_.symbolDataBase.files[1].changed);
}

TEST_F(SymbolOperationsTest, RemovingAndRenamingCheckTheirArgumentsAndSaveNothing) {
  RecordingSymbolTree tree;
  AddFile(SystemFile("Parts.qvm"), {Symbol("A"), Symbol("B"), Symbol("C")});
  AddFile(SystemFile("Other.qvm"), {Symbol("X")});
  // Taken after both files are added, so the list does not grow under it. It must not be used once
  // file 0 is removed further down.
  TCSymbolDataBaseData& file = db_.symbolDataBase.files[0];
  // Item 12 belongs to symbol B and lets the notices at the end show that the rename and the
  // removal reached the right tree item.
  file.symbols[1].spareInt = 12;
  const std::string onDisk = Read(file.Path());
  tree.notices.clear();

  struct RenameCase {
    std::string path, oldName, newName;
    bool ok;
    const char* why;
  };
  // The rows run in order on one symbol: b becomes Beta, then BETA. The name check passes over the
  // symbol itself, so a change of case is allowed, but "a" is refused because symbol A already has
  // that name.
  const RenameCase renames[] = {
      {SystemFile("parts.QVM"), "b", "Beta", true, "path and old name ignore case"},
      {SystemFile("Parts.qvm"), "beta", "BETA", true, "a change of case only"},
      {SystemFile("Parts.qvm"), "BETA", "a", false, "another symbol has the name"},
      {SystemFile("Parts.qvm"), "BETA", "  ", false, "a blank name"},
      {SystemFile("Parts.qvm"), "Missing", "Z", false, "no such symbol"},
      {SystemFile("None.qvm"), "A", "Z", false, "no such file"},
  };
  for (const RenameCase& c : renames) {
    EXPECT_EQ(db_.RenameSymbol(c.path, c.oldName, c.newName), c.ok) << c.why;
  }
  EXPECT_EQ(Names(file), (std::vector<std::string>{"A", "BETA", "C"}));

  struct RemoveCase {
    int file, symbol;
    bool ok;
    const char* why;
  };
  // The refused rows sit just outside the valid ranges, with three symbols in file 0 and two files
  // in the list. The successful removal comes last because it shifts the indices after it.
  const RemoveCase removes[] = {
      {0, 3, false, "symbol index past the end"}, {0, -1, false, "negative symbol index"},
      {2, 0, false, "file index past the end"},   {-1, 0, false, "negative file index"},
      {0, 1, true, "a symbol of the file"},
  };
  for (const RemoveCase& c : removes) EXPECT_EQ(db_.RemoveSymbol(c.file, c.symbol), c.ok) << c.why;
  EXPECT_EQ(Names(file), (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(SameBytes(Read(file.Path()), onDisk)) << "nothing is saved";

  // Read after the symbol removals and compared after the file removal, so a save of the list by
  // RemoveSymbolFile would show here.
  const std::string databaseFile = Read(db_.SymbolDataBasePath());
  EXPECT_FALSE(db_.RemoveSymbolFile(2));
  EXPECT_TRUE(db_.RemoveSymbolFile(0));
  ASSERT_EQ(db_.symbolDataBase.files.size(), 1u);
  EXPECT_EQ(db_.symbolDataBase.files[0].fileName, "Other.qvm");
  EXPECT_EQ(Read(db_.SymbolDataBasePath()), databaseFile) << "the database file waits for the next save";
  // Refused calls send no notice. Two renames and one removal name item 12, and removing a whole
  // file asks for a full refresh instead.
  EXPECT_EQ(tree.notices, (std::vector<std::string>{"rename 12 Beta", "rename 12 BETA", "remove 12", "refresh"}));
}

// ---- selection ------------------------------------------------------------------

TEST_F(SymbolOperationsTest, SelectionFollowsTheFileAndNameAndKindFollowsTheIndices) {
  AddFile(SystemFile("Parts.qvm"), {Symbol("A")});
  AddFile(SystemFile("Sheets.qvm"), {Symbol("S1"), Symbol("Sheet", "", TCSchematicObjectData::kSchematicModel)});

  // File and symbol are given in another letter case than the stored one. The selection stores the
  // indices found and takes the name from the symbol, not from the request.
  TCComponentDataBaseData selection;
  selection.symbolFolder = GetSystemFolder();
  selection.symbolFile = "SHEETS.qvm";
  selection.symbolName = "sheet";
  db_.SelectSymbol(selection);
  EXPECT_EQ(db_.symbolDataBase.selectedFileIndex, 1);
  EXPECT_EQ(db_.symbolDataBase.files[1].selectedSymbolIndex, 1);
  EXPECT_EQ(db_.symbolDataBase.files[1].selectedSymbolName, "Sheet") << "the symbol's own spelling";

  selection.symbolFile = "Parts.qvm";
  selection.symbolName = "Missing";
  db_.SelectSymbol(selection);
  EXPECT_EQ(db_.symbolDataBase.selectedFileIndex, 0) << "the file is selected even when the symbol is missing";
  // The name from an earlier search must not linger when the file matches but the symbol does not.
  EXPECT_EQ(db_.symbolDataBase.files[0].selectedSymbolName, "");
  selection.symbolFile = "Nowhere.qvm";
  db_.SelectSymbol(selection);
  EXPECT_EQ(db_.symbolDataBase.selectedFileIndex, 0) << "a missing file changes nothing";

  struct Case {
    int file, symbol, kind;
    const char* why;
  };
  // The selection still names Nowhere.qvm and Missing at this point, so the answers can come only
  // from the two indices. A schematic symbol gives 2, a subcircuit symbol 1, and an index outside
  // either list -1.
  const Case cases[] = {{1, 1, 2, "a schematic symbol"},   {0, 0, 1, "a subcircuit symbol"},
                        {1, 2, -1, "symbol index outside"}, {2, 0, -1, "file index outside"},
                        {-1, 0, -1, "negative file index"}};
  for (const Case& c : cases) {
    selection.symbolFileIndex = c.file;
    selection.symbolIndex = c.symbol;
    EXPECT_EQ(db_.GetSelectedSymbolModelKind(selection), c.kind) << c.why;
  }
}

// ---- schematics of a pasted symbol file -------------------------------------------

class FakeDocuments : public SchematicDocumentLink {
 public:
  // Serves as the document layer while it lives. A test that creates no such object runs without a
  // link.
  FakeDocuments() { previous_ = RegisterSchematicDocumentLink(this); }
  ~FakeDocuments() override { RegisterSchematicDocumentLink(previous_); }
  bool RelinkCopiedSchematic(const std::string& path, const std::string& folder) override {
    // The call is noted before the result is chosen, so a relink that fails is listed too.
    relinked.push_back(GetFileName(path) + " in " + folder);
    return GetFileName(path) != failing;
  }
  std::vector<std::string> relinked;
  // The file name whose relink is to fail; every other name succeeds.
  std::string failing;

 private:
  SchematicDocumentLink* previous_ = nullptr;
};

// Prepares a pasted symbol file in the default folder whose symbols cover one case each: a plain
// copy, a name clash, a failed relink, a missing source, a schematic already in place, an
// identical file, a symbol of another kind and a path without a file name.
class CopySchematicsTest : public SymbolOperationsTest {
 protected:
  CopySchematicsTest() {
    // Each source file contains its own name, so reading a target shows whether the source was
    // copied there.
    for (const char* name : {"Sub.sch", "Clash.sch", "Fails.sch", "Same.sch"}) Write(Source(name), name);
    // The target folder already has a different Clash.sch, a Same.sch with the same content as the
    // source, and Here.sch, which needs no copy.
    Write(DefaultFile("Clash.sch"), "someone else's");
    Write(DefaultFile("Same.sch"), "Same.sch");
    Write(DefaultFile("Here.sch"), "here");
    file_.folder = GetDefaultFolder();
    file_.fileName = "Pasted.qvm";
    const uint8_t sheet = TCSchematicObjectData::kSchematicModel;
    file_.symbols = {Symbol("Sub", "", sheet),   Symbol("Clash", "", sheet), Symbol("Fails", "", sheet),
                     Symbol("Gone", "", sheet),  Symbol("Here", "", sheet),  Symbol("Same", "", sheet),
                     Symbol("Model", "", 1),     Symbol("NoFile", "", sheet)};
    // Matched to the symbols by index, so both lists must keep the same order and length. The null
    // entry points Here at the target folder, and Gone.sch has no source file on purpose.
    const char* paths[] = {"Sub.sch", "Clash.sch", "Fails.sch", "Gone.sch", nullptr, "Same.sch", "Sub.sch", ""};
    for (size_t i = 0; i < file_.symbols.size(); ++i) {
      file_.symbols[i].symbol.schematicPath = paths[i] != nullptr ? Source(paths[i]) : DefaultFile("Here.sch");
    }
    // Replaces the path set by the loop with a bare folder, so this symbol has no file to copy.
    file_.symbols[7].symbol.schematicPath = GetSystemFolder();
  }
  std::string Source(const std::string& name) const { return SystemFile("src/" + name); }
  std::string PathOf(int index) const { return file_.symbols[index].symbol.schematicPath; }
  TCSymbolDataBaseData file_;
};

TEST_F(CopySchematicsTest, SchematicsAreCopiedRelinkedAndRepointed) {
  FakeDocuments documents;
  documents.failing = "Fails.sch";
  // One answer is enough, because only Clash.sch leads to a question.
  ui_.QueueAnswer(vel::MessageAnswer::No);
  // A failure does not stop the run: Same.sch comes after the failed relink in the list and is
  // still copied and repointed.
  EXPECT_FALSE(file_.CopySchematicsIntoFolder()) << "one copy failed";

  EXPECT_EQ(PathOf(0), DefaultFile("Sub.sch"));
  EXPECT_EQ(Read(DefaultFile("Sub.sch")), "Sub.sch");
  EXPECT_EQ(PathOf(1), Source("Clash.sch")) << "the user kept the other file";
  EXPECT_EQ(Read(DefaultFile("Clash.sch")), "someone else's");
  EXPECT_EQ(PathOf(2), Source("Fails.sch")) << "a failed relink leaves the symbol";
  EXPECT_EQ(PathOf(3), Source("Gone.sch")) << "a missing source leaves the symbol";
  EXPECT_EQ(PathOf(4), DefaultFile("Here.sch")) << "already in the folder: left alone";
  EXPECT_EQ(Read(DefaultFile("Here.sch")), "here");
  EXPECT_EQ(PathOf(5), DefaultFile("Same.sch")) << "an identical file is replaced without a question";
  EXPECT_EQ(PathOf(6), Source("Sub.sch")) << "not a schematic symbol";
  EXPECT_EQ(PathOf(7), GetSystemFolder()) << "no file name part";
  const std::string folder = GetDefaultFolder();
  // Relinking follows the order of the symbols. Clash.sch was declined and Gone.sch had nothing to
  // copy, so neither reaches the link, and Sub.sch appears once because the second symbol naming
  // it is not a schematic one.
  EXPECT_EQ(documents.relinked,
            (std::vector<std::string>{"Sub.sch in " + folder, "Fails.sch in " + folder, "Same.sch in " + folder}));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("Clash.sch"), std::string::npos);
  EXPECT_EQ(ui_.messages[0].buttons, vel::MessageButtons::YesNo);
  EXPECT_EQ(ui_.messages[0].icon, vel::MessageIcon::Question);
  // The mark is set even though the call as a whole answered false, since some paths did change.
  EXPECT_TRUE(file_.changed) << "the new paths reach the file with the next save";
}

TEST_F(CopySchematicsTest, AnOtherFileIsReplacedWhenTheUserAgrees) {
  FakeDocuments documents;
  ui_.QueueAnswer(vel::MessageAnswer::Yes);
  // Keeps only Sub and Clash, so no missing source or failed relink can turn the result to false.
  file_.symbols.resize(2);
  EXPECT_TRUE(file_.CopySchematicsIntoFolder());
  EXPECT_EQ(PathOf(1), DefaultFile("Clash.sch"));
  EXPECT_EQ(Read(DefaultFile("Clash.sch")), "Clash.sch");
}

TEST_F(CopySchematicsTest, WithoutTheDocumentLayerNothingIsCopied) {
  // The fixture registers no document link. The step then refuses before it touches a file or a
  // path, since a copy that cannot be relinked is not wanted in the folder.
  EXPECT_FALSE(file_.CopySchematicsIntoFolder());
  EXPECT_FALSE(FileExists(DefaultFile("Sub.sch")));
  EXPECT_EQ(PathOf(0), Source("Sub.sch"));
}

}  // namespace
