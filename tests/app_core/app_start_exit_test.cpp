// What opens at start, the clipboard file at start, and the schematics'
// part of the exit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libraries/schematic_clipboard_link.h"
#include "schematic/schematic_clipboard.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_core/app_fixture.h"
#include "waveforms/document/headless_waveform_view.h"
#include "waveforms/document/output_waveform_doc.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using Answer = MessageAnswer;

// Checks how the application chooses and opens a schematic at start, how it loads the clipboard
// file, and which questions it asks as modified schematics close on exit. The general program
// options are process-wide, so SetUp copies them and TearDown writes the copy back, which lets a
// test overwrite them freely. Scripted answers and file choices are queued before the call that
// uses them up. ModifiedSchematics supplies open documents for the exit tests, and the host's list
// of living documents then shows which ones were closed.
class AppStartExitTest : public AppTest {
 protected:
  void SetUp() override { saved_ = Options(); }
  void TearDown() override { Options() = saved_; }
  static TCProgramOptionsGeneral& Options() { return GetVelmoranthGlobalData().ProgramOptions.General; }
  // Modified schematics at the given names (empty: untitled).
  std::vector<TCVelmoranthDoc*> ModifiedSchematics(const std::vector<std::string>& names) {
    std::vector<TCVelmoranthDoc*> docs;
    for (const std::string& name : names) {
      // SavedSchematic writes through a document of its own, made past the host, and closes it;
      // the host therefore lists just the one opened here.
      TCVelmoranthDoc* doc = name.empty() ? app.NewSchematic() : app.OpenDocumentFile(SavedSchematic(name));
      EXPECT_NE(doc, nullptr);
      // A new resistor makes the document differ from its file, so that a later save is visible in
      // the bytes.
      doc->GetManagers().front()->InsertNewObject(300, 300, kResistorEntry, 0, nullptr);
      doc->SetModifiedFlag(true);
      docs.push_back(doc);
    }
    return docs;
  }

 private:
  TCProgramOptionsGeneral saved_;
};

TEST_F(AppStartExitTest, TheStartupSchematic) {
  const std::string last = SavedSchematic("last.qvs");
  const std::string given = SavedSchematic("given.qvs");
  struct Case {
    const char* name;
    std::string commandLine;
    int32_t loadLast;
    std::string remembered;
    std::string expected;
  };
  // The first row offers both a command line and a remembered path with the option on, so it
  // proves which one wins; the gone.qvs row names a path that was never written.
  const Case cases[] = {
      {"the command line wins", given, 1, last, given},
      {"the last schematic when the option is set", "", 1, last, last},
      {"nothing when the option is off", "", 0, last, ""},
      {"nothing when the last one has gone", "", 1, folder.File("gone.qvs"), ""},
      {"nothing when none is remembered", "", 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options().LoadLastWorkspace = c.loadLast;
    Options().SpareText = c.remembered;
    EXPECT_EQ(TCVelmoranthApp::StartupSchematic(c.commandLine), c.expected);
  }
}

TEST_F(AppStartExitTest, AStartupFileThatFailsToOpenGivesANewSchematic) {
  // damaged.qvs exists but holds plain text, while missing.qvs is never written, so reading the
  // file and finding it fail separately.
  WriteFileBytes(folder.File("damaged.qvs"), "no schematic in here");
  const std::string good = SavedSchematic("good.qvs");
  struct Case {
    std::string path;
    bool opensTheFile;
    bool reported;
    bool boxFails;  // the open's own report box throws
  };
  const Case cases[] = {
      {"", false, false, false},
      {good, true, false, false},
      {folder.File("damaged.qvs"), false, true, false},
      {folder.File("missing.qvs"), false, true, false},
      {folder.File("damaged.qvs"), false, true, true},
      {folder.File("missing.qvs"), false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.boxFails ? ", its report box failing" : ""));
    // The scripted UI lives for the whole test, so its records are emptied to make the counts
    // below belong to one case.
    ui.logLines.clear();
    ui.messages.clear();
    // Armed before the open. The box that throws is still recorded, which is why one message is
    // expected in the failing rows too.
    if (c.boxFails) ui.FailNextMessage();
    TCVelmoranthDoc* doc = app.OpenStartupSchematic(c.path);
    EXPECT_EQ(ui.messages.size(), c.reported ? 1u : 0u) << "the open's own report";
    ASSERT_NE(doc, nullptr) << "the user is never left without a schematic";
    EXPECT_EQ(doc->GetPathName(), c.opensTheFile ? c.path : "");
    bool reported = false;
    for (const auto& line : ui.logLines) {
      reported |= line.title == "Error" &&
                  line.text == c.path + " could not be opened at start; a new schematic was started instead";
    }
    EXPECT_EQ(reported, c.reported);
    bool faultLogged = false;
    for (const auto& line : ui.logLines) {
      faultLogged |= line.title == "System error" && line.text == "the message box failed";
    }
    EXPECT_EQ(faultLogged, c.boxFails);
    doc->OnCloseDocument();
  }
}

// A layout named at start is shown alone: no new schematic, no report.
TEST_F(AppStartExitTest, AGraphLayoutGivenAtStartOpensWithoutAFalseReport) {
  HeadlessWaveformTemplate layouts;
  const std::string path = folder.File("ampGraph.qvg");
  {
    TCOutputWaveformDoc written;
    written.OnNewDocument();
    ASSERT_TRUE(written.OnSaveDocument(path));
  }
  // Null means here that a layout was opened instead of a schematic, unlike the failed opens
  // above, which return a new document.
  EXPECT_EQ(app.OpenStartupSchematic(path), nullptr);
  EXPECT_EQ(OpenCount(), 0u) << "no schematic is made beside the layout";
  ASSERT_EQ(layouts.Documents().size(), 1u);
  EXPECT_EQ(layouts.Documents().front()->GetPathName(), path);
  for (const auto& line : ui.logLines) EXPECT_NE(line.title, "Error") << line.text;
  layouts.Documents().front()->OnCloseDocument();
}

TEST_F(AppStartExitTest, ADamagedClipboardFileIsReportedAndKeptAside) {
  TCVelmoranthClipboard clipboard;
  // The startup load reaches the clipboard through this registered link. The link it replaces is
  // kept to be put back at the end, as the clipboard is a local object.
  SchematicClipboardLink* previous = RegisterSchematicClipboardLink(&clipboard);
  ASSERT_TRUE(clipboard.GetPage()->InsertNewObject(100, 100, kResistorEntry, 0, nullptr));
  const std::string good = folder.File("good.jcb");
  ASSERT_TRUE(clipboard.SaveToFile(good));
  // Emptied after saving, so the objects counted after the load must have come from the file.
  clipboard.GetPage()->DeleteAllObjects();
  EXPECT_TRUE(TCVelmoranthApp::LoadStartupClipboard(good));
  const size_t whole = clipboard.GetPage()->GetObjectCount();
  EXPECT_GT(whole, 0u);
  EXPECT_TRUE(ui.logLines.empty());

  // The good file cut short in the middle of its objects.
  std::string bytes = ReadFileBytes(good);
  const std::string damaged = folder.File("damaged.jcb");
  WriteFileBytes(damaged, bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(TCVelmoranthApp::LoadStartupClipboard(damaged));
  EXPECT_FALSE(fs::exists(damaged)) << "the exit must not overwrite it";
  EXPECT_EQ(ReadFileBytes(damaged + ".damaged"), bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(clipboard.GetPage()->GetObjectCount(), whole)
      << "no half clipboard: it keeps what it held";
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Error");
  // rfind with position 0 can match just at the start, so this checks how the text begins and
  // leaves the rest open.
  EXPECT_EQ(ui.logLines[0].text.rfind("The schematic clipboard file " + damaged + " could not be read", 0), 0u);
  // A missing file is no fault: a first start has none.
  EXPECT_TRUE(TCVelmoranthApp::LoadStartupClipboard(folder.File("none.jcb")));
  RegisterSchematicClipboardLink(previous);
}

TEST_F(AppStartExitTest, CancelAtTheSecondOfThreeModifiedSchematics) {
  const std::vector<TCVelmoranthDoc*> docs = ModifiedSchematics({"one.qvs", "two.qvs", "three.qvs"});
  const std::string first = docs[0]->GetPathName();
  // Read while the resistor is still in memory alone, so a change in the bytes proves the save.
  const std::string before = ReadFileBytes(first);
  // Two answers serve three schematics: Cancel at the second ends the round, so the third is not
  // asked about and both stay open.
  ui.QueueAnswer(Answer::Yes);
  ui.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(app.CloseAllSchematicsOnExit());
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Do you wish to save the schematic " + first,
                                                      "Do you wish to save the schematic " + docs[1]->GetPathName()}));
  EXPECT_NE(ReadFileBytes(first), before) << "Yes saved the first";
  EXPECT_EQ(host.Documents(), (std::vector<TCVelmoranthDoc*>{docs[1], docs[2]}));
}

TEST_F(AppStartExitTest, AnUntitledModifiedSchematicIsAskedAboutAndSavedAs) {
  const std::vector<TCVelmoranthDoc*> docs = ModifiedSchematics({""});
  ui.QueueAnswer(Answer::Yes);
  ui.QueueFileChoice(folder.File("rescued.qvs"));
  EXPECT_TRUE(app.CloseAllSchematicsOnExit());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Do you wish to save the schematic Schematic1"});
  EXPECT_TRUE(fs::exists(folder.File("rescued.qvs")));
  EXPECT_TRUE(host.Documents().empty());
}

TEST_F(AppStartExitTest, AFailedOrCancelledSaveStopsTheExit) {
  struct Case {
    const char* name;
    std::optional<std::string> choice;
  };
  // A plain file stands where the path occupied/x.qvs needs a folder, so that save cannot create
  // its file.
  WriteFileBytes(folder.File("occupied"), "a file, not a folder");
  const Case cases[] = {
      {"the chooser cancelled", std::nullopt},
      {"the save failing", folder.File("occupied") + "/x.qvs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TCVelmoranthDoc*> docs = ModifiedSchematics({""});
    ui.QueueAnswer(Answer::Yes);
    ui.QueueFileChoice(c.choice);
    EXPECT_FALSE(app.CloseAllSchematicsOnExit());
    EXPECT_EQ(host.Documents(), docs) << "the unsaved schematic stays open";
    // The exit left the document open, so it is closed by hand; otherwise the next case would find
    // two documents in the host's list.
    docs[0]->SetModifiedFlag(false);
    docs[0]->OnCloseDocument();
  }
}

TEST_F(AppStartExitTest, TheFirstSchematicIsTheOneToReopen) {
  Options().SpareText = "kept";
  EXPECT_TRUE(app.CloseAllSchematicsOnExit());
  EXPECT_EQ(Options().SpareText, "kept") << "no schematic open: the last one stays remembered";
  const std::vector<TCVelmoranthDoc*> docs = ModifiedSchematics({"first.qvs", "second.qvs"});
  const std::string first = docs[0]->GetPathName();
  // No closes a schematic without saving, and a path is still remembered: that of first.qvs, the
  // first opened, not second.qvs.
  ui.QueueAnswer(Answer::No);
  ui.QueueAnswer(Answer::No);
  EXPECT_TRUE(app.CloseAllSchematicsOnExit());
  EXPECT_EQ(Options().SpareText, first);
  EXPECT_TRUE(host.Documents().empty());
}

}  // namespace
}  // namespace vel::testing
