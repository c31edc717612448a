// Where library saves may write: paths read from set-up and database files
// are outside input, so a save goes only to a file of its own kind (or to
// no file yet) under its kind's extension, and a symbol file that did not
// load whole is never cut down to the symbols that were read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/file_helpers.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/schematic/component_record_samples.h"

namespace {

using vel::testing::LibraryFilesTest;
using vel::testing::ResistorRecord;

constexpr const char* kNotes = "Shopping: resistors, 2N3904, solder.\n";

using vel::testing::NamedSymbol;

// The database locations of a crafted set-up file, pointed at the user's
// own files.
struct Redirect {
  const char* kind;
  void (*point)(TCVelmoranthDataBase&, const std::string& folder, const std::string& name);
};

const Redirect kRedirects[] = {
    {"symbol database",
     [](TCVelmoranthDataBase& db, const std::string& folder, const std::string& name) {
       db.databaseLocations.symbolFolder = folder;
       db.databaseLocations.symbolFile = name;
     }},
    {"model database",
     [](TCVelmoranthDataBase& db, const std::string& folder, const std::string& name) {
       db.databaseLocations.modelLibraryFolder = folder;
       db.databaseLocations.modelLibraryFile = name;
     }},
    {"circuit database",
     [](TCVelmoranthDataBase& db, const std::string& folder, const std::string& name) {
       db.databaseLocations.string8 = folder;
       db.databaseLocations.string7 = name;
     }},
    {"built-in table",
     [](TCVelmoranthDataBase& db, const std::string& folder, const std::string& name) {
       db.libraryLocations.symbolFolder = folder;
       db.libraryLocations.symbolFile = name;
     }},
};

TEST_F(LibraryFilesTest, ACraftedSetUpFileNeverTurnsTheExitSaveOntoTheUsersFiles) {
  const std::string folder = GetSystemFolder();
  for (const Redirect& redirect : kRedirects) {
    for (const char* target : {"notes.txt", "notes.jml", "notes.qvl", "notes.jkl", "notes.qvm"}) {
      SCOPED_TRACE(std::string(redirect.kind) + " at " + target);
      const std::string path = folder + target;
      Write(path, kNotes);
      // The crafted set-up file, as the exit save of another run wrote it.
      TCVelmoranthDataBase crafted;
      PrepareAsAtStartUp(crafted);
      redirect.point(crafted, folder, target);
      crafted.SaveAll(GetLibrarySetupPath());
      ui_.logLines.clear();

      TCVelmoranthDataBase db;
      PrepareAsAtStartUp(db);
      db.LoadAll(GetLibrarySetupPath());
      ui_.logLines.clear();
      EXPECT_FALSE(db.SaveAll(GetLibrarySetupPath()));
      EXPECT_EQ(Read(path), kNotes) << "the user's file is untouched";
      const std::vector<std::string> logs = LogTexts();
      ASSERT_FALSE(logs.empty());
      EXPECT_EQ(logs[0].rfind("Warning: Refused to write " + path + ": ", 0), 0u) << logs[0];
    }
  }
}

TEST_F(LibraryFilesTest, DatabaseFilesAreWrittenWhereNoneLiesOrOverTheirOwnKind) {
  EXPECT_TRUE(db_.SaveAll(GetLibrarySetupPath())) << "nothing there yet";
  EXPECT_TRUE(db_.SaveAll(GetLibrarySetupPath())) << "each file over its own kind";
  EXPECT_TRUE(ui_.logLines.empty());
  // One kind's file never stands in for another's.
  db_.databaseLocations.modelLibraryFile = db_.databaseLocations.symbolFile;
  db_.databaseLocations.modelLibraryFolder = db_.databaseLocations.symbolFolder;
  const std::string symbolDataBase = Read(db_.SymbolDataBasePath());
  EXPECT_FALSE(db_.SaveModelDataBase());
  EXPECT_EQ(Read(db_.SymbolDataBasePath()), symbolDataBase);
}

TEST_F(LibraryFilesTest, AModelLibraryIsWrittenOnlyOverALibraryThatLoaded) {
  const std::string notes = SystemFile("notes.txt");
  Write(notes, kNotes);
  TCModelDataBaseData library;
  library.folder = GetSystemFolder();
  library.fileName = "notes.txt";
  library.models.entries.push_back(TCSpiceParameters());
  EXPECT_FALSE(library.SaveLibraryFile()) << "listed by a database, never loaded";
  EXPECT_EQ(Read(notes), kNotes);
  library.fileName = "new.txt";
  EXPECT_FALSE(library.SaveLibraryFile()) << "a new file needs a library's extension";
  EXPECT_FALSE(FileExists(SystemFile("new.txt")));
  EXPECT_EQ(LogTexts().size(), 2u);
}

// A library that loaded is written back only where it is a model library:
// by its name, or by what it held when it loaded. A text file of the
// user's named by the database loads (any readable file does) but holds
// no models: a store there is refused and the file stays as it was.
TEST_F(LibraryFilesTest, AModelLibraryIsWrittenOnlyUnderALibrarysNameOrWhereItLoadedAsOne) {
  struct Case {
    const char* fileName;
    std::string text;
    bool written;
    const char* why;
  };
  const Case cases[] = {
      {"notes.txt", kNotes, false, "prose under a name no library goes by"},
      {"acme_models.txt",
       "* ACME discretes, rev 2\r\n.MODEL Q2N3904 NPN(IS=6.7f BF=416)\r\n"
       ".SUBCKT CLAMP 1 2\r\nD1 1 2 DX\r\n.ENDS\r\n",
       true, "a vendor's models in a .txt: it loaded as a library"},
      {"empty.lib", "", true, "a .lib takes models whatever it held"},
      {"Notes.CIR", "* a deck of mine\r\n", true, "extensions in any case"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = SystemFile(c.fileName);
    Write(path, c.text);
    ui_.logLines.clear();
    TCModelDataBaseData library;
    library.folder = GetSystemFolder();
    library.fileName = c.fileName;
    ASSERT_TRUE(library.LoadLibraryFile()) << "any readable file loads";
    TCSpiceParameters model;
    model.identity.kind = TCDataBaseIdInfo::kModel;
    model.identity.keyword = "MODEL";
    model.identity.name = "QNEW_XN";
    model.identity.modelType = "NPN";
    model.items.emplace_back("BF", 100.0);
    const size_t entries = library.models.entries.size();
    EXPECT_EQ(library.InsertOrReplaceModel(model, -1), c.written);
    if (c.written) {
      EXPECT_NE(Read(path).find(".MODEL QNEW_XN NPN(BF=100)"), std::string::npos);
      EXPECT_EQ(Read(path).rfind(c.text, 0), 0u) << "the file's own text stays in front";
      EXPECT_TRUE(LogTexts().empty());
    } else {
      EXPECT_EQ(Read(path), c.text);
      EXPECT_EQ(library.models.entries.size(), entries) << "nothing stored in memory either";
      ASSERT_EQ(LogTexts().size(), 1u);
      EXPECT_NE(LogTexts()[0].find(path), std::string::npos) << LogTexts()[0];
      // The exit save of a library marked changed is refused the same way.
      library.MarkChanged();
      EXPECT_FALSE(library.SaveLibraryFile());
      EXPECT_EQ(Read(path), c.text);
    }
  }

  // A new library: written under a library's name where no file lies.
  TCModelDataBaseData fresh;
  fresh.folder = GetSystemFolder();
  fresh.fileName = "fresh.lib";
  TCSpiceParameters model;
  model.identity.kind = TCDataBaseIdInfo::kModel;
  model.identity.keyword = "MODEL";
  model.identity.name = "DNEW_XN";
  model.identity.modelType = "D";
  model.items.emplace_back("N", 2.0);
  EXPECT_TRUE(fresh.InsertOrReplaceModel(model, -1));
  EXPECT_NE(Read(SystemFile("fresh.lib")).find(".MODEL DNEW_XN D(N=2)"), std::string::npos);
}

TEST_F(LibraryFilesTest, ASymbolFileThatDidNotLoadWholeIsNeverRewritten) {
  const std::string path = SystemFile("Mine.qvm");
  {
    TCSymbolDataBaseData file;
    file.folder = GetSystemFolder();
    file.fileName = "Mine.qvm";
    file.symbols = {NamedSymbol("First"), NamedSymbol("Second")};
    ASSERT_TRUE(file.SaveSymbolFile());
  }
  const std::string whole = Read(path);
  const std::string cut = whole.substr(0, whole.size() - 40);
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {{cut, "cut short: the first symbol read, the second lost"},
                        {std::string(kNotes), "no symbol file at all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Write(path, c.bytes);
    TCVelmoranthDataBase db;
    PrepareAsAtStartUp(db);
    TCSymbolDataBaseData listed;
    listed.folder = GetSystemFolder();
    listed.fileName = "Mine.qvm";
    db.symbolDataBase.files.push_back(listed);
    EXPECT_FALSE(db.LoadSymbolFiles());
    ui_.logLines.clear();

    TCSchematicObjectData added = NamedSymbol("Third");
    added.symbol.libraryFolder = GetSystemFolder();
    added.symbol.libraryFile = "Mine.qvm";
    EXPECT_FALSE(db.symbolDataBase.StoreSymbol(added, true, -1));
    EXPECT_EQ(Read(path), c.bytes);
    const std::vector<std::string> logs = LogTexts();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(path), std::string::npos) << logs[0];

    db.symbolDataBase.files[0].MarkChanged();
    EXPECT_FALSE(db.SaveSymbolFiles());
    EXPECT_EQ(Read(path), c.bytes) << "nor at exit";
  }
}

}  // namespace

namespace {

TEST_F(LibraryFilesTest, LibraryFileNamesPassTheOneFileNameCheck) {
  // Files that exist, so only the name can refuse them.
  const std::string bad = std::string("bad") + '\x01';
  Write(SystemFile(bad + ".lib"), ".MODEL Q NPN(BF=1)\n");
  Write(SystemFile(bad + ".qvm"), "x");
  Write(SystemFile(bad + "/Amp.jcl"), "x");
  EXPECT_FALSE(db_.AddModelLibraryFile(SystemFile(bad + ".lib")));
  EXPECT_FALSE(db_.AddSymbolFile(SystemFile(bad + ".qvm")));
  EXPECT_FALSE(db_.CreateSymbolFile(SystemFile("new\n.qvm")));
  EXPECT_FALSE(db_.AddCircuitFolder(SystemFile(bad)));
  TCSpiceParameters model;
  model.identity.kind = TCDataBaseIdInfo::kModel;
  model.identity.name = "Q_XN";
  model.identity.modelType = "NPN";
  model.identity.folder = GetSystemFolder();
  model.identity.fileName = bad + ".lib";
  model.items.emplace_back("BF", 2.0);
  EXPECT_FALSE(db_.modelDataBase.StoreModel(model, -1));
  EXPECT_TRUE(db_.modelDataBase.libraries.empty());
  EXPECT_TRUE(db_.symbolDataBase.files.empty());
  EXPECT_TRUE(db_.circuitsDataBase.folders.empty());
  EXPECT_FALSE(FileExists(SystemFile("new\n.qvm")));
}

}  // namespace
