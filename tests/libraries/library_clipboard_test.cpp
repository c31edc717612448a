// Copying and pasting through the library clipboard, checked through the
// files the pastes write: a pasted library or symbol file read back from
// disk holds what the source held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/file_name_check.h"
#include "foundation/paths.h"
#include "libraries/schematic_document_link.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/support/record_bytes.h"

namespace vel::testing {
namespace {

// Drives the clipboard of the fixture's library store, db_, through its public calls: a test lists
// source files, copies an entry or a whole file, pastes it with a request that names the
// destination, and then checks the files on disk, the store's lists and the messages shown to the
// user. The two static helpers build the model half of a request; symbol requests are filled in by
// each test. The request and db_.clipboard are separate objects: the request gets the new name
// back, while the copied entry and the running copy counts stay in db_.clipboard.
class LibraryClipboardTest : public LibraryFilesTest {
 protected:
  // Both libraries are put on disk but not listed in db_, so a test that needs one must add it
  // first. The tests that count listed libraries rely on this.
  LibraryClipboardTest() {
    Write(SystemFile("Vendor.lib"), kVendorLibraryText);
    Write(SystemFile("Mine.lib"), ModelLibraryText({"QMINE"}));
  }

  // Only the copiedEntry half is filled, and the folder is always the system folder, so the file
  // has to lie there.
  static TCDataBaseClipboard ModelRequest(const std::string& name, const std::string& file) {
    TCDataBaseClipboard request;
    request.copiedEntry.modelName = name;
    request.copiedEntry.modelLibraryFile = file;
    request.copiedEntry.modelLibraryFolder = GetSystemFolder();
    return request;
  }
  // The count of -1 stands for no number of the caller's own. The tests still expect the first
  // paste to be called New1of, so the number in a name does not come from the request.
  static TCDataBaseClipboard ModelTarget(const std::string& folder, const std::string& file) {
    TCDataBaseClipboard request;
    request.entryTarget.modelLibraryFile = file;
    request.entryTarget.modelLibraryFolder = folder;
    request.modelCount = -1;
    return request;
  }
  // Gives the texts in the order they were shown, without clearing them. A test that checks case
  // after case therefore empties ui_.messages before each one.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const ScriptedUiServices::Message& m : ui_.messages) texts.push_back(m.text);
    return texts;
  }
};

// The document layer's relinking of a copied schematic, answered here.
class RelinkingDocuments final : public SchematicDocumentLink {
 public:
  // Registering hands back the link that was there before, and the destructor puts it back.
  // Objects of this kind must therefore end in the reverse order of their creation, as locals do.
  RelinkingDocuments() { previous_ = RegisterSchematicDocumentLink(this); }
  ~RelinkingDocuments() override { RegisterSchematicDocumentLink(previous_); }
  // Records the path and reports success without touching the file, so a copied schematic can
  // still be compared byte for byte with its source.
  bool RelinkCopiedSchematic(const std::string& path, const std::string&) override {
    relinked.push_back(path);
    return true;
  }
  std::vector<std::string> relinked;

 private:
  SchematicDocumentLink* previous_ = nullptr;
};

// Leaves the schematic path unset even for a schematic symbol; a test that needs one sets it
// afterwards.
TCSchematicObjectData BareSymbol(const std::string& name, uint8_t modelKind = 0) {
  TCSchematicObjectData symbol;
  symbol.SetLabelCount(4);
  symbol.symbol.symbolName = name;
  symbol.modelKind = modelKind;
  return symbol;
}

// Keeps file order and duplicates, so comparing two of these lists also checks the order and the
// number of models.
std::vector<std::string> ModelNames(const TCModelDataBaseData& library) {
  std::vector<std::string> names;
  for (const TCSpiceParameters& model : library.models.entries) names.push_back(model.identity.name);
  return names;
}

// Follows the number through four states: 1 and 2 are used in turn, the count is put back to 1,
// the paste passes over the taken 1 and 2 to reach 3, and 4 is left for the next paste.
TEST_F(LibraryClipboardTest, PastedModelsTakeConsecutiveNamesAndNeverReplaceOne) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Vendor.lib")));
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Mine.lib")));
  // The reader gives models without a corner the nominal one.
  ASSERT_TRUE(db_.CopyEntryToClipboard(ModelRequest("QVEND_XN", "Vendor.lib")));

  // One request serves every paste here. Each successful paste overwrites entryTarget.modelName
  // with the name it gave, while the destination file stays the same.
  TCDataBaseClipboard paste = ModelTarget(GetSystemFolder(), "Mine.lib");
  ASSERT_TRUE(db_.PasteModel(paste));
  EXPECT_EQ(paste.entryTarget.modelName, "New1ofQVEND_XN");
  ASSERT_TRUE(db_.PasteModel(paste));
  EXPECT_EQ(paste.entryTarget.modelName, "New2ofQVEND_XN");

  // As after a restart without a saved set-up: the count starts again,
  // and the names it gives are taken.
  db_.clipboard.modelCount = 1;
  ASSERT_TRUE(db_.PasteModel(paste));
  EXPECT_EQ(paste.entryTarget.modelName, "New3ofQVEND_XN");

  // A separate object loads the file again, so the check fails if a paste changed the library in
  // memory but did not write it. The expected list also shows that pasted models go behind those
  // already there.
  TCModelDataBaseData reread;
  reread.folder = GetSystemFolder();
  reread.fileName = "Mine.lib";
  ASSERT_TRUE(reread.LoadLibraryFile());
  EXPECT_EQ(ModelNames(reread),
            (std::vector<std::string>{"QMINE_XN", "New1ofQVEND_XN", "New2ofQVEND_XN", "New3ofQVEND_XN"}));
  // The count holds the next number to try, one past the 3 that was just given.
  EXPECT_EQ(db_.clipboard.modelCount, 4);

  // The result of the copy is not looked at, because the paste is what matters: had the failed
  // copy left QVEND_XN on the clipboard, this paste would succeed as New4ofQVEND_XN.
  db_.CopyEntryToClipboard(ModelRequest("NOSUCH", "Vendor.lib"));
  EXPECT_FALSE(db_.PasteModel(paste));
}

TEST_F(LibraryClipboardTest, PastedModelLibraryIsWrittenAndReadsBackWithTheSourceEntries) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Vendor.lib")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.modelLibraryFile = "Vendor.lib";
  copy.copiedEntry.modelLibraryFolder = GetSystemFolder();
  // With no model name in the request, this copies the library as a whole; CopyEntryToClipboard is
  // the call for a single model.
  ASSERT_TRUE(db_.CopyFileToClipboard(copy));

  // The same path, and a path listed already, are refused.
  EXPECT_FALSE(db_.PasteModelLibrary(ModelTarget(GetSystemFolder(), "VENDOR.LIB")));
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Mine.lib")));
  // This path is not the source's, so here it is the destination being taken that stops the paste.
  EXPECT_FALSE(db_.PasteModelLibrary(ModelTarget(GetSystemFolder(), "Mine.lib")));
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"File names must be unique", "File names must be unique"}));

  // The same name in another folder is allowed.
  ASSERT_TRUE(db_.PasteModelLibrary(ModelTarget(GetDefaultFolder(), "Vendor.lib")));
  // The search goes by full path and gives a negative index when nothing is found. Vendor.lib is
  // now listed from two folders, and only the path tells the two apart.
  const int index = db_.FindModelLibrary(DefaultFile("Vendor.lib"));
  ASSERT_GE(index, 0);
  EXPECT_EQ(db_.ModelLibrary(index)->displayName, "Vendor");

  // Source and copy go through the same reader, so whatever it adds while loading, such as the
  // nominal corner, is on both sides and cannot hide or fake a difference.
  TCModelDataBaseData source;
  source.folder = GetSystemFolder();
  source.fileName = "Vendor.lib";
  ASSERT_TRUE(source.LoadLibraryFile());
  TCModelDataBaseData reread;
  reread.folder = GetDefaultFolder();
  reread.fileName = "Vendor.lib";
  ASSERT_TRUE(reread.LoadLibraryFile());
  EXPECT_EQ(ModelNames(reread), ModelNames(source));
  // The sizes must be asserted before the loop, which indexes both lists by the source's size. The
  // name check above does not stop the test when it fails.
  ASSERT_EQ(reread.models.entries.size(), source.models.entries.size());
  for (size_t i = 0; i < source.models.entries.size(); ++i) {
    EXPECT_EQ(reread.models.entries[i].items, source.models.entries[i].items);
  }
}

TEST_F(LibraryClipboardTest, PastingAnUnlistedLibraryOrSymbolFileSaysItCannotBeFound) {
  TCDataBaseClipboard copy;
  copy.copiedEntry.modelLibraryFile = "Gone.lib";
  copy.copiedEntry.modelLibraryFolder = GetSystemFolder();
  copy.copiedEntry.symbolFile = "Gone.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  // One request carries a model library and a symbol file at once, and each paste below takes its
  // own half. Neither file is listed, and it is the pastes that report this, so the result here is
  // not checked.
  db_.CopyFileToClipboard(copy);
  EXPECT_FALSE(db_.PasteModelLibrary(ModelTarget(GetDefaultFolder(), "New.lib")));
  TCDataBaseClipboard target;
  target.entryTarget.symbolFile = "New.qvm";
  target.entryTarget.symbolFolder = GetDefaultFolder();
  EXPECT_FALSE(db_.PasteSymbolFile(target));
  // Each message names the file that was not found.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Unable to find file " + GetSystemFolder() + "Gone.lib",
                                                      "Unable to find file " + GetSystemFolder() + "Gone.qvm"}));
}

// Pastes a file with one plain symbol and one schematic symbol, then compares the copy with its
// source record by record.
TEST_F(LibraryClipboardTest, PastedSymbolFileLandsInItsOwnFolderAndReloadsEqual) {
  TCSchematicObjectData amp;
  amp.SetLabelCount(4);
  amp.symbol.symbolName = "Amp";
  amp.width = 64;
  TCSchematicObjectData sheet;
  sheet.SetLabelCount(4);
  sheet.symbol.symbolName = "Sheet";
  sheet.modelKind = TCSchematicObjectData::kSchematicModel;
  std::vector<TCSchematicObjectData> records;
  records.push_back(std::move(amp));
  records.push_back(std::move(sheet));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(2, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));

  TCDataBaseClipboard copy;
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyFileToClipboard(copy);

  TCDataBaseClipboard target;
  // Symbol files are held to a stricter rule than model libraries: the bare file name must differ
  // from the source's, without regard to case, even when the folder is another one.
  target.entryTarget.symbolFile = "PARTS.qvm";
  target.entryTarget.symbolFolder = GetDefaultFolder();
  EXPECT_FALSE(db_.PasteSymbolFile(target)) << "the same file name, folders aside";

  target.entryTarget.symbolFile = "Copied.qvm";
  ASSERT_TRUE(db_.PasteSymbolFile(target));
  // A pasted symbol file gets a sub-folder named after itself without its extension: Copied.qvm
  // pasted into the default folder becomes Copied/Copied.qvm there.
  const std::string pasted = GetDefaultFolder() + "Copied/Copied.qvm";
  const TCSymbolDataBaseData* listed = db_.SymbolFile(db_.FindSymbolLibrary(pasted));
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->displayName, "Copied");

  // The folder given here must include the new sub-folder, since the file does not lie directly in
  // the destination folder that was asked for.
  TCSymbolDataBaseData reread;
  reread.folder = GetDefaultFolder() + "Copied/";
  reread.fileName = "Copied.qvm";
  ASSERT_TRUE(reread.LoadSymbolFile());
  ASSERT_EQ(reread.symbols.size(), 2U);
  EXPECT_EQ(reread.symbols[0].symbol.symbolName, "Amp");
  EXPECT_EQ(reread.symbols[0].width, 64);
  EXPECT_EQ(reread.symbols[1].symbol.symbolName, "Sheet");
  EXPECT_EQ(reread.symbols[1].modelKind, TCSchematicObjectData::kSchematicModel);

  // Symbol by symbol, the source's own record but for the file it names.
  TCSymbolDataBaseData source;
  source.folder = GetSystemFolder();
  source.fileName = "Parts.qvm";
  ASSERT_TRUE(source.LoadSymbolFile());
  ASSERT_EQ(source.symbols.size(), reread.symbols.size());
  for (size_t i = 0; i < source.symbols.size(); ++i) {
    // Starts from the source's record and changes just the two fields that name the file, then
    // compares the stored form of both. A paste that loses or alters any other stored field fails
    // here.
    TCSchematicObjectData expected = source.symbols[i];
    expected.symbol.libraryFile = "Copied.qvm";
    expected.symbol.libraryFolder = GetDefaultFolder() + "Copied/";
    EXPECT_EQ(Store(reread.symbols[i]), Store(expected)) << reread.symbols[i].symbol.symbolName;
  }
}

// Symbol names may hold any text, but a schematic symbol also needs a file name. This uses a name
// with path separators and a control character to check that the symbol keeps it while the path
// built from it stays in the folder.
TEST_F(LibraryClipboardTest, PastedSymbolsSkipTakenNamesAndKeepSchematicPathsInTheFolder) {
  TCSchematicObjectData sheet;
  sheet.SetLabelCount(4);
  // The escape \x01 ends at the n because n is not a hexadecimal digit. A following letter from a
  // to f would be read as part of the escape and change the name.
  sheet.symbol.symbolName = "../../evil\x01name";
  sheet.modelKind = TCSchematicObjectData::kSchematicModel;
  TCSchematicObjectData taken;
  taken.SetLabelCount(4);
  // Takes the first name the paste would try, so it has to move on to New2of.
  taken.symbol.symbolName = "New1of../../evil\x01name";
  std::vector<TCSchematicObjectData> records;
  records.push_back(std::move(sheet));
  records.push_back(std::move(taken));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(2, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));

  TCDataBaseClipboard copy;
  copy.copiedEntry.symbolName = "../../evil\x01name";
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyEntryToClipboard(copy);
  TCDataBaseClipboard target;
  target.entryTarget.symbolFile = "Parts.qvm";
  target.entryTarget.symbolFolder = GetSystemFolder();
  target.symbolCount = -1;
  ASSERT_TRUE(db_.PasteSymbol(target));
  EXPECT_EQ(target.entryTarget.symbolName, "New2of../../evil\x01name");
  const TCSymbolDataBaseData* file = db_.SymbolFile(db_.FindSymbolLibrary(SystemFile("Parts.qvm")));
  ASSERT_EQ(file->symbols.size(), 3U);
  // Index 2 is the pasted symbol, added behind the two that were loaded; the assertion on the size
  // makes the access valid.
  const std::string& path = file->symbols[2].symbol.schematicPath;
  // Had the leading ../../ gone into the path unchanged, its directory would no longer equal the
  // system folder.
  EXPECT_EQ(GetDirectory(path), GetSystemFolder());
  EXPECT_TRUE(IsSafeFileName(GetFileName(path)));
  EXPECT_EQ(file->symbols[1].symbol.symbolName, "New1of../../evil\x01name") << "not replaced";
}

TEST_F(LibraryClipboardTest, NewSymbolSkipsNamesTheFileHolds) {
  TCSchematicObjectData taken;
  taken.SetLabelCount(4);
  taken.symbol.symbolName = "New1ofAmp";
  std::vector<TCSchematicObjectData> records;
  records.push_back(std::move(taken));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  // NewSymbol takes the base of its name from the store's clipboard, which is set directly here.
  // No listed file has a symbol called Amp, so the name alone is enough.
  db_.clipboard.copiedEntry.symbolName = "Amp";
  ASSERT_TRUE(db_.NewSymbol(SystemFile("Parts.qvm")));
  const TCSymbolDataBaseData* file = db_.SymbolFile(0);
  ASSERT_EQ(file->symbols.size(), 2u);
  // New1ofAmp is taken, so the number goes on to 2. FindSymbol gives a negative index for a name
  // the file does not hold.
  EXPECT_GE(file->FindSymbol("New2ofAmp"), 0);
}

// Makes two copies of a model and two of a symbol, saves, loads the set-up into a second store and
// pastes there once more. Each count stands at 3 when it is saved, and each paste after the
// restart must use that 3.
TEST_F(LibraryClipboardTest, CopyCountsAndTheCopiedEntrySurviveARestartWithTheSetUpFile) {
  Write(SystemFile("Other.lib"), ModelLibraryText({"QOTHER"}));
  std::vector<TCSchematicObjectData> parts;
  parts.push_back(BareSymbol("Amp"));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, parts));
  std::vector<TCSchematicObjectData> others;
  others.push_back(BareSymbol("Bob"));
  Write(SystemFile("Others.qvm"), SymbolFileBytes(1, others));
  for (const char* file : {"Vendor.lib", "Mine.lib", "Other.lib"}) {
    ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile(file)));
  }
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Others.qvm")));

  ASSERT_TRUE(db_.CopyEntryToClipboard(ModelRequest("QVEND_XN", "Vendor.lib")));
  TCDataBaseClipboard modelPaste = ModelTarget(GetSystemFolder(), "Mine.lib");
  ASSERT_TRUE(db_.PasteModel(modelPaste));
  ASSERT_TRUE(db_.PasteModel(modelPaste));
  TCDataBaseClipboard symbolCopy;
  symbolCopy.copiedEntry.symbolName = "Amp";
  symbolCopy.copiedEntry.symbolFile = "Parts.qvm";
  symbolCopy.copiedEntry.symbolFolder = GetSystemFolder();
  ASSERT_TRUE(db_.CopyEntryToClipboard(symbolCopy));
  TCDataBaseClipboard symbolPaste;
  symbolPaste.entryTarget.symbolFile = "Parts.qvm";
  symbolPaste.entryTarget.symbolFolder = GetSystemFolder();
  symbolPaste.symbolCount = -1;
  ASSERT_TRUE(db_.PasteSymbol(symbolPaste));
  ASSERT_TRUE(db_.PasteSymbol(symbolPaste));
  ASSERT_EQ(symbolPaste.entryTarget.symbolName, "New2ofAmp");
  // The save has to follow the pastes, since the counts they leave are what the set-up file must
  // carry over.
  ASSERT_TRUE(db_.SaveAll(GetLibrarySetupPath()));

  TCVelmoranthDataBase restarted;
  PrepareAsAtStartUp(restarted);
  ASSERT_TRUE(restarted.LoadAll(GetLibrarySetupPath()));
  EXPECT_EQ(restarted.clipboard, db_.clipboard);

  // Into files that hold no copies: only a count that went on gives 3.
  symbolPaste.entryTarget.symbolFile = "Others.qvm";
  ASSERT_TRUE(restarted.PasteSymbol(symbolPaste)) << "the copied symbol is still on the clipboard";
  EXPECT_EQ(symbolPaste.entryTarget.symbolName, "New3ofAmp");
  // Copying the model again does not restart its count: the next name is still number 3, in a
  // library with no copies of it.
  ASSERT_TRUE(restarted.CopyEntryToClipboard(ModelRequest("QVEND_XN", "Vendor.lib")));
  modelPaste.entryTarget.modelLibraryFile = "Other.lib";
  ASSERT_TRUE(restarted.PasteModel(modelPaste));
  EXPECT_EQ(modelPaste.entryTarget.modelName, "New3ofQVEND_XN");
}

TEST_F(LibraryClipboardTest, APastedModelLibraryThatCannotBeWrittenSaysSoAndIsNotListed) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Vendor.lib")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.modelLibraryFile = "Vendor.lib";
  copy.copiedEntry.modelLibraryFolder = GetSystemFolder();
  db_.CopyFileToClipboard(copy);
  // A plain file where the destination folder should be.
  Write(DefaultFile("blocked"), "not a folder");
  // In each case a different step stands in the way: a plain file is used as a folder, the name
  // climbs to the parent folder, or the name runs to 304 characters. The outcome must be the same
  // for all three.
  const struct {
    std::string folder;
    std::string file;
    const char* why;
  } cases[] = {
      {DefaultFile("blocked/"), "Vendor.lib", "the folder cannot hold files"},
      {GetDefaultFolder(), "../Vendor.lib", "a name that leaves the folder"},
      {GetDefaultFolder(), std::string(300, 'v') + ".lib", "a name the file system refuses"},
  };
  for (const auto& c : cases) {
    ui_.messages.clear();
    EXPECT_FALSE(db_.PasteModelLibrary(ModelTarget(c.folder, c.file))) << c.why;
    // The path in the message is folder and file simply joined, even for a name that holds ../, so
    // the user sees what was asked for.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Unable to save model " + c.folder + c.file})) << c.why;
    EXPECT_LT(db_.FindModelLibrary(c.folder + c.file), 0) << c.why;
  }
  // Vendor.lib, the source, is the one library left in the list; a failed paste must not leave an
  // entry for a file that does not exist.
  EXPECT_EQ(db_.modelDataBase.libraries.size(), 1u);
}

TEST_F(LibraryClipboardTest, APastedSymbolFileThatCannotBeWrittenSaysSoAndIsNotListed) {
  std::vector<TCSchematicObjectData> records;
  records.push_back(BareSymbol("Amp"));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyFileToClipboard(copy);
  Write(DefaultFile("blocked"), "not a folder");
  // A folder where the pasted file itself should be written.
  std::filesystem::create_directories(DefaultFile("Taken/Taken.qvm"));
  const struct {
    std::string folder;
    std::string file;
    const char* why;
  } cases[] = {
      {DefaultFile("blocked/"), "Copied.qvm", "its sub-folder cannot be made"},
      {GetDefaultFolder(), "Taken.qvm", "the file cannot be written"},
      {GetDefaultFolder(), "a/b.qvm", "a name that leaves the folder"},
  };
  for (const auto& c : cases) {
    ui_.messages.clear();
    TCDataBaseClipboard target;
    target.entryTarget.symbolFile = c.file;
    target.entryTarget.symbolFolder = c.folder;
    EXPECT_FALSE(db_.PasteSymbolFile(target)) << c.why;
    // The message names the file that could not be written.
    ASSERT_EQ(MessageTexts().size(), 1u) << c.why;
    // Only the start of the message and the file name are checked, because the path between them
    // depends on the sub-folder. The size assertion before this guards the index 0.
    EXPECT_EQ(MessageTexts()[0].rfind("Unable to save file ", 0), 0u) << c.why;
    EXPECT_NE(MessageTexts()[0].find(c.file), std::string::npos) << MessageTexts()[0];
  }
  EXPECT_EQ(db_.symbolDataBase.files.size(), 1u);
}

// Checks the three things a schematic symbol needs when its file is pasted: the schematic is
// copied next to the new symbol file, the copy is handed to the document layer for relinking, and
// the pasted symbol points at the copy.
TEST_F(LibraryClipboardTest, APastedSymbolFileTakesTheSchematicsOfItsSchematicSymbolsAlong) {
  // Must exist before the paste, which reaches the document layer through the registered link.
  RelinkingDocuments documents;
  Write(SystemFile("designs/filter.qvs"), "the filter's pages");
  TCSchematicObjectData sheet = BareSymbol("Filter", TCSchematicObjectData::kSchematicModel);
  sheet.symbol.schematicPath = SystemFile("designs/filter.qvs");
  TCSchematicObjectData model = BareSymbol("Amp", TCSchematicObjectData::kSubcircuitModel);
  // Has the same path as the schematic symbol, so only the model kind can explain why one path
  // changes and the other does not.
  model.symbol.schematicPath = SystemFile("designs/filter.qvs");
  std::vector<TCSchematicObjectData> records;
  records.push_back(std::move(sheet));
  records.push_back(std::move(model));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(2, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyFileToClipboard(copy);
  TCDataBaseClipboard target;
  target.entryTarget.symbolFile = "Copied.qvm";
  target.entryTarget.symbolFolder = GetDefaultFolder();
  ASSERT_TRUE(db_.PasteSymbolFile(target));

  const std::string folder = GetDefaultFolder() + "Copied/";
  // The copy lies directly in the new sub-folder; the designs folder of the source path is not
  // repeated there.
  EXPECT_EQ(Read(folder + "filter.qvs"), "the filter's pages");
  EXPECT_EQ(Read(SystemFile("designs/filter.qvs")), "the filter's pages") << "the source stays";
  // There is exactly one entry, and it is the copy: relinking the source would change a schematic
  // that the original symbol still uses.
  EXPECT_EQ(documents.relinked, (std::vector<std::string>{folder + "filter.qvs"}));
  TCSymbolDataBaseData reread;
  reread.folder = folder;
  reread.fileName = "Copied.qvm";
  ASSERT_TRUE(reread.LoadSymbolFile());
  ASSERT_EQ(reread.symbols.size(), 2u);
  EXPECT_EQ(reread.symbols[0].symbol.schematicPath, folder + "filter.qvs");
  EXPECT_EQ(reread.symbols[1].symbol.schematicPath, SystemFile("designs/filter.qvs"))
      << "only schematic symbols own a schematic";
}

TEST_F(LibraryClipboardTest, APastedSchematicSymbolOfALongNameGetsASchematicPathTheFileSystemTakes) {
  // The name alone fills the longest file name allowed. New1of adds 6 characters and .qvs another
  // 4, so the path has to be shortened by at least 10.
  const std::string longName(kLongestFileName, 'S');
  std::vector<TCSchematicObjectData> records;
  records.push_back(BareSymbol(longName, TCSchematicObjectData::kSchematicModel));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.symbolName = longName;
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyEntryToClipboard(copy);
  TCDataBaseClipboard target;
  target.entryTarget.symbolFile = "Parts.qvm";
  target.entryTarget.symbolFolder = GetSystemFolder();
  target.symbolCount = -1;
  ASSERT_TRUE(db_.PasteSymbol(target));
  EXPECT_EQ(target.entryTarget.symbolName, "New1of" + longName) << "the symbol keeps its whole name";
  // File 0 is the only one listed, and symbol 1 is the copy behind the original.
  const TCSchematicObjectData& pasted = *db_.Symbol(0, 1);
  const std::string fileName = GetFileName(pasted.symbol.schematicPath);
  EXPECT_TRUE(IsSafeFileName(fileName));
  EXPECT_TRUE(HasFileExtension(fileName, "qvs"));
  // The shortening keeps the start of the name, including its number, and the extension; the
  // characters lost come from between them.
  EXPECT_EQ(fileName.rfind("New1ofSSS", 0), 0u);
  EXPECT_EQ(GetDirectory(pasted.symbol.schematicPath), GetSystemFolder());
  // The path is one a schematic can be saved under.
  WriteFileBytes(pasted.symbol.schematicPath, "pages");
  EXPECT_EQ(Read(pasted.symbol.schematicPath), "pages");
}

TEST_F(LibraryClipboardTest, APasteTheStoreRefusesGivesFalseAndNamesNothing) {
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Vendor.lib")));
  std::vector<TCSchematicObjectData> records;
  records.push_back(BareSymbol("Amp"));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));

  // Destinations that are neither listed nor on disk: the store cannot
  // load them.
  ASSERT_TRUE(db_.CopyEntryToClipboard(ModelRequest("QVEND_XN", "Vendor.lib")));
  TCDataBaseClipboard modelPaste = ModelTarget(GetSystemFolder(), "Missing.lib");
  EXPECT_FALSE(db_.PasteModel(modelPaste));
  // The name stays empty when nothing was stored, so a caller cannot take it for the name of a new
  // model.
  EXPECT_EQ(modelPaste.entryTarget.modelName, "");
  EXPECT_LT(db_.FindModelLibrary(SystemFile("Missing.lib")), 0);

  TCDataBaseClipboard symbolCopy;
  symbolCopy.copiedEntry.symbolName = "Amp";
  symbolCopy.copiedEntry.symbolFile = "Parts.qvm";
  symbolCopy.copiedEntry.symbolFolder = GetSystemFolder();
  ASSERT_TRUE(db_.CopyEntryToClipboard(symbolCopy));
  TCDataBaseClipboard symbolPaste;
  symbolPaste.entryTarget.symbolFile = "Missing.qvm";
  symbolPaste.entryTarget.symbolFolder = GetSystemFolder();
  EXPECT_FALSE(db_.PasteSymbol(symbolPaste));
  EXPECT_EQ(symbolPaste.entryTarget.symbolName, "");
  // Only Parts.qvm is listed: trying to load a missing destination must not leave an entry for it.
  EXPECT_EQ(db_.symbolDataBase.files.size(), 1u);
}

TEST_F(LibraryClipboardTest, ASymbolFilePastedWhereOneIsListedIsRefused) {
  std::vector<TCSchematicObjectData> records;
  records.push_back(BareSymbol("Amp"));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyFileToClipboard(copy);
  TCDataBaseClipboard target;
  target.entryTarget.symbolFile = "Copied.qvm";
  target.entryTarget.symbolFolder = GetDefaultFolder();
  ASSERT_TRUE(db_.PasteSymbolFile(target));
  // The first paste both listed the file and wrote it. The single message below shows that the
  // first went through silently and the second was the one refused.
  EXPECT_FALSE(db_.PasteSymbolFile(target)) << "the same destination again";
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"File names must be unique"}));
  EXPECT_EQ(db_.symbolDataBase.files.size(), 2u) << "listed once";
}

// A file nobody listed may still be someone's: a pasted file never
// writes over it.
TEST_F(LibraryClipboardTest, APastedFileNeverWritesOverAnUnlistedFileAtItsDestination) {
  // The files at the destinations are known only to the disk, not to the store's lists, so
  // checking the lists alone would let a paste replace them.
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("Vendor.lib")));
  std::vector<TCSchematicObjectData> records;
  records.push_back(BareSymbol("Amp"));
  Write(SystemFile("Parts.qvm"), SymbolFileBytes(1, records));
  ASSERT_TRUE(db_.AddSymbolFile(SystemFile("Parts.qvm")));
  TCDataBaseClipboard copy;
  copy.copiedEntry.modelLibraryFile = "Vendor.lib";
  copy.copiedEntry.modelLibraryFolder = GetSystemFolder();
  copy.copiedEntry.symbolFile = "Parts.qvm";
  copy.copiedEntry.symbolFolder = GetSystemFolder();
  db_.CopyFileToClipboard(copy);
  const std::string kept = "the user's own text";
  Write(DefaultFile("Mine.lib"), kept);
  // Placed in a Mine sub-folder because that is where a symbol file pasted as Mine.qvm would be
  // written.
  Write(DefaultFile("Mine/Mine.qvm"), kept);
  // Here only the folder exists, without an Other.qvm in it, so this paste is allowed to go ahead.
  Write(DefaultFile("Other/notes.txt"), kept);

  const struct {
    const char* file;
    // MINE.LIB counts as taken because of Mine.lib, so existing files are matched without regard
    // to case too.
    bool taken;
  } modelCases[] = {{"Mine.lib", true}, {"MINE.LIB", true}, {"Fresh.lib", false}};
  for (const auto& c : modelCases) {
    SCOPED_TRACE(c.file);
    ui_.messages.clear();
    EXPECT_EQ(db_.PasteModelLibrary(ModelTarget(GetDefaultFolder(), c.file)), !c.taken);
    EXPECT_EQ(MessageTexts(), c.taken ? std::vector<std::string>{"File names must be unique"}
                                      : std::vector<std::string>{});
    // A refused file must not be listed and an accepted one must be, so the listing is the exact
    // opposite of taken.
    EXPECT_EQ(db_.FindModelLibrary(DefaultFile(c.file)) >= 0, !c.taken);
  }
  EXPECT_EQ(Read(DefaultFile("Mine.lib")), kept);

  const struct {
    const char* file;
    bool taken;
  } symbolCases[] = {{"Mine.qvm", true}, {"mine.QVM", true}, {"Other.qvm", false}};
  for (const auto& c : symbolCases) {
    SCOPED_TRACE(c.file);
    ui_.messages.clear();
    TCDataBaseClipboard target;
    target.entryTarget.symbolFile = c.file;
    target.entryTarget.symbolFolder = GetDefaultFolder();
    EXPECT_EQ(db_.PasteSymbolFile(target), !c.taken);
    EXPECT_EQ(MessageTexts(), c.taken ? std::vector<std::string>{"File names must be unique"}
                                      : std::vector<std::string>{});
  }
  EXPECT_EQ(Read(DefaultFile("Mine/Mine.qvm")), kept);
  EXPECT_EQ(Read(DefaultFile("Other/notes.txt")), kept) << "a folder already there is used, its files kept";
  // Two of each remain: Vendor.lib and Fresh.lib here, Parts.qvm and Other.qvm below.
  EXPECT_EQ(db_.modelDataBase.libraries.size(), 2u);
  EXPECT_EQ(db_.symbolDataBase.files.size(), 2u);
}

// Each separator and control character, 0x7F included, becomes one underscore, so a/b\c gives
// a_b_c. An empty name and the names . and .. become a single underscore, whereas ..a is an
// ordinary name and stays as it is.
TEST(SafeFileNameTest, NamesFromLibraryTextBecomeFileNames) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"Amp", "Amp"}, {"a/b\\c", "a_b_c"}, {"..", "_"}, {".", "_"}, {"", "_"},
               {"x\x01y\x7f", "x_y_"}, {"..a", "..a"}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakeSafeFileName(c.in), c.out) << c.in;
    EXPECT_TRUE(IsSafeFileName(MakeSafeFileName(c.in)));
  }
  // The length is passed because a plain C string would end at the zero byte and test only the
  // letter a.
  EXPECT_EQ(MakeSafeFileName(std::string("a\0b", 3)), "a_b");
  // A name of 400 characters is cut to the limit exactly, not rejected.
  EXPECT_EQ(MakeSafeFileName(std::string(400, 'x')).size(), kLongestFileName);
}

}  // namespace
}  // namespace vel::testing
