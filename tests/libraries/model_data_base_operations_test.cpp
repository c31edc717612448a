// Finding, storing, renaming and removing models and model libraries, the
// selection of the library sheets, and model libraries through our reader
// and writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/library_change_notice.h"
#include "foundation/object_file.h"
#include "foundation/paths.h"
#include "foundation/program_options_view.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/libraries/library_files_fixture.h"
#include "tests/schematic/component_record_samples.h"

namespace {

namespace fs = std::filesystem;
using vel::testing::LibraryFilesTest;
using vel::testing::ModelLibraryText;
using vel::testing::SameBytes;

// Every notice the workspace tree would get, with the answers a test asks
// for.
class RecordingTree : public LibraryChangeObserver {
 public:
  // Registering hands back the observer that was there before. The destructor puts it back, so a
  // test declares the tree at the point from which it wants notices, and anything done earlier is
  // not recorded.
  RecordingTree() { previous_ = RegisterLibraryChangeObserver(this); }
  ~RecordingTree() override { RegisterLibraryChangeObserver(previous_); }
  bool UpdateModelLibraryNode(std::string_view path, int index) override {
    notices.push_back("entry " + std::string(path) + " " + std::to_string(index));
    return true;
  }
  bool AddModelLibraryNode(int index) override {
    // The answer can be switched to false because adding a library passes the tree's answer on to
    // its caller.
    notices.push_back("library " + std::to_string(index));
    return acceptLibraries;
  }
  void RemoveModelTreeItem(int32_t item) override { notices.push_back("remove " + std::to_string(item)); }
  void RenameModelTreeItem(int32_t item, std::string_view text) override {
    notices.push_back("rename " + std::to_string(item) + " " + std::string(text));
  }
  void RefreshModelTree() override { notices.push_back("refresh"); }

  // All kinds of notice share one list, so a test can check their order as well as their text.
  std::vector<std::string> notices;
  bool acceptLibraries = true;

 private:
  LibraryChangeObserver* previous_ = nullptr;
};

// The one item matters: a model without items is not stored, and a lookup that copies the model
// shows by this item that more than the name came across.
TCSpiceParameters Model(const std::string& name, int32_t kind = TCDataBaseIdInfo::kModel) {
  TCSpiceParameters model;
  model.identity.name = name;
  model.identity.kind = kind;
  model.identity.modelType = "npn";
  model.identity.keyword = "MODEL";
  model.items.emplace_back("BF", 100.0);
  return model;
}

// A component's reference to a model: its name and library only.
TCSpiceParameters Reference(const std::string& name, const std::string& folder, const std::string& file) {
  // No items are set, so a test can tell from an empty or filled list whether a lookup completed
  // the model.
  TCSpiceParameters model;
  model.identity.name = name;
  model.identity.folder = folder;
  model.identity.fileName = file;
  model.identity.kind = TCDataBaseIdInfo::kModel;
  return model;
}

// Nothing is written to disk and the folder need not exist, which suits tests that only search.
// Tests that save use AddLibrary instead.
TCModelDataBaseData MemoryLibrary(const std::string& folder, const std::string& file,
                                  std::vector<TCSpiceParameters> models) {
  TCModelDataBaseData library;
  library.folder = folder;
  library.fileName = file;
  library.models.entries = std::move(models);
  return library;
}

std::vector<std::string> Names(const TCModelDataBaseData& library) {
  std::vector<std::string> names;
  for (const TCSpiceParameters& model : library.models.entries) names.push_back(model.identity.name);
  return names;
}

class ModelOperationsTest : public LibraryFilesTest {
 protected:
  // A library file in the System folder, listed.
  TCModelDataBaseData& AddLibrary(const std::string& name, const std::string& text) {
    // The file must be on disk first, because adding a library loads it and lists it only if that
    // works.
    Write(SystemFile(name), text);
    EXPECT_TRUE(db_.AddModelLibraryFile(SystemFile(name))) << name;
    // The reference points into the list of libraries. Adding or removing a library can make it
    // invalid, so a test with several libraries goes through db_.modelDataBase.libraries instead.
    return db_.modelDataBase.libraries.back();
  }
};

// ---- finding a component's model ---------------------------------------------

TEST(CopyModelByNameTest, AnAbsentCornerFallsBackToTheBaseModelAsNominal) {
  // Q1 is held without a corner and Q2 only as the corner _XW, so one library covers both the
  // fallback to a base name and its failure.
  TCModelDataBaseData library = MemoryLibrary("/l/", "x.lib", {Model("Q1"), Model("Q2_XW")});
  TCSpiceParameters amp = Model("AMP", TCDataBaseIdInfo::kSubcircuit);
  amp.identity.keyword = "SUBCKT";
  // A subcircuit keeps its text lines as items, the header first. A copy that is renamed must
  // change this header too.
  amp.items = {TCNameValueData(".SUBCKT AMP 1 2", 0.0), TCNameValueData("R1 1 2 1k", 0.0)};
  library.models.entries.push_back(amp);

  struct Case {
    const char* wanted;
    bool found;
    const char* name;
    int32_t grade;
    const char* why;
  };
  // Q1_XW is not held, so its last three characters are dropped and Q1 is found; the copy is then
  // called Q1_XN. Q2_XS falls back to Q2, which is not held, and the corner Q2_XW is not taken in
  // its place.
  const Case cases[] = {
      {"Q2_XW", true, "Q2_XW", 1, "the name itself"},
      {"q2_xw", true, "Q2_XW", 1, "ignoring case"},
      {"Q1_XW", true, "Q1_XN", 1, "the base name's model, as the nominal corner"},
      {"Q2_XS", false, "Q2_XS", 0, "the base name Q2 is not held"},
      {"Q9", false, "Q9", 0, "three characters or fewer leave no base name"},
      {"_XN", false, "_XN", 0, "an empty base name is no name"},
      {"Q3_XN", false, "Q3_XN", 0, "absent"},
  };
  for (const Case& c : cases) {
    TCSpiceParameters model = Reference(c.wanted, "", "x.lib");
    // Starting from 0, a grade of 1 can only have come from the lookup, and a 0 after a failed one
    // shows that the model was left alone.
    model.identity.grade = 0;
    EXPECT_EQ(library.CopyModelByName(model), c.found) << c.why;
    EXPECT_EQ(model.identity.name, c.name) << c.why;
    EXPECT_EQ(model.identity.grade, c.grade) << c.why;
    if (c.found) {
      EXPECT_EQ(model.items.size(), 1u) << "a full copy: " << c.why;
    }
  }

  TCSpiceParameters subcircuit = Reference("AMP_XU", "", "x.lib");
  ASSERT_TRUE(library.CopyModelByName(subcircuit));
  // The wanted corner _XU is not kept: the copy is the nominal one, marked as a corner model, and
  // its header line carries the new name.
  EXPECT_EQ(subcircuit.identity.name, "AMP_XN");
  EXPECT_EQ(subcircuit.identity.cornerModel, 1);
  EXPECT_EQ(subcircuit.items[0].name, ".SUBCKT AMP_XN 1 2") << "the header names the copy";
  // AMP stands at index 2, behind Q1 and Q2_XW. The renaming is done on the copy, so later lookups
  // still find the base name in the library.
  EXPECT_EQ(library.models.entries[2].identity.name, "AMP") << "the library keeps its entry";
}

TEST(FindComponentModelTest, TheFirstLibraryOfTheFileNameThatHasTheModelGivesItAndItsFolder) {
  TCModelDataBase db;
  db.libraries = {MemoryLibrary("/a/", "x.lib", {Model("Q1_XN")}),
                  MemoryLibrary("/b/", "x.lib", {Model("Q1_XN"), Model("Q2_XN")}),
                  MemoryLibrary("/c/", "y.lib", {Model("Q3_XN")})};
  // Gives this entry a value that Model never sets, so the check below can tell which library the
  // copy came from.
  db.libraries[1].models.entries[1].items[0].value = 7;

  // The file name is compared trimmed and without regard to case. x.lib in /a/ matches as well but
  // lacks Q2_XN, so the search goes on to /b/ and does not stop at the first file of that name.
  TCSpiceParameters q2 = Reference("Q2_XN", "/elsewhere/", " X.LIB ");
  ASSERT_TRUE(db.FindComponentModel(q2));
  EXPECT_EQ(q2.identity.folder, "/b/") << "the folder is not compared, then recorded";
  EXPECT_EQ(q2.items[0].value, 7);

  // Both files called x.lib hold Q1_XN. The reference says /b/, but the folder plays no part in
  // the search, so the first one wins and the folder in the model is overwritten with /a/.
  TCSpiceParameters q1 = Reference("Q1_XN", "/b/", "x.lib");
  ASSERT_TRUE(db.FindComponentModel(q1));
  EXPECT_EQ(q1.identity.folder, "/a/") << "the first library in database order";

  // The folder /c/ fits, but the library there is called y.lib, and the file name decides.
  TCSpiceParameters q3 = Reference("Q3_XN", "/c/", "x.lib");
  EXPECT_FALSE(db.FindComponentModel(q3));
  EXPECT_EQ(q3.identity.folder, "/c/");
  EXPECT_TRUE(q3.items.empty()) << "unchanged";
}

TEST(FindModelParametersTest, FolderAndFileFirstThenFileAloneWithIgnorePath) {
  TCModelDataBase db;
  db.libraries = {MemoryLibrary("/a/", "x.lib", {Model("Q1_XN")}),
                  MemoryLibrary("/b/", "y.lib", {Model("Q2_XN")}),
                  MemoryLibrary("", "", {Model("Q9_XN")})};
  // The lookup has to return the library's own entry and not a copy, hence the comparison of
  // addresses. It holds as long as the list of libraries is not changed.
  const TCSpiceParameters* q1 = &db.libraries[0].models.entries[0];
  struct Case {
    TCSpiceParameters model;
    bool ignorePath;
    const TCSpiceParameters* expected;
    const char* why;
  };
  // In the case with folder /b/ that folder does exist in the database, but it holds y.lib. With
  // Ignore path on, x.lib in /a/ is still the answer, as folders do not count at all.
  const Case cases[] = {
      {Reference("Q1_XN", "/a/", "x.lib"), false, q1, "folder and file"},
      {Reference("q1_xn", "\\A\\", "X.LIB"), false, q1, "compared as paths: case and separators"},
      {Reference("Q1_XN", " /a/ ", " x.lib "), false, q1, "trimmed"},
      {Reference("Q1_XN", "", "x.lib"), false, q1, "no folder: the file name alone"},
      {Reference("Q1_XN", "/c/", "x.lib"), false, nullptr, "another folder, Ignore path off"},
      {Reference("Q1_XN", "/c/", "x.lib"), true, q1, "another folder, Ignore path on"},
      {Reference("Q1_XN", "/b/", "x.lib"), true, q1, "Ignore path compares file names alone"},
      {Reference("Q9_XN", "", ""), true, nullptr, "a library without a name never matches"},
      {Reference("Q2_XN", "/a/", "x.lib"), true, nullptr, "the library lacks the model"},
  };
  for (const Case& c : cases) {
    ProgramOptionsView options;
    options.ignoreLibraryPath = c.ignorePath;
    // The options are in force for one case and go back to the earlier ones at the end of the
    // turn, so no case sees the setting of another.
    ScopedProgramOptionsView scoped(options);
    EXPECT_EQ(db.FindModelParameters(c.model, false), c.expected) << c.why;
    // Each name that is found is held exactly, apart from case, so the second argument must make
    // no difference to the result.
    EXPECT_EQ(db.FindModelParameters(c.model, true), c.expected) << c.why << " (no corner model built)";
  }
}

TEST_F(ModelOperationsTest, HasKnownModelNeedsAKindAndALibraryAndRefreshesTheModel) {
  AddLibrary("x.lib", ModelLibraryText({"Q1_XN"}));
  TCSpiceParameters model = Reference("Q1_XN", "", "x.lib");
  // The question has a side effect: the model passed in is filled from the library, its items and
  // its folder included.
  EXPECT_TRUE(db_.HasKnownModel(model));
  EXPECT_EQ(model.items.size(), 1u);
  EXPECT_EQ(model.identity.folder, GetSystemFolder());
  TCSpiceParameters none = Reference("Q1_XN", "", "x.lib");
  // The name and the file would match, so the kind alone makes the answer no, and the model stays
  // unfilled.
  none.identity.kind = TCDataBaseIdInfo::kNoModel;
  EXPECT_FALSE(db_.HasKnownModel(none));
  EXPECT_TRUE(none.items.empty());
  // This overload takes just the model, and the result again points at the entry inside the
  // library.
  EXPECT_EQ(db_.FindModelParameters(Reference("Q1_XN", GetSystemFolder(), "x.lib")),
            &db_.modelDataBase.libraries[0].models.entries[0]);
}

// ---- storing models -----------------------------------------------------------------

TEST_F(ModelOperationsTest, InsertOrReplaceInsertsAtThePositionOrAppendsAndSavesTheFile) {
  struct Case {
    int position;
    std::vector<std::string> names;
    const char* why;
  };
  const Case cases[] = {
      {0, {"N_XN", "A_XN", "B_XN"}, "at the front"},
      {1, {"A_XN", "N_XN", "B_XN"}, "between"},
      {-1, {"A_XN", "B_XN", "N_XN"}, "negative appends"},
      {2, {"A_XN", "B_XN", "N_XN"}, "at the count appends"},
      {99, {"A_XN", "B_XN", "N_XN"}, "past the end appends"},
  };
  for (const Case& c : cases) {
    // Each turn writes the same two models and lists the library anew, so the positions always
    // refer to A_XN and B_XN.
    TCModelDataBaseData& library = AddLibrary("p.lib", ModelLibraryText({"A_XN", "B_XN"}));
    RecordingTree tree;
    EXPECT_TRUE(library.InsertOrReplaceModel(Model("N_XN"), c.position)) << c.why;
    EXPECT_EQ(Names(library), c.names) << c.why;
    // The notice must carry the place where the model ended up, not the position asked for:
    // position 99 puts it behind two models and is reported as 2.
    const int at = static_cast<int>(std::find(c.names.begin(), c.names.end(), "N_XN") - c.names.begin());
    EXPECT_EQ(tree.notices, std::vector<std::string>{"entry " + library.Path() + " " + std::to_string(at)});
    TCSpiceParametersList onDisk;
    ASSERT_TRUE(onDisk.LoadFile(library.Path()));
    EXPECT_EQ(onDisk.entries.size(), 3u) << "saved at once: " << c.why;
    // Storing writes the file at once, so nothing is left for the exit save.
    EXPECT_FALSE(library.changed);
    // Needed before the next turn, since a library that is listed already cannot be added again.
    ASSERT_TRUE(db_.RemoveModelLibrary(0));
  }
}

TEST_F(ModelOperationsTest, AModelOfAHeldNameReplacesItInPlaceKeepingItsTreeItem) {
  TCModelDataBaseData& library = AddLibrary("p.lib", ModelLibraryText({"A_XN", "B_XN"}));
  library.models.entries[0].treeItem = 41;
  // Spelled in lower case to show that a held name is found without regard to case and then takes
  // the new spelling.
  TCSpiceParameters replacement = Model("a_xn");
  replacement.items[0].value = 300;
  replacement.treeItem = 5;
  RecordingTree tree;
  // Position 1 has no effect here: the model replaces A_XN at index 0, and the tree item 41
  // survives while the replacement's own 5 is dropped. The tree therefore still points at the
  // right entry.
  EXPECT_TRUE(library.InsertOrReplaceModel(replacement, 1));
  EXPECT_EQ(Names(library), (std::vector<std::string>{"a_xn", "B_XN"}));
  EXPECT_EQ(library.models.entries[0].items[0].value, 300);
  EXPECT_EQ(library.models.entries[0].treeItem, 41);
  EXPECT_TRUE(tree.notices.empty()) << "the tree is not touched";
  TCSpiceParametersList onDisk;
  ASSERT_TRUE(onDisk.LoadFile(library.Path()));
  EXPECT_EQ(onDisk.entries[0].items[0].value, 300);
}

TEST_F(ModelOperationsTest, AModelWithNothingButSymbolInformationIsNotStored) {
  TCModelDataBaseData& library = AddLibrary("p.lib", ModelLibraryText({"A_XN"}));
  const std::string before = Read(library.Path());
  TCSpiceParameters bare = Model("N_XN");
  // The identity stays complete, so the empty item list is the only thing that can make the store
  // refuse the model.
  bare.items.clear();
  EXPECT_FALSE(library.InsertOrReplaceModel(bare, -1));
  EXPECT_EQ(library.models.entries.size(), 1u);
  EXPECT_EQ(Read(library.Path()), before);
}

TEST_F(ModelOperationsTest, StoreModelFindsTheLibraryOfTheModelsIdentity) {
  AddLibrary("p.lib", ModelLibraryText({"A_XN"}));
  TCSpiceParameters byPath = Model("N_XN");
  byPath.identity.folder = GetSystemFolder();
  // The case differs from the listed p.lib, and the model must still go there and not to a second
  // library.
  byPath.identity.fileName = "P.LIB";
  EXPECT_TRUE(db_.modelDataBase.StoreModel(byPath, -1));
  EXPECT_EQ(Names(db_.modelDataBase.libraries[0]), (std::vector<std::string>{"A_XN", "N_XN"}));

  // The file name is listed but the folder is not, so the library can be found only while Ignore
  // path is on.
  TCSpiceParameters elsewhere = Model("M_XN");
  elsewhere.identity.folder = "/nowhere/";
  elsewhere.identity.fileName = "p.lib";
  {
    ProgramOptionsView options;
    options.ignoreLibraryPath = true;
    ScopedProgramOptionsView scoped(options);
    EXPECT_TRUE(db_.modelDataBase.StoreModel(elsewhere, 0)) << "by file name alone";
  }
  // StoreModel writes the folder back into the caller's model, so a later lookup by folder and
  // file finds it without Ignore path.
  EXPECT_EQ(elsewhere.identity.folder, GetSystemFolder()) << "the model names the library it went to";
  EXPECT_EQ(db_.modelDataBase.libraries[0].models.entries[0].identity.name, "M_XN");
}

TEST_F(ModelOperationsTest, StoreModelListsANewLibraryOnlyWhenItsFileLoads) {
  // The file exists but is not listed, so StoreModel has to load and list it before it can store
  // the model.
  Write(SystemFile("q.lib"), ModelLibraryText({"A_XN"}));
  TCSpiceParameters model = Model("N_XN");
  model.identity.folder = GetSystemFolder();
  model.identity.fileName = "q.lib";
  RecordingTree tree;
  // Asks for position 0, which is not honoured for a library that is listed by this very call: the
  // model goes behind A_XN.
  EXPECT_TRUE(db_.modelDataBase.StoreModel(model, 0));
  ASSERT_EQ(db_.modelDataBase.libraries.size(), 1u);
  EXPECT_EQ(db_.modelDataBase.libraries[0].displayName, "q");
  EXPECT_EQ(Names(db_.modelDataBase.libraries[0]), (std::vector<std::string>{"A_XN", "N_XN"}))
      << "a new library takes the model at its end";
  EXPECT_EQ(tree.notices[1], "library 0");

  TCSpiceParameters lost = Model("L_XN");
  lost.identity.folder = GetSystemFolder();
  lost.identity.fileName = "missing.lib";
  EXPECT_FALSE(db_.modelDataBase.StoreModel(lost, -1));
  EXPECT_EQ(db_.modelDataBase.libraries.size(), 1u) << "an unreadable library is not listed";
}

// ---- adding, reloading and removing libraries ------------------------------------------

TEST_F(ModelOperationsTest, AddingALibraryListsItOnlyAfterItLoaded) {
  AddLibrary("p.lib", ModelLibraryText({"A_XN"}));
  const TCModelDataBaseData& library = db_.modelDataBase.libraries[0];
  EXPECT_EQ(library.folder, GetSystemFolder());
  EXPECT_EQ(library.fileName, "p.lib");
  EXPECT_EQ(library.displayName, "p");
  // The path differs just in case, so paths that name the same file count as one library.
  EXPECT_FALSE(db_.AddModelLibraryFile(SystemFile("P.LIB"))) << "listed already";

  EXPECT_FALSE(db_.AddModelLibraryFile(SystemFile("missing.lib")));
  EXPECT_FALSE(db_.AddModelLibraryFile(GetSystemFolder())) << "a folder is no library";
  EXPECT_EQ(db_.modelDataBase.libraries.size(), 1u);
  // Reads the database file written by the successful add. The two failed adds after it have left
  // no trace there.
  TCModelDataBase onDisk;
  ASSERT_TRUE(LoadObjectFromFile(onDisk, db_.ModelDataBasePath()));
  ASSERT_EQ(onDisk.libraries.size(), 1u) << "a failed add never reaches the database file";
  EXPECT_EQ(onDisk.libraries[0].fileName, "p.lib");
}

TEST_F(ModelOperationsTest, AddingALibraryAnswersWhatTheTreeAnswers) {
  Write(SystemFile("p.lib"), ModelLibraryText({"A_XN"}));
  RecordingTree tree;
  tree.acceptLibraries = false;
  // False here does not mean that the add failed. The library is loaded and listed, and the answer
  // is only what the tree said to the new node.
  EXPECT_FALSE(db_.AddModelLibraryFile(SystemFile("p.lib")));
  EXPECT_EQ(db_.modelDataBase.libraries.size(), 1u) << "loaded and listed all the same";
  EXPECT_EQ(tree.notices.back(), "library 0");
}

TEST_F(ModelOperationsTest, ReloadingReadsTheFileAgainAndRefreshesTheTree) {
  AddLibrary("p.lib", ModelLibraryText({"A_XN"}));
  // The file changes after it was listed, so the library in memory is out of date until it is
  // reloaded.
  Write(SystemFile("p.lib"), ModelLibraryText({"B_XN", "C_XN"}));
  RecordingTree tree;
  EXPECT_TRUE(db_.ReloadModelLibrary(SystemFile("p.lib")));
  EXPECT_EQ(Names(db_.modelDataBase.libraries[0]), (std::vector<std::string>{"B_XN", "C_XN"}));
  EXPECT_EQ(tree.notices.back(), "refresh");
  // Reloading works on listed libraries and does not add one that is not listed.
  EXPECT_FALSE(db_.ReloadModelLibrary(SystemFile("other.lib")));
}

TEST_F(ModelOperationsTest, RemovingChecksIndicesTellsTheTreeAndSavesNothing) {
  TCModelDataBaseData& library = AddLibrary("p.lib", ModelLibraryText({"A_XN", "B_XN"}));
  library.models.entries[1].treeItem = 12;
  const std::string before = Read(library.Path());
  RecordingTree tree;
  // Library and model index pairs that lie just outside one library with two models: each index
  // once below zero and once equal to its count.
  for (const std::pair<int, int>& outside : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 2}}) {
    EXPECT_FALSE(db_.RemoveModel(outside.first, outside.second));
  }
  EXPECT_FALSE(db_.RemoveModelLibrary(1));
  EXPECT_FALSE(db_.RemoveModelLibrary(-1));
  EXPECT_TRUE(tree.notices.empty());

  // The entry's tree item, 12, goes into the notice, as the model itself is gone by the time the
  // tree could look it up.
  EXPECT_TRUE(db_.RemoveModel(0, 1));
  EXPECT_EQ(Names(library), std::vector<std::string>{"A_XN"});
  EXPECT_TRUE(library.changed) << "the exit save writes it";
  EXPECT_EQ(Read(library.Path()), before);
  // From here on the reference "library" must not be used, because the entry it points to has left
  // the list.
  EXPECT_TRUE(db_.RemoveModelLibrary(0));
  EXPECT_TRUE(db_.modelDataBase.libraries.empty());
  // Removing a model takes one item out of the tree, while removing a library has the whole tree
  // refreshed.
  EXPECT_EQ(tree.notices, (std::vector<std::string>{"remove 12", "refresh"}));
  TCModelDataBase onDisk;
  ASSERT_TRUE(LoadObjectFromFile(onDisk, db_.ModelDataBasePath()));
  EXPECT_EQ(onDisk.libraries.size(), 1u) << "the database file waits for the next save";
}

// ---- renaming and searching ------------------------------------------------------------

TEST_F(ModelOperationsTest, RenamingKeepsOrTakesTheCornerAndRefusesANameInUse) {
  // Two models and a subcircuit, because renaming a subcircuit must change its header line as well
  // as its name.
  TCModelDataBaseData& library = AddLibrary("p.lib", ModelLibraryText({"A_XW", "B_XN"}) +
                                                         ".SUBCKT AMP_XN 1 2\r\nR1 1 2 1k\r\n.ENDS\r\n");
  library.models.entries[0].treeItem = 3;
  RecordingTree tree;
  const std::string path = SystemFile("p.lib");
  // The new name has no corner, so the old one is kept: A_XW becomes NEW_XW. Below, NEW_XS brings
  // its own corner, which replaces _XW and sets the grade to 2.
  EXPECT_TRUE(db_.RenameModel(path, "A_XW", "NEW"));
  EXPECT_EQ(library.models.entries[0].identity.name, "NEW_XW");
  EXPECT_TRUE(db_.RenameModel(path, "new_xw", "NEW_XS"));
  EXPECT_EQ(library.models.entries[0].identity.name, "NEW_XS");
  EXPECT_EQ(library.models.entries[0].identity.grade, 2);
  // B_XN is held, and names are compared without regard to case. The check has to come before any
  // change, as a refusal must leave both the name and the grade as they were.
  EXPECT_FALSE(db_.RenameModel(path, "NEW_XS", "b_xn")) << "another model has that name";
  EXPECT_EQ(library.models.entries[0].identity.name, "NEW_XS");
  EXPECT_EQ(library.models.entries[0].identity.grade, 2) << "a refused rename keeps the corner";
  // A name of blanks counts as empty. The next two calls fail for other reasons: no such model,
  // and a library that is not listed.
  EXPECT_FALSE(db_.RenameModel(path, "NEW_XS", "  "));
  EXPECT_FALSE(db_.RenameModel(path, "MISSING_XN", "X"));
  EXPECT_FALSE(db_.RenameModel(SystemFile("q.lib"), "NEW_XS", "X"));
  // The check for a name in use must leave out the model being renamed, or this change of case
  // would clash with itself.
  EXPECT_TRUE(db_.RenameModel(path, "NEW_XS", "new_xs")) << "a model may change the case of its own name";
  EXPECT_TRUE(db_.RenameModel(path, "AMP_XN", "FILTER"));
  // Searching at position 0 only tests whether the line starts with the text. The blank at the end
  // makes sure that the name stops there, and the pins follow.
  EXPECT_EQ(library.models.entries[2].items[0].name.rfind(".SUBCKT FILTER_XN ", 0), 0u)
      << library.models.entries[2].items[0].name;
  EXPECT_EQ(tree.notices[0], "rename 3 NEW_XW");
  EXPECT_TRUE(library.changed);
}

TEST_F(ModelOperationsTest, FindModelsByNameListsMatchesWithTheirLibrary) {
  AddLibrary("first.lib", ModelLibraryText({"QA_XN", "DB_XN"}));
  AddLibrary("second.mod", ModelLibraryText({"QC_XN"}));
  db_.modelDataBase.libraries[1].models.entries[0].treeItem = 8;
  // Both lists start with old content to show that a search replaces them and does not append to
  // them.
  std::vector<std::string> names = {"stale"};
  std::vector<int32_t> items = {99};
  EXPECT_EQ(db_.FindModelsByName("", names, items), 3);
  // The library appears under its display name, without .lib or .mod. Each entry of the first list
  // belongs to the entry of the second at the same index, which is the model's tree item, or 0
  // where none was set.
  EXPECT_EQ(names, (std::vector<std::string>{"'first' QA_XN", "'first' DB_XN", "'second' QC_XN"}));
  EXPECT_EQ(items, (std::vector<int32_t>{0, 0, 8}));
  EXPECT_EQ(db_.FindModelsByName("q", names, items), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"'first' QA_XN", "'second' QC_XN"}));
  // No match empties both lists too, so results of the search before are not left standing.
  EXPECT_EQ(db_.FindModelsByName("zz", names, items), 0);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(items.empty());
}

// ---- the user model library ---------------------------------------------------------------

TEST_F(ModelOperationsTest, GeneratedModelsGoToTheUserLibraryWithTheirSymbol) {
  // The generated file lies outside the System folder, and the user library does not exist yet;
  // the first call creates and lists it.
  Write(temp_.File("Gen.lib"), ".SUBCKT GEN 1 2\r\nR1 1 2 1k\r\n.ENDS\r\n");
  EXPECT_TRUE(db_.AddModelToUserLibrary(temp_.File("Gen.lib")));
  const int index = db_.FindModelLibrary(SystemFile("UserModels.lib"));
  ASSERT_GE(index, 0);
  TCModelDataBaseData& user = db_.modelDataBase.libraries[index];
  ASSERT_EQ(Names(user), std::vector<std::string>{"GEN_XN"});
  // The symbol is named after the generated file, Gen.lib, and not after the subcircuit, which is
  // written GEN.
  EXPECT_EQ(user.models.entries[0].identity.symbolName, "Gen");
  EXPECT_EQ(user.models.entries[0].identity.symbolFile, SystemFile("UserSymbols.qvm"));
  EXPECT_NE(Read(SystemFile("UserModels.lib")).find("* _QV_Symbol [" + SystemFile("UserSymbols.qvm") + "] [Gen]"),
            std::string::npos);

  // This file has two subcircuits, and only OTHER, the first, may go to the user library.
  Write(temp_.File("Other.lib"), ".SUBCKT OTHER 1 2\r\nR1 1 2 2k\r\n.ENDS\r\n.SUBCKT SECOND 1 2\r\n.ENDS\r\n");
  EXPECT_TRUE(db_.AddModelToUserLibrary(temp_.File("Other.lib")));
  EXPECT_EQ(Names(db_.modelDataBase.libraries[index]), (std::vector<std::string>{"GEN_XN", "OTHER_XN"}))
      << "the first model of each generated file";
  TCSpiceParametersList onDisk;
  ASSERT_TRUE(onDisk.LoadFile(SystemFile("UserModels.lib")));
  EXPECT_EQ(onDisk.entries.size(), 2u);
  // Each in the generated file's own text, with its symbol annotation.
  const std::string symbols = SystemFile("UserSymbols.qvm");
  // On disk the header stays GEN, as in the generated file, though the entry in memory is called
  // GEN_XN. The symbol line goes directly under the header, and an empty line separates the two
  // subcircuits.
  EXPECT_EQ(Read(SystemFile("UserModels.lib")),
            ".SUBCKT GEN 1 2\r\n* _QV_Symbol [" + symbols + "] [Gen]\r\nR1 1 2 1k\r\n.ENDS\r\n"
            "\r\n.SUBCKT OTHER 1 2\r\n* _QV_Symbol [" + symbols + "] [Other]\r\nR1 1 2 2k\r\n.ENDS\r\n");

  // A file that loads but holds no model fails in the same way as a file that does not exist.
  Write(temp_.File("Empty.lib"), "* nothing\r\n");
  EXPECT_FALSE(db_.AddModelToUserLibrary(temp_.File("Empty.lib")));
  EXPECT_FALSE(db_.AddModelToUserLibrary(temp_.File("Missing.lib")));
}

// ---- the library sheets' selection -------------------------------------------------------

class ModelSelectionTest : public ModelOperationsTest {
 protected:
  ModelSelectionTest() {
    // The models have the indices 0 and 1 for A_XN and B_XN and 2 for the subcircuit AMP_XN. The
    // tests below count on this order.
    AddLibrary("p.lib", ModelLibraryText({"A_XN", "B_XN"}) + ".SUBCKT AMP_XN 1 2\r\n.ENDS\r\n");
    TCSymbolDataBaseData symbols;
    // Each symbol gets its own index as its model kind, so a selected symbol index can be read as
    // a kind.
    for (uint8_t kind : {0, 1, 2, 3}) {
      TCSchematicObjectData symbol = vel::testing::ResistorRecord();
      symbol.modelKind = kind;
      symbols.symbols.push_back(symbol);
    }
    db_.symbolDataBase.files.push_back(symbols);
  }
  // The names are fixed to A_XN, p.lib and /lib/ whatever the indices say. A result that follows
  // the index and one that follows the name can thus be told apart, and a test can see whether the
  // names were cleared.
  static TCComponentDataBaseData Selection(int symbol, int model) {
    TCComponentDataBaseData selection;
    selection.symbolIndex = symbol;
    selection.modelIndex = model;
    selection.modelName = "A_XN";
    selection.modelLibraryFile = "p.lib";
    selection.modelLibraryFolder = "/lib/";
    return selection;
  }
};

TEST_F(ModelSelectionTest, SelectingAModelMakesItTheCurrentOneOfItsLibrary) {
  Write(SystemFile("q.lib"), ModelLibraryText({"C_XN"}));
  ASSERT_TRUE(db_.AddModelLibraryFile(SystemFile("q.lib")));
  TCComponentDataBaseData selection;
  selection.modelLibraryFolder = GetSystemFolder();
  selection.modelLibraryFile = "P.lib";
  // Written in lower case: the model is found all the same, and the library records its own
  // spelling, B_XN.
  selection.modelName = "b_xn";
  db_.SelectModel(selection);
  EXPECT_EQ(db_.modelDataBase.selectedLibraryIndex, 0);
  EXPECT_EQ(db_.modelDataBase.libraries[0].selectedModelIndex, 1);
  EXPECT_EQ(db_.modelDataBase.libraries[0].selectedModelName, "B_XN");

  TCSchematicObjectData component;
  component.model = Reference("C_XN", GetSystemFolder(), "q.lib");
  db_.SelectComponentModel(component);
  EXPECT_EQ(db_.modelDataBase.selectedLibraryIndex, 1);
  EXPECT_EQ(db_.modelDataBase.libraries[1].selectedModelName, "C_XN");

  // The library is known but the model is not. The two steps are separate, so the library
  // selection moves back to p.lib while its earlier model stays current.
  component.model.identity.name = "MISSING_XN";
  component.model.identity.fileName = "p.lib";
  db_.SelectComponentModel(component);
  EXPECT_EQ(db_.modelDataBase.selectedLibraryIndex, 0) << "the library is selected";
  EXPECT_EQ(db_.modelDataBase.libraries[0].selectedModelName, "B_XN") << "the model stays";
}

TEST_F(ModelSelectionTest, ApplyingASelectionCopiesTheModelAndShowsItsName) {
  TCSchematicObjectData component = vel::testing::ResistorRecord();
  component.modelKind = TCSchematicObjectData::kSpiceModel;
  TCComponentDataBaseData selection = Selection(0, 1);
  // The selection has index 1 and the name A_XN, and the component gets B_XN, so the index
  // decides. File and folder are then taken from the selection, which is why /lib/ shows up
  // although the library lies in the System folder.
  EXPECT_TRUE(db_.ApplySelectedModel(selection, component));
  EXPECT_EQ(component.model.identity.name, "B_XN");
  EXPECT_EQ(component.model.items.size(), 1u);
  EXPECT_EQ(component.model.identity.fileName, "p.lib") << "named after the selection";
  EXPECT_EQ(component.model.identity.folder, "/lib/");
  // One label shows the name without its corner, the other the full name.
  EXPECT_EQ(component.LabelAt(1).text, "B");
  EXPECT_EQ(component.LabelAt(2).text, "B_XN");

  // The library has the models 0 to 2, so 3 and -1 are the nearest indices outside it.
  for (const std::pair<int, int>& outside : {std::pair{0, 3}, {0, -1}}) {
    selection.modelIndex = outside.second;
    EXPECT_FALSE(db_.ApplySelectedModel(selection, component));
  }
  selection.modelLibraryIndex = 1;
  // The model index is set back to a valid one, so the library index 1, with one library listed,
  // is what fails.
  selection.modelIndex = 0;
  EXPECT_FALSE(db_.ApplySelectedModel(selection, component));

  TCSchematicObjectData byName = vel::testing::ResistorRecord();
  byName.model = Reference("A_XN", "", "p.lib");
  TCComponentDataBaseData named = Selection(0, 0);
  // With the indices switched off, the model named in the component is looked up. The selection
  // must then give the real folder, as it takes part in finding the library.
  named.useIndices = 0;
  named.modelLibraryFolder = GetSystemFolder();
  EXPECT_TRUE(db_.ApplySelectedModel(named, byName));
  EXPECT_EQ(byName.model.items.size(), 1u) << "found by its own name";
  EXPECT_EQ(byName.LabelAt(1).text, "A");
}

TEST_F(ModelSelectionTest, SelectionKindsCompareTheSymbolWithTheModel) {
  // Symbols 0 to 3 have model kinds 0 to 3; models 0 and 1 are models
  // (kind 0), model 2 a subcircuit (kind 1).
  EXPECT_EQ(db_.GetSelectedModelKind(Selection(0, 2)), 1);
  // There are three models and four symbols, so model 3 and symbol 4 are the first that do not
  // exist. Both give -1, which is no kind.
  EXPECT_EQ(db_.GetSelectedModelKind(Selection(0, 3)), -1);
  EXPECT_EQ(db_.GetSelectedSymbolModelKind(Selection(3, 0)), 3);
  EXPECT_EQ(db_.GetSelectedSymbolModelKind(Selection(4, 0)), -1);
  EXPECT_TRUE(db_.IsSelectedModelKind(Selection(0, 2), 1));
  struct Case {
    int symbol;
    int model;
    bool strict;
    bool expected;
    const char* why;
  };
  // Without the strict flag the kinds may differ, but symbol and model must both exist: index 9
  // fails on either side.
  const Case cases[] = {
      {0, 0, true, true, "a model symbol with a model"},
      {1, 2, true, true, "a subcircuit symbol with a subcircuit"},
      {0, 2, true, false, "kinds differ"},
      {0, 2, false, true, "kinds may differ when not strict"},
      {9, 0, false, false, "no symbol"},
      {0, 9, false, false, "no model"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(db_.CheckSelectionKinds(Selection(c.symbol, c.model), c.strict), c.expected) << c.why;
  }

  for (int sourceOrSchematic : {2, 3}) {
    // Model 9 does not exist, yet the selection is accepted, since kinds 2 and 3 need no model
    // from a library. Its model names are cleared, so no stale reference is carried along.
    TCComponentDataBaseData selection = Selection(sourceOrSchematic, 9);
    EXPECT_TRUE(db_.CheckSymbolSelection(selection)) << "the symbol brings its own model";
    EXPECT_EQ(selection.modelName, "");
    EXPECT_EQ(selection.modelLibraryFile, "");
    EXPECT_EQ(selection.modelLibraryFolder, "");
  }
  // A subcircuit symbol with a plain model. The refusal leaves the names in the selection as they
  // were.
  TCComponentDataBaseData mismatch = Selection(1, 0);
  EXPECT_FALSE(db_.CheckSymbolSelection(mismatch));
  EXPECT_EQ(mismatch.modelName, "A_XN");
  TCComponentDataBaseData missing = Selection(0, 9);
  EXPECT_FALSE(db_.CheckSymbolSelection(missing));
  TCComponentDataBaseData good = Selection(0, 1);
  EXPECT_TRUE(db_.CheckSymbolSelection(good));
  EXPECT_EQ(ModelMultiplier("anything"), 1.0);
}

// ---- model libraries through our reader and writer ---------------------------------------

TEST_F(LibraryFilesTest, ModelLibrariesRoundTripAsOurWriterWroteThem) {
  // The shipped library is read straight from the source tree. The name and folder are changed
  // before saving, so the result goes to Written.lib in the test's own System folder.
  const std::string shipped = std::string(VEL_SOURCE_DIR) + "/data/Default/Velmoranth.lib";
  Write(SystemFile("Vendor.lib"), std::string(vel::testing::kVendorLibraryText));
  for (const std::string& source : {shipped, SystemFile("Vendor.lib")}) {
    TCModelDataBaseData library;
    library.folder = GetDirectory(source);
    library.fileName = GetFileName(source);
    ASSERT_TRUE(library.LoadLibraryFile()) << source;
    // Without this check an empty library would pass, as two empty lists of names are equal.
    ASSERT_FALSE(library.models.entries.empty());
    library.folder = GetSystemFolder();
    library.fileName = "Written.lib";
    ASSERT_TRUE(library.SaveLibraryFile());
    const std::string written = Read(library.Path());

    TCModelDataBaseData again;
    again.folder = library.folder;
    again.fileName = library.fileName;
    ASSERT_TRUE(again.LoadLibraryFile());
    EXPECT_EQ(Names(again), Names(library)) << source;
    ASSERT_TRUE(again.SaveLibraryFile());
    // The second writing is compared with the first and not with the source, whose layout our
    // writer need not repeat. What counts is that a file in our own form no longer changes when it
    // is read and saved again.
    EXPECT_TRUE(SameBytes(Read(again.Path()), written)) << source;
  }
}

}  // namespace
