// Opening a file by its kind: the questions asked, what each answer does
// (a library listed, the engine set, a text shown and to which schematic
// it belongs), the messages, the "Files" pane's refresh and the recent
// files, on real files in a temporary data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/velmoranth_app.h"
#include "document/companion_opener.h"
#include "document/document_windows_list.h"
#include "foundation/workspace_file_tree.h"
#include "libraries/panes/workspace_tree.h"
#include "libraries/velmoranth_data_base.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_core/app_fixture.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/permission_checks.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using Answer = MessageAnswer;

// Runs the program's open commands on real files in a temporary data folder and checks what comes
// of each. OpenDispatchTest sets up a fresh database, then puts in doubles that record the text
// windows opened and count the refreshes of the "Files" pane. Each test queues the user's answers
// first, calls OpenFile or OpenDocumentFile, and compares the result with the messages shown, the
// recorded opens and the database. The database and the engine path are global, so the fixture
// puts them back afterwards. Within the big table the cases share them too, which makes their
// order matter.
class TextDouble final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override {}
};

// The program's text windows as the dispatch sees them: a file that is
// there opens, each once.
class TextWindowsDouble final : public TCCompanionOpener {
 public:
  // Puts this double in as the program's opener and keeps the one it displaced, which the
  // destructor puts back. Doubles must therefore end in the reverse order of their making. A copy
  // would restore the same opener a second time, hence the deleted copies.
  TextWindowsDouble() : previous_(InstallCompanionOpener(this)) {}
  ~TextWindowsDouble() override { InstallCompanionOpener(previous_); }
  TextWindowsDouble(const TextWindowsDouble&) = delete;
  TextWindowsDouble& operator=(const TextWindowsDouble&) = delete;

  // Does not look at the disk, unlike OpenPlainText: a linked open gives a window even for a path
  // that does not exist.
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t, TCVelmoranthDoc&) override {
    linkedOpens.push_back(path);
    return Window(path);
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}
  // The path is recorded before the file is looked for, so plainOpens also lists attempts that
  // opened nothing.
  TCAssociatedDocument* OpenPlainText(const std::string& path) override {
    plainOpens.push_back(path);
    return fs::exists(path) ? Window(path) : nullptr;
  }
  // One window for each path string. The map owns it, so the plain pointer handed out stays good
  // until this double is destroyed, even when other paths are added later.
  TCAssociatedDocument* Window(const std::string& path) {
    auto& window = windows[path];
    if (!window) window = std::make_unique<TextDouble>();
    return window.get();
  }

  std::vector<std::string> plainOpens;
  std::vector<std::string> linkedOpens;
  std::map<std::string, std::unique_ptr<TextDouble>> windows;

 private:
  TCCompanionOpener* previous_;
};

// The "Files" pane behind the hub: counts its refreshes.
class CountingFileTree final : public WorkspaceFileTree {
 public:
  // The hub holds a plain pointer to this object, so the destructor has to detach it. It leaves no
  // tree attached, where the text opener double restores the earlier one.
  CountingFileTree() { GetWorkspaceTree().AttachFileTree(this); }
  ~CountingFileTree() override { GetWorkspaceTree().AttachFileTree(nullptr); }
  CountingFileTree(const CountingFileTree&) = delete;
  CountingFileTree& operator=(const CountingFileTree&) = delete;
  bool RefreshFileTree() override {
    ++refreshes;
    return true;
  }
  bool AddFileToSchematic(TCVelmoranthDoc*, const std::string&) override { return false; }
  bool RemoveSchematic(TCVelmoranthDoc*) override { return false; }
  int refreshes = 0;
};

class OpenDispatchTest : public AppTest {
 protected:
  // The members are built before this body runs, so dataFolders_ is already in place when
  // GetDataFolder() is called. The reset comes before the names and the library folder are
  // assigned, since it would otherwise throw them away. The engine path is saved because it is a
  // global that outlives the fixture.
  OpenDispatchTest() {
    fs::create_directories(folder.Path() / "data" / "Default");
    fs::create_directories(folder.Path() / "data" / "System");
    ResetVelmoranthDataBase();
    Db().AssignDefaultFileNames();
    Db().SetLibraryDirectory(GetDataFolder());
    savedEngine_ = GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath;
  }
  // This body runs before the members are destroyed, so the database is reset while the temporary
  // data folders are still in force.
  ~OpenDispatchTest() override {
    GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath = savedEngine_;
    ResetVelmoranthDataBase();
  }
  static TCVelmoranthDataBase& Db() { return GetVelmoranthDataBase(); }
  // Here fs::perms::none means "leave the permissions as they were created". It can't be used to
  // take all permissions away; a test that needs that calls fs::permissions itself.
  std::string Written(const std::string& name, const std::string& text, fs::perms perms = fs::perms::none) {
    const std::string path = folder.File(name);
    WriteFileWithFolders(path, text);
    if (perms != fs::perms::none) fs::permissions(path, perms);
    return path;
  }
  // The circuit file holds a single byte. That is enough for the folder to be accepted as a
  // circuit folder in the cases below.
  std::string Folder(const std::string& name, bool withCircuit) {
    const std::string path = folder.File(name);
    fs::create_directories(path);
    if (withCircuit) WriteFileBytes(path + "/amp.jcl", "x");
    return path;
  }

  // Declaration order matters: the data folders come first and so are released last, after both
  // doubles have taken themselves out.
  ScopedDataFolders dataFolders_{folder.File("data"), {}};
  TextWindowsDouble texts_;
  CountingFileTree files_;
  std::string savedEngine_;
};

// These texts are compared whole, letter for letter, with the boxes shown. A change of wording in
// the program has to be repeated here.
constexpr const char* kFolderQuestion = "Do you wish to add this folder to the circuit folders?";
constexpr const char* kEngineQuestion = "Do you wish to use this program as the spice engine?";
constexpr const char* kSymbolQuestion = "Do you wish to add this file to the component symbol libary?";
constexpr const char* kModelQuestion = "Do you wish to add this file to the model libary?";
constexpr const char* kOwnProgram = "This file appears to be the this program GUI, not a Spice Engine.";
// In octal 0700 + 0040 + 0004 = 0744: the owner may run the file, everyone else may only read it.
constexpr fs::perms kRunnable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;

// The cases are not independent. The database, the engine path and the root schematic carry over
// from one to the next, so moving or removing a case can change what a later one finds.
TEST_F(OpenDispatchTest, EachKindAsksItsQuestionAndDoesWhatTheAnswerSays) {
  TCVelmoranthDoc* root = app.NewSchematic();
  ASSERT_NE(root, nullptr);
  const std::string models = ".MODEL QA NPN(BF=100)\r\n";
  const std::string listedLibrary = Written("listed.lib", models);
  // Listed ahead of the table, so that its case shows a known library opening with no question
  // asked.
  ASSERT_TRUE(Db().AddModelLibraryFile(listedLibrary));
  const std::string listedFolder = Folder("listed", true);
  ASSERT_TRUE(Db().AddCircuitFolder(listedFolder));
  // The name has no extension, so only the execute permission can mark it as a possible engine.
  // The netlist below has the same permission, but its .cir ending decides and no question is
  // asked.
  const std::string engine = Written("myengine", "#!/bin/sh\n", kRunnable);
  const std::string ownProgram = Written("bin/Velmoranth", "#!/bin/sh\n", kRunnable);

  struct Case {
    const char* why;
    std::string path;
    std::vector<Answer> answers;
    // The expected result of OpenFile: true when something was listed, set or opened, or the
    // folder was listed already; false when nothing came of the request. A No can thus still give
    // true, when the file opens as text instead.
    bool taken;
    std::vector<std::string> messages;  // every box shown, in order
    int fileTreeRefreshes;              // of the "Files" pane, through the hub
    std::vector<std::string> plainTexts;
    // Looks at lasting effects once the file has been dealt with. It is left empty where the other
    // columns say everything.
    std::function<void()> check;
  };
  // The ".v2" could be taken for a file extension, which is what this folder is here to rule out.
  const std::string dotted = Folder("circuits.v2", true);
  const std::string empty = Folder("empty", false);
  const std::string yesLibrary = Written("yes.lib", models);
  // The upper-case ending shows that letter case does not matter in telling the kind: the model
  // question is asked all the same.
  const std::string noLibrary = Written("no.MOD", models);
  const std::string badSymbols = Written("bad.qvm", "not a symbol file");
  const std::string output = Written("run.out", "output");
  const std::string notes = Written("notes.txt", "notes");
  // Drives that show every file with the execute permission set.
  const std::string runnableNetlist = Written("divider.cir", "* divider\n", kRunnable);
  const Case cases[] = {
      {"a listed folder asks nothing", listedFolder, {}, true, {}, 0, {}, {}},
      {"a folder named with a full stop is still a folder; Yes lists it and refreshes the trees", dotted,
       {Answer::Yes}, true, {kFolderQuestion}, 1, {},
       [&] { EXPECT_GE(Db().FindCircuitLibrary(dotted), 0); }},
      {"No lists nothing", Folder("other", true), {Answer::No}, false, {kFolderQuestion}, 0, {},
       [&] { EXPECT_LT(Db().FindCircuitLibrary(folder.File("other")), 0); }},
      {"a folder without circuits is not listed, and the user is told why", empty, {Answer::Yes}, false,
       {kFolderQuestion, empty + " was not added to the circuit folders: it holds no circuit files (*.jcl) that "
                                 "could be read"},
       0, {}, [&] { EXPECT_LT(Db().FindCircuitLibrary(empty), 0); }},
      {"a listed model library opens as the first schematic's text without a question", listedLibrary, {}, true,
       {}, 0, {listedLibrary},
       [&] { EXPECT_NE(root->WindowsList().FindEntry(listedLibrary), nullptr); }},
      {"Yes lists a model library and opens nothing", yesLibrary, {Answer::Yes}, true, {kModelQuestion}, 0, {},
       [&] { EXPECT_GE(Db().FindModelLibrary(yesLibrary), 0); }},
      {"No opens it as the first schematic's text, unlisted", noLibrary, {Answer::No}, true, {kModelQuestion}, 0,
       {noLibrary}, [&] {
         // Declining keeps the library out of the database, yet the text still belongs to the
         // schematic, so its windows list must have the entry.
         EXPECT_LT(Db().FindModelLibrary(noLibrary), 0);
         EXPECT_NE(root->WindowsList().FindEntry(noLibrary), nullptr);
       }},
      {"a symbol file that does not load is not listed, and the user is told why", badSymbols, {Answer::Yes},
       false, {kSymbolQuestion, badSymbols + " was not added to the component symbol library: it could not be "
                                             "read as a symbol file"},
       0, {}, [&] { EXPECT_LT(Db().FindSymbolLibrary(badSymbols), 0); }},
      {"No to a symbol file lists nothing", badSymbols, {Answer::No}, false, {kSymbolQuestion}, 0, {}, {}},
      {"Yes makes a runnable file the engine", engine, {Answer::Yes}, true, {kEngineQuestion}, 0, {},
       [&] { EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath, engine); }},
      {"the program itself, in any letter case, is never the engine", ownProgram, {Answer::Yes}, false,
       {kEngineQuestion, kOwnProgram}, 0, {},
       [&] { EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.Engine.EnginePath, engine); }},
      {"No to a runnable file without a kind opens it as text", engine, {Answer::No}, true, {kEngineQuestion}, 0,
       {engine}, {}},
      {"engine output opens as text", output, {}, true, {}, 0, {output}, {}},
      {"so does any other file", notes, {}, true, {}, 0, {notes}, {}},
      {"a netlist with the execute permission is no engine: it opens as text", runnableNetlist, {}, true, {}, 0,
       {runnableNetlist}, {}},
      {"a folder named with its closing separator is the folder itself", listedFolder + "/", {}, true, {}, 0, {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Only the records are emptied between cases, so each comparison sees one case's boxes, opens
    // and refreshes. The windows and the database stay.
    ui.messages.clear();
    texts_.plainOpens.clear();
    files_.refreshes = 0;
    // Answers are queued before the call because OpenFile asks while it runs. A case that ends in
    // an explanation shows two boxes but queues only the answer to the first.
    for (Answer answer : c.answers) ui.QueueAnswer(answer);
    EXPECT_EQ(app.OpenFile(c.path), c.taken);
    EXPECT_EQ(MessageTexts(), c.messages);
    EXPECT_EQ(files_.refreshes, c.fileTreeRefreshes);
    EXPECT_EQ(texts_.plainOpens, c.plainTexts);
    if (c.check) c.check();
    // Only schematics are remembered as recent files.
    EXPECT_TRUE(app.RecentFiles().Paths().empty());
  }
}

TEST_F(OpenDispatchTest, AModelLibraryThatCannotBeReadIsNotListedAndTheUserIsToldWhy) {
  const std::string locked = Written("locked.sub", ".SUBCKT A 1 2\r\n.ENDS\r\n");
  // Done after writing, and directly, because Written() takes none to mean no change.
  fs::permissions(locked, fs::perms::none);
  PermissionsBindThisThread bind;
  // Some users, root for one, can read a file whatever its permission bits say. The library would
  // then load and the refusal could not be shown, so the test is skipped.
  if (!bind.Bound()) GTEST_SKIP() << "the permissions do not bind this user";
  ui.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(app.OpenFile(locked));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                kModelQuestion,
                                locked + " was not added to the model library: it could not be read as a model "
                                         "library"}));
  // A negative index is how the lookup says the file is not listed.
  EXPECT_LT(Db().FindModelLibrary(locked), 0);
}

TEST_F(OpenDispatchTest, ASchematicOpensOnceListsInTheFilesPaneAndEntersTheRecentFiles) {
  const std::string path = SavedSchematic("divider.qvs");
  TCVelmoranthDoc* doc = app.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(files_.refreshes, 1);
  // The flag serves as a marker: a document read afresh from disk would come back unmodified, so
  // finding it still set proves the open one was reused.
  doc->SetModifiedFlag(true);
  // Opened again it comes forward with its edits; nothing is read again.
  EXPECT_EQ(app.OpenDocumentFile(path), doc);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_EQ(app.RecentFiles().Paths(), std::vector<std::string>{path});
  // A workspace file stands for the schematic beside it.
  WriteFileBytes(folder.File("divider.jpw"), "workspace");
  // The request names the .jpw file, but the same document comes back and the recent files still
  // hold the .qvs path alone.
  EXPECT_EQ(app.OpenDocumentFile(folder.File("divider.jpw")), doc);
  EXPECT_EQ(app.RecentFiles().Paths(), std::vector<std::string>{path});
}

}  // namespace
}  // namespace vel::testing
