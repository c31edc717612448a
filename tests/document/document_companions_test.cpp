// A schematic's companion files opened through its windows list: what is
// created first, what is refused, and which file and kind each command asks
// the application to open.

#include <filesystem>
#include <map>
#include <memory>

#include "document/companion_opener.h"
#include "foundation/program_options_view.h"
#include "simulation/records/analysis_setup.h"
#include "foundation/paths.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// Runs the document's open commands against a test double of the application, so that a test can
// read which path and kind each command asked for. The double installs itself when the fixture is
// built, records the requests and answers with one window double per path. Real files in a
// temporary folder decide whether a command creates, refuses or opens, and refusals are read back
// from the messages and log lines that `ui` collects. Companion names derive from the document's
// path, so tests that expect a file to open start from a document that has been given one.
class CompanionWindowDouble final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override { closed = true; }
  bool closed = false;
};

// Opens a window double per path and hands the same one back while open.
class CompanionOpenerDouble final : public TCCompanionOpener {
 public:
  // Installing hands back the opener it displaces; the destructor puts that one back, so nested
  // doubles must end in reverse order of their creation.
  CompanionOpenerDouble() : previous_(InstallCompanionOpener(this)) {}
  ~CompanionOpenerDouble() override { InstallCompanionOpener(previous_); }
  // A copy would reinstall `previous_` from its own destructor while this double is still in use.
  CompanionOpenerDouble(const CompanionOpenerDouble&) = delete;
  CompanionOpenerDouble& operator=(const CompanionOpenerDouble&) = delete;

  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) override {
    opened.push_back({path, kind});
    owners.push_back(&owner);
    // Indexing adds an empty pointer for a new path, which the next line fills. Later requests for
    // that path get the same address, so tests can compare windows by pointer.
    auto& window = windows[path];
    if (!window) window = std::make_unique<CompanionWindowDouble>();
    return window.get();
  }
  bool OpenFile(const std::string& path) override {
    // This request carries no kind, so -1 fills the second half of the pair.
    opened.push_back({path, -1});
    return true;
  }
  void NewTextFile() override { ++newFiles; }

  std::vector<std::pair<std::string, int32_t>> opened;
  std::vector<TCVelmoranthDoc*> owners;
  // Owns the windows handed out. No entry is erased, so those pointers hold until the double is
  // destroyed.
  std::map<std::string, std::unique_ptr<CompanionWindowDouble>> windows;
  int newFiles = 0;

 private:
  TCCompanionOpener* previous_;
};

class DocumentCompanionsTest : public DocumentTest {
 protected:
  // Gives the document a path without calling a save; its companions are then looked for in
  // `folder` under names that begin with "amp".
  TCVelmoranthDoc* SavedDocument() {
    TCVelmoranthDoc* doc = NewDocument();
    doc->SetPathName(folder.File("amp.qvs"));
    doc->SetupWorkingFiles(folder.File("amp.qvs"));
    return doc;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages) out.push_back(m.text);
    return out;
  }

  TempFolder folder;
  // Members are destroyed before the base class, so the previous opener is back by the time the
  // base fixture's destructor runs.
  CompanionOpenerDouble opener;
};

TEST_F(DocumentCompanionsTest, NotesAndUserIncludeFileAreCreatedThenOpened) {
  TCVelmoranthDoc* doc = SavedDocument();
  TCAssociatedDocument* notes = doc->OnOpenDesignNotes();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(ReadFileBytes(folder.File("ampNotes.txt")), "");
  EXPECT_EQ(doc->OnOpenDesignNotes(), notes) << "a second use opens the same window";
  EXPECT_EQ(doc->WindowsList().FindDocument(folder.File("ampNotes.txt")), notes);

  ASSERT_NE(doc->OnOpenUserIncludeFile(), nullptr);
  const std::string include = folder.File("amp.lib");
  // The first line of a new include file holds the file's own full path, so the expected text is
  // built from it.
  EXPECT_EQ(ReadFileBytes(include), "*** " + include + ", You may add additional spice statements in this file ***");
  // The notes stand twice because the second use asks the opener again; the windows list does not
  // answer in its place.
  EXPECT_EQ(opener.opened, (std::vector<std::pair<std::string, int32_t>>{
                               {folder.File("ampNotes.txt"), TCDocumentWindowsList::kPlainText},
                               {folder.File("ampNotes.txt"), TCDocumentWindowsList::kPlainText},
                               {include, TCDocumentWindowsList::kModelLibrary}}));
  EXPECT_EQ(opener.owners.front(), doc);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentCompanionsTest, FilesTheEngineWritesMustExist) {
  TCVelmoranthDoc* doc = SavedDocument();
  EXPECT_EQ(doc->OnOpenSpiceOutput(), nullptr);
  EXPECT_EQ(doc->OnOpenEngineErrorLog(), nullptr);
  EXPECT_EQ(doc->OnOpenModelIncludeFile(), nullptr);
  EXPECT_EQ(doc->OnOpenPcbNetlist(), nullptr);
  // Each message names the file it looked for.
  const std::string stem = RemoveExtension(doc->GetPathName());
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Unable to find file " + stem + ".out",
                                                      "Unable to find file " + stem + ".log",
                                                      "Unable to find file " + stem + "Models.lib",
                                                      "Unable to find file " + stem + ".net"}));
  // The refusal comes before the opener is asked, so a missing file leaves no request behind.
  EXPECT_TRUE(opener.opened.empty());

  // The same document is used again: an earlier refusal does not stop a command once its file
  // exists.
  WriteFileBytes(folder.File("amp.out"), "output");
  WriteFileBytes(folder.File("amp.log"), "log");
  WriteFileBytes(folder.File("amp.net"), "pcb");
  EXPECT_NE(doc->OnOpenSpiceOutput(), nullptr);
  EXPECT_NE(doc->OnOpenEngineErrorLog(), nullptr);
  EXPECT_NE(doc->OnOpenPcbNetlist(), nullptr);
  EXPECT_EQ(opener.opened, (std::vector<std::pair<std::string, int32_t>>{
                               {folder.File("amp.out"), TCDocumentWindowsList::kOutput},
                               {folder.File("amp.log"), TCDocumentWindowsList::kEngineLog},
                               {folder.File("amp.net"), TCDocumentWindowsList::kPlainText}}));
}

TEST_F(DocumentCompanionsTest, ANeverSavedSchematicHasNoCompanions) {
  TCVelmoranthDoc* doc = NewDocument();
  EXPECT_EQ(doc->OnOpenDesignNotes(), nullptr);
  doc->OnOpenNetlist();
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>(2, "You must save the schematic at least once to view this file"));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(DocumentCompanionsTest, ASubSchematicInstanceOpensItsOwnNetlist) {
  TCVelmoranthDoc* doc = SavedDocument();
  // Each colon of the instance path becomes a percent sign and one more joins it to the stem, so
  // "X1:X2" on amp gives amp%X1%X2.cir.
  doc->SetHierarchicalId("X1:X2");
  const std::string instance = folder.File("amp%X1%X2.cir");
  WriteFileBytes(instance, "* instance\n");
  // Both netlists exist, so the choice rests on the instance path and the option, not on which
  // file is found.
  WriteFileBytes(folder.File("amp.cir"), "* top\n");
  doc->OnOpenNetlist();
  {
    ProgramOptionsView options;
    options.flatNetlist = false;
    ScopedProgramOptionsView flat(options);
    doc->OnOpenNetlist();
  }
  EXPECT_EQ(opener.opened, (std::vector<std::pair<std::string, int32_t>>{
                               {instance, TCDocumentWindowsList::kNetlist},
                               {folder.File("amp.cir"), TCDocumentWindowsList::kNetlist}}));
}

TEST_F(DocumentCompanionsTest, TheParameterListFileIsCreatedEmptyOnlyWhenMissing) {
  TCVelmoranthDoc* doc = SavedDocument();
  const std::string list = folder.File("amp.rrn");
  doc->OnOpenParameterListReRunFile();
  EXPECT_TRUE(std::filesystem::is_regular_file(list));
  EXPECT_EQ(ReadFileBytes(list), "");
  // The derived name is also stored in the analysis set-up, where the next call finds it.
  EXPECT_EQ(doc->GetAnalysisSetup()->Parametric.ReRunFileName, list);

  // A file that is there already is left as it is.
  WriteFileBytes(list, ".ReRun R2\r\nR2 2k\r\n.RREnd\r\n");
  doc->OnOpenParameterListReRunFile();
  EXPECT_EQ(ReadFileBytes(list), ".ReRun R2\r\nR2 2k\r\n.RREnd\r\n");

  // A named file whose folder is missing is reported by its name.
  const std::string gone = folder.File("gone/mine.rrn");
  // A name in the set-up wins over the derived one: amp.rrn still exists here, yet it is not
  // opened instead.
  doc->GetAnalysisSetup()->Parametric.ReRunFileName = gone;
  doc->OnOpenParameterListReRunFile();
  // One line in all also shows that the two earlier calls logged nothing.
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Status");
  EXPECT_EQ(ui.logLines[0].text, "Unable to find ReRun file " + gone);
  EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(DocumentCompanionsTest, NewTextFileAsksTheApplication) {
  TCVelmoranthDoc::OnNewTextFile();
  EXPECT_EQ(opener.newFiles, 1);
}

}  // namespace
}  // namespace vel::testing
