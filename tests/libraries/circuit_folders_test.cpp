// Circuit folders: the folder scan, circuit properties read from and
// written to each file's page through the circuit file link, and adding
// folders.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/file_helpers.h"
#include "foundation/library_change_notice.h"
#include "foundation/paths.h"
#include "libraries/circuit_properties_dialog_link.h"
#include "libraries/circuit_file_link.h"
#include "libraries/velmoranth_data_base.h"
#include "tests/libraries/library_files_fixture.h"

namespace {

using vel::testing::LibraryFilesTest;

// Circuit files by file name, each its page title and info.
class FakeCircuitFiles : public CircuitFileLink {
 public:
  struct Page {
    std::string title;
    std::string info;
  };
  // Takes over the circuit file link for as long as the object lives and gives it back at the end.
  // A test must create it before adding a folder, because adding reads the properties through the
  // link.
  FakeCircuitFiles() { previous_ = RegisterCircuitFileLink(this); }
  ~FakeCircuitFiles() override { RegisterCircuitFileLink(previous_); }

  bool ReadProperties(const std::string& path, std::string& title, std::string& info) override {
    // Noted before the checks, so failed reads are listed too, unlike `saves`, which lists only
    // writes that went through.
    loads.push_back(path);
    // The map compares case. The key is "A.jcl" although the file on disk is A.JCL, because the
    // path is put together from the circuit's name and a lower-case extension.
    const auto found = files.find(GetFileName(path));
    if (GetFileName(path) == damaged || found == files.end()) return false;
    title = found->second.title;
    info = found->second.info;
    return true;
  }
  bool WriteProperties(const std::string& path, std::string_view title, std::string_view info) override {
    const auto found = files.find(GetFileName(path));
    // A file without a page is refused as a damaged one is, so writing never creates a page that
    // the test did not set up.
    if (GetFileName(path) == damaged || found == files.end()) return false;
    saves.push_back(path);
    found->second = {std::string(title), std::string(info)};
    return true;
  }

  std::map<std::string, Page> files;
  std::string damaged;  // the file name that does not read whole
  std::vector<std::string> loads;
  std::vector<std::string> saves;

 private:
  CircuitFileLink* previous_ = nullptr;
};

// Sets up one folder with three circuit files, one text file and a folder whose name ends like a
// circuit file. A scan must list the three and nothing else.
class CircuitFoldersTest : public LibraryFilesTest {
 protected:
  CircuitFoldersTest() {
    // The contents are no real circuit. The scan goes by name, and properties come from the
    // registered link.
    for (const char* name : {"b.jcl", "A.JCL", "c.txt", "Amp.jcl"}) Write(SystemFile("Circuits/") + name, "x");
    std::filesystem::create_directories(SystemFile("Circuits/folder.jcl"));
  }
  static std::vector<std::string> Names(const TCCircuitsDataBaseData& folder) {
    std::vector<std::string> names;
    for (const TCCircuitsNameData& circuit : folder.circuits) names.push_back(circuit.name);
    return names;
  }
  // Starts at row 1 and so leaves out the ID. The four texts are type, name, file path and
  // description, in that order.
  static std::vector<std::string> Rows(const TCCircuitsNameData& circuit) {
    std::vector<std::string> rows;
    for (int row = 1; row < TCCircuitsNameData::kRowCount; ++row) rows.push_back(circuit.RowText(row));
    return rows;
  }
};

TEST_F(CircuitFoldersTest, ScanListsCircuitFilesByNameIgnoringCase) {
  TCCircuitsDataBaseData folder;
  ASSERT_TRUE(folder.ScanFolder(SystemFile("Circuits/")));
  // The extension is matched in either case and cut off, so A.JCL is listed as "A".
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"A", "Amp", "b"}))
      << "other extensions and folders are no circuits";

  std::filesystem::create_directories(SystemFile("Empty"));
  EXPECT_FALSE(folder.ScanFolder(SystemFile("Empty/")));
  EXPECT_FALSE(folder.ScanFolder(SystemFile("Missing/")));
  EXPECT_TRUE(Names(folder).empty()) << "a folder without circuit files lists none";
  // The list is filled again first. Otherwise it would still be empty from the scans before, and
  // the check after the missing folder would show nothing.
  ASSERT_TRUE(folder.ScanFolder(SystemFile("Circuits/")));
  EXPECT_FALSE(folder.ScanFolder(SystemFile("Missing/")));
  EXPECT_TRUE(Names(folder).empty()) << "nor does a folder that is gone";
}

TEST_F(CircuitFoldersTest, PropertiesComeFromEachFilesPage) {
  FakeCircuitFiles clipboard;
  // The line feed in the title parts the type from the circuit name, and the info text becomes the
  // description.
  clipboard.files["A.jcl"] = {"Filter\nLow pass", "Second order"};
  clipboard.files["b.jcl"] = {"Amplifier", ""};
  clipboard.files["Amp.jcl"] = {"Oscillator\n", "Wien"};
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits/")));
  const TCCircuitsDataBaseData& folder = db_.circuitsDataBase.folders[0];
  // The path is kept in two parts, the parent folder and the last name as title, and the trailing
  // slash given above adds no empty part.
  EXPECT_EQ(folder.folder, GetSystemFolder());
  EXPECT_EQ(folder.title, "Circuits");
  const std::string base = SystemFile("Circuits/");
  // The circuits stand in the order A, Amp, b, so index 1 is the oscillator although it was set up
  // last.
  EXPECT_EQ(Rows(folder.circuits[0]),
            (std::vector<std::string>{"Filter", "Low pass", base + "A.jcl", "Second order"}));
  EXPECT_EQ(Rows(folder.circuits[1]), (std::vector<std::string>{"Oscillator", "Amp", base + "Amp.jcl", "Wien"}))
      << "an empty name after the line feed leaves the file's name";
  EXPECT_EQ(Rows(folder.circuits[2]),
            (std::vector<std::string>{"Amplifier", "b", base + "b.jcl", "(NULL)"}))
      << "a title without a line feed is the type";
}

TEST_F(CircuitFoldersTest, WithoutTheClipboardOnlyNamesAndPathsAreKnown) {
  // No link is registered in this test. The file path is known from the scan alone, and the other
  // rows keep their initial texts.
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  const TCCircuitsNameData& circuit = db_.circuitsDataBase.folders[0].circuits[0];
  EXPECT_EQ(Rows(circuit), (std::vector<std::string>{"(Unspecified type)", "A", SystemFile("Circuits/A.jcl"),
                                                     "(NULL)"}));
  EXPECT_FALSE(db_.circuitsDataBase.folders[0].WriteCircuitProperties(0));
  // Saving succeeds without a link, as no circuit here is marked as changed.
  EXPECT_TRUE(db_.SaveCircuitFiles());
}

TEST_F(CircuitFoldersTest, WritingPropertiesPutsThemIntoTheFilesPage) {
  FakeCircuitFiles clipboard;
  clipboard.files["A.jcl"] = {"Old\nOld", "old"};
  // b.jcl gets no page on purpose, so the save further down meets one file that cannot be read.
  clipboard.files["Amp.jcl"] = {"", ""};
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  TCCircuitsDataBaseData& folder = db_.circuitsDataBase.folders[0];
  folder.circuits[0].SetRowText(TCCircuitsNameData::kCircuitTypeRow, "Filter");
  folder.circuits[0].SetRowText(TCCircuitsNameData::kCircuitNameRow, "Notch");
  folder.circuits[0].SetRowText(TCCircuitsNameData::kDescriptionRow, "50 Hz");
  EXPECT_TRUE(folder.WriteCircuitProperties(0));
  // Writing joins the type and name rows with a line feed, the reverse of what reading does.
  EXPECT_EQ(clipboard.files["A.jcl"].title, "Filter\nNotch");
  EXPECT_EQ(clipboard.files["A.jcl"].info, "50 Hz");
  // Three circuits are listed, so 3 is the first index past the end.
  EXPECT_FALSE(folder.WriteCircuitProperties(3));
  EXPECT_FALSE(folder.WriteCircuitProperties(-1));

  // Forgets the write just made, so that the list shows only what the exit save does.
  clipboard.saves.clear();
  EXPECT_TRUE(db_.SaveCircuitFiles());
  EXPECT_TRUE(clipboard.saves.empty()) << "the exit save rewrites no circuit nobody changed";

  // An edit whose write failed is written at exit; one that is written is
  // not written again.
  folder.circuits[1].SetRowText(TCCircuitsNameData::kDescriptionRow, "Wien");
  folder.circuits[1].changed = true;
  folder.circuits[2].changed = true;  // b.jcl does not read: skipped
  // Reports success even though one changed circuit could not be written. That circuit keeps its
  // mark, so the edit is still known as unsaved, while the written one loses it.
  EXPECT_TRUE(db_.SaveCircuitFiles());
  EXPECT_EQ(clipboard.saves, (std::vector<std::string>{SystemFile("Circuits/Amp.jcl")}));
  EXPECT_FALSE(folder.circuits[1].changed);
  EXPECT_TRUE(folder.circuits[2].changed);
}

// A circuit's name comes from the circuit database file, which anyone may
// have written: a name that is no plain file name is refused, and said so.
TEST_F(CircuitFoldersTest, AnUnsafeCircuitNameIsRefusedWithALogLine) {
  FakeCircuitFiles clipboard;
  clipboard.files["A.jcl"] = {"Filter\nNotch", ""};
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  TCCircuitsDataBaseData& folder = db_.circuitsDataBase.folders[0];
  // Joined to the folder, this name would lead two levels up and out of Circuits. The mark on the
  // next line makes it look like an edit waiting to be written.
  folder.circuits[0].name = "../../notes";
  folder.circuits[0].changed = true;
  // Adding the folder has already logged the two files without a page, so the log is emptied to
  // leave only the refusal to be counted.
  ui_.logLines.clear();
  EXPECT_FALSE(folder.WriteCircuitProperties(0));
  EXPECT_TRUE(clipboard.saves.empty());
  ASSERT_EQ(LogTexts().size(), 1u);
  // rfind with start position 0 can match only at the beginning, so this checks how the line
  // starts.
  EXPECT_EQ(LogTexts()[0].rfind("Warning: Refused to write ", 0), 0u) << LogTexts()[0];
  EXPECT_NE(LogTexts()[0].find("../../notes.jcl"), std::string::npos) << LogTexts()[0];
}

TEST_F(CircuitFoldersTest, ADamagedCircuitFileIsReadAsNoneAndNeverWrittenBack) {
  FakeCircuitFiles clipboard;
  clipboard.files["A.jcl"] = {"Filter\nNotch", ""};
  // Has priority over the page set up for the same file: the fake then fails both reading and
  // writing it.
  clipboard.damaged = "A.jcl";
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  TCCircuitsDataBaseData& folder = db_.circuitsDataBase.folders[0];
  EXPECT_EQ(folder.circuits[0].RowText(TCCircuitsNameData::kCircuitTypeRow), "(Unspecified type)");
  const std::string path = SystemFile("Circuits/A.jcl");
  // Amp and b have no page and fail the same way, so there are three warnings, in the order of the
  // circuit list.
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Warning: Unable to read circuit file " + path,
                                                  "Warning: Unable to read circuit file " +
                                                      SystemFile("Circuits/Amp.jcl"),
                                                  "Warning: Unable to read circuit file " +
                                                      SystemFile("Circuits/b.jcl")}))
      << "no circuit file is skipped silently";
  EXPECT_FALSE(folder.WriteCircuitProperties(0));
  EXPECT_TRUE(clipboard.saves.empty());
}

TEST_F(CircuitFoldersTest, AFolderIsListedOnceAndOnlyWhenItHoldsCircuits) {
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  // The same folder in another case and with a trailing slash. Neither may get it listed a second
  // time.
  EXPECT_FALSE(db_.AddCircuitFolder(SystemFile("CIRCUITS/"))) << "listed already";
  EXPECT_EQ(db_.FindCircuitLibrary(SystemFile("circuits")), 0);
  std::filesystem::create_directories(SystemFile("Empty"));
  EXPECT_FALSE(db_.AddCircuitFolder(SystemFile("Empty")));
  EXPECT_FALSE(db_.AddCircuitFolder(""));
  EXPECT_EQ(db_.circuitsDataBase.folders.size(), 1u);

  // The text file and the folder named like a circuit stay behind, so Circuits still exists but
  // holds no circuit.
  for (const char* name : {"b.jcl", "A.JCL", "Amp.jcl"}) std::filesystem::remove(SystemFile("Circuits/") + name);
  // The scan fails, yet the folder stays listed with no circuits. Only a folder that is gone
  // altogether, as below, is reported in the log.
  EXPECT_FALSE(db_.ScanCircuitFolders());
  EXPECT_TRUE(db_.circuitsDataBase.folders[0].circuits.empty()) << "the deleted circuits are not listed";
  std::filesystem::remove_all(SystemFile("Circuits"));
  ui_.logLines.clear();
  EXPECT_FALSE(db_.ScanCircuitFolders());
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"Warning: Unable to open file " + SystemFile("Circuits")});
}

TEST_F(CircuitFoldersTest, CircuitInfoIsFoundByFolderAndNameAndWrittenBackWhenEdited) {
  FakeCircuitFiles clipboard;
  clipboard.files["A.jcl"] = {"Filter\nLow pass", "Second order"};
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  const std::string folderPath = SystemFile("circuits");
  // Whole names are compared: "AMP" finds Amp at index 1, and "Amplifier" does not match it by its
  // beginning.
  EXPECT_EQ(db_.circuitsDataBase.folders[0].FindCircuit("AMP"), 1);
  EXPECT_EQ(db_.circuitsDataBase.folders[0].FindCircuit("Amplifier"), -1);

  struct Case {
    std::string folder, name;
    bool found;
    const char* why;
  };
  const Case cases[] = {{folderPath, "a", true, "folder and name ignore case"},
                        {SystemFile("Other"), "A", false, "no such folder"},
                        {folderPath, "Missing", false, "no such circuit"}};
  for (const Case& c : cases) {
    TCCircuitsNameData out;
    // A mark that shows whether a failed query leaves the caller's record alone.
    out.name = "untouched";
    EXPECT_EQ(db_.GetCircuitInfo(c.folder, c.name, out), c.found) << c.why;
    EXPECT_EQ(out.name, c.found ? "A" : "untouched") << c.why;
    EXPECT_FALSE(db_.SetCircuitInfo(c.folder, "Missing", out)) << c.why;
  }

  // The dialog edits a copy; the circuit keeps its own name, which says
  // which file it is.
  db_.circuitsDataBase.folders[0].circuits[0].treeItem = 9;
  // The dialog is registered for the whole program, so the earlier one is kept and put back at the
  // end of the test.
  CircuitPropertiesDialog previous = RegisterCircuitPropertiesDialog([](TCCircuitsNameData& record) {
    record.name = "Renamed";
    record.SetRowText(TCCircuitsNameData::kDescriptionRow, "Fourth order");
    return true;
  });
  EXPECT_TRUE(db_.EditCircuitProperties(folderPath, "A"));
  const TCCircuitsNameData& circuit = db_.circuitsDataBase.folders[0].circuits[0];
  EXPECT_EQ(circuit.name, "A");
  // The tree item belongs to the listed circuit and has to outlive the edit, or the tree would
  // lose its link to the row.
  EXPECT_EQ(circuit.treeItem, 9);
  EXPECT_EQ(circuit.RowText(TCCircuitsNameData::kDescriptionRow), "Fourth order");
  // Type and name were not edited, so the title is put together again exactly as it was read.
  EXPECT_EQ(clipboard.files["A.jcl"].title, "Filter\nLow pass");
  EXPECT_EQ(clipboard.files["A.jcl"].info, "Fourth order");

  RegisterCircuitPropertiesDialog([](TCCircuitsNameData& record) {
    record.SetRowText(TCCircuitsNameData::kDescriptionRow, "cancelled");
    return false;
  });
  EXPECT_FALSE(db_.EditCircuitProperties(folderPath, "A"));
  EXPECT_EQ(clipboard.files["A.jcl"].info, "Fourth order") << "a cancelled dialog changes nothing";
  // Cancelling gives false without a message. A circuit that cannot be found gives false as well,
  // but tells the user, which the next lines check.
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(db_.EditCircuitProperties(folderPath, "Missing"));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Unable to locate properties for this circuit");
  RegisterCircuitPropertiesDialog(std::move(previous));
}

TEST_F(CircuitFoldersTest, RemovingAFolderRefreshesTheTreeAndSavesNothing) {
  // Counts the refreshes asked for.
  struct Tree : LibraryChangeObserver {
    bool UpdateModelLibraryNode(std::string_view, int) override { return true; }
    void RefreshCircuitsTree() override { ++refreshes; }
    int refreshes = 0;
  } tree;
  // Registered before the folder is added, so the count of one at the end covers the adding and
  // the two refused removals as well. Only the removal that worked refreshes the tree.
  LibraryChangeObserver* previous = RegisterLibraryChangeObserver(&tree);
  ASSERT_TRUE(db_.AddCircuitFolder(SystemFile("Circuits")));
  EXPECT_FALSE(db_.RemoveCircuitFolder(1));
  EXPECT_FALSE(db_.RemoveCircuitFolder(-1));
  EXPECT_TRUE(db_.RemoveCircuitFolder(0));
  EXPECT_TRUE(db_.circuitsDataBase.folders.empty());
  EXPECT_EQ(tree.refreshes, 1);
  // Removing changes the list in memory. The circuit database file is not written by it.
  EXPECT_FALSE(FileExists(db_.CircuitDataBasePath()));
  RegisterLibraryChangeObserver(previous);
}

}  // namespace
