// Opening files by kind, and the new, save, save as and close of
// schematics, on real files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/command_ids.h"
#include "document/schematic_clipboard_instance.h"
#include "document/schematic_keys.h"
#include "platform/property_sheet.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_object.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/app_core/app_fixture.h"
#include "tests/support/permission_checks.h"

namespace fs = std::filesystem;

namespace vel::testing {
namespace {

using Answer = MessageAnswer;

// The tests call the application's open, save and close, or send the matching commands, against
// real files. Answers to questions and file choosers are queued before the call that needs them;
// the messages shown are read back afterwards. A result is checked from several sides at once: the
// return value, the document's path and modified flag, the number of open documents, the recent
// files and the bytes on disk. The program options and the schematic clipboard are global, so
// tests that change them put them back or empty them.
TEST_F(AppTest, FilesOpenByTheirKind) {
  const std::string schematic = SavedSchematic("divider.qvs");
  const std::string upper = folder.File("UPPER.QVS");
  fs::copy_file(schematic, upper);
  WriteFileBytes(folder.File("notes.txt"), "text");
  WriteFileBytes(folder.File("damaged.qvs"), "this is no compound file");
  struct Case {
    std::string path;
    bool opens;
    std::string message;  // the one message shown, empty for none
  };
  const Case cases[] = {
      {schematic, true, ""},
      // Any letter case of the extension is a schematic.
      {upper, true, ""},
      // Other kinds open as text; with no text windows the user is told.
      {folder.File("notes.txt"), false,
       "Could not open " + folder.File("notes.txt") + ": there is no text window to show it in"},
      {folder.File("missing.qvs"), false, "Could not open " + folder.File("missing.qvs") + ": there is no such file"},
      {folder.File("damaged.qvs"), false,
       "Could not open " + folder.File("damaged.qvs") + ": it is damaged or not a schematic file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ui.messages.clear();
    // Schematics opened by earlier cases stay open, so the count is compared with the one just
    // before the call.
    const size_t before = OpenCount();
    TCVelmoranthDoc* doc = app.OpenDocumentFile(c.path);
    EXPECT_EQ(doc != nullptr, c.opens);
    // A file that does not open leaves no window behind.
    EXPECT_EQ(OpenCount(), before + (c.opens ? 1 : 0));
    EXPECT_EQ(MessageTexts(), c.message.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.message});
    if (doc != nullptr) {
      EXPECT_EQ(doc->GetPathName(), c.path);
      EXPECT_EQ(doc->GetTitle(), fs::path(c.path).filename().string());
      EXPECT_FALSE(doc->IsModified());
    }
  }
}

// Opening a path that is already open must not read the file again, as that would lose the edits.
// It returns the same document and activates its view once more.
TEST_F(AppTest, OpeningAnOpenSchematicBringsItForwardWithItsEdits) {
  const std::string path = SavedSchematic("divider.qvs");
  TCVelmoranthDoc* doc = app.OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  auto* view = static_cast<HeadlessView*>(doc->GetFirstView());
  const int activations = view->ActivateCount();
  // The same file under another spelling of its path.
  const std::string other = (folder.Path() / "." / "divider.qvs").string();
  EXPECT_EQ(app.OpenDocumentFile(other), doc);
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_TRUE(doc->IsModified()) << "the edits are kept";
  EXPECT_EQ(view->ActivateCount(), activations + 1);
}

// The newest file comes first and no path appears twice: opening first, second and first again
// gives first, second. The text file in between does not open and leaves no entry.
TEST_F(AppTest, OnlySchematicsEnterTheRecentFiles) {
  const std::string first = SavedSchematic("first.qvs");
  const std::string second = SavedSchematic("second.qvs");
  WriteFileBytes(folder.File("notes.txt"), "text");
  app.OpenDocumentFile(first);
  app.OpenDocumentFile(folder.File("notes.txt"));
  app.OpenDocumentFile(second);
  app.OpenDocumentFile(first);  // already open: moves to the top
  EXPECT_EQ(app.RecentFiles().Paths(), (std::vector<std::string>{first, second}));
}

TEST_F(AppTest, ARecentFileThatHasGoneLeavesTheList) {
  const std::string path = SavedSchematic("gone.qvs");
  // Entered by hand while the file still exists, so the list holds a path that is stale by the
  // time the command runs.
  app.RecentFiles().Add(path);
  fs::remove(path);
  // The command counts as handled although nothing opens. What it does instead is drop the entry,
  // which leaves the list empty and the command disabled.
  EXPECT_TRUE(app.OnCommand(cmd::kRecentFirst));
  EXPECT_TRUE(app.RecentFiles().Paths().empty());
  CommandState state;
  ASSERT_TRUE(app.OnUpdateCommand(cmd::kRecentFirst, state));
  EXPECT_FALSE(state.enabled);
}

TEST_F(AppTest, SavingAnUntitledSchematicAsksForAFileAndAddsTheExtension) {
  TCVelmoranthDoc* doc = app.NewSchematic();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "Schematic1");
  doc->SetModifiedFlag(true);
  // Chosen without an extension: "named" has to become named.qvs on disk, in the document's path
  // and title, and in the recent files.
  ui.QueueFileChoice(folder.File("named"));
  EXPECT_TRUE(app.Save(*doc));
  ASSERT_EQ(ui.fileChoosers.size(), 1u);
  EXPECT_EQ(ui.fileChoosers[0].defaultExtension, "qvs");
  EXPECT_TRUE(fs::exists(folder.File("named.qvs")));
  EXPECT_EQ(doc->GetPathName(), folder.File("named.qvs"));
  EXPECT_EQ(doc->GetTitle(), "named.qvs");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(app.RecentFiles().Paths(), std::vector<std::string>{folder.File("named.qvs")});
  // The window's title names the file now, without the modified mark.
  const std::string title = doc->GetFirstView()->GetFrameTitle();
  // Only the start is compared, as the part after the dash is not this test's concern.
  EXPECT_EQ(title.rfind("named.qvs - ", 0), 0u) << title;
  EXPECT_EQ(title.find('*'), std::string::npos) << title;
}

// Cancelling the chooser makes SaveAs return false and must leave no trace: no path, the edits
// still marked as unsaved, and nothing in the folder.
TEST_F(AppTest, ACancelledChooserSavesNothing) {
  TCVelmoranthDoc* doc = app.NewSchematic();
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  ui.QueueFileChoice(std::nullopt);
  EXPECT_FALSE(app.SaveAs(*doc));
  EXPECT_TRUE(doc->GetPathName().empty());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// Two open documents must not share one file, since the later save would overwrite the other's
// work. The refusal comes before anything is written, so the file's bytes stay the same.
TEST_F(AppTest, SaveAsOntoAFileAnotherOpenSchematicHoldsIsRefused) {
  const std::string held = SavedSchematic("held.qvs");
  ASSERT_NE(app.OpenDocumentFile(held), nullptr);
  const std::string before = ReadFileBytes(held);
  TCVelmoranthDoc* other = app.NewSchematic();
  ASSERT_NE(other, nullptr);
  other->SetModifiedFlag(true);
  ui.QueueFileChoice(held);
  EXPECT_FALSE(app.SaveAs(*other));
  ASSERT_EQ(ui.messages.size(), 1u);
  // A match on the beginning, so the rest of the message may change without breaking the test.
  EXPECT_EQ(ui.messages[0].text.rfind(held + " is open in another schematic window", 0), 0u);
  EXPECT_EQ(ReadFileBytes(held), before);
  EXPECT_TRUE(other->IsModified());
  // Saving a schematic as its own file is no conflict.
  TCVelmoranthDoc* holder = app.OpenDocumentFile(held);
  // The chooser hands back the document's own path. The check for other holders has to leave out
  // the document being saved.
  ui.QueueFileChoice(held);
  EXPECT_TRUE(app.SaveAs(*holder));
}

TEST_F(AppTest, ASaveThatCannotWriteIsReportedAndKeepsTheEdits) {
  // A folder that cannot take the file: its place is held by a plain file
  // (permissions do not stop a test run as root).
  WriteFileBytes(folder.File("occupied"), "a file, not a folder");
  TCVelmoranthDoc* doc = app.NewSchematic();
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  // A path below a plain file can never be created, so the write fails for any user.
  const std::string path = folder.File("occupied") + "/x.qvs";
  ui.QueueFileChoice(path);
  EXPECT_FALSE(app.SaveAs(*doc));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Could not save " + path + ". The file was left as it was.");
  EXPECT_TRUE(doc->IsModified());
  // The new path is taken over after a successful write and not before. Otherwise a later Save
  // would go straight to a place that cannot take the file.
  EXPECT_TRUE(doc->GetPathName().empty());
  EXPECT_TRUE(app.RecentFiles().Paths().empty());
}

TEST_F(AppTest, ASaveToAReadOnlyFolderIsReported) {
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  // Read and execute without write: the folder can be entered and listed, but no file can be
  // created in it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  TCVelmoranthDoc* doc = app.NewSchematic();
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  const std::string path = (locked / "x.qvs").string();
  ui.QueueFileChoice(path);
  bool saved = false;
  {
    // Makes the folder's permissions count even when the tests run as root, who would otherwise be
    // able to write. It applies to this block alone.
    const PermissionsBindThisThread asAnyUser;
    ASSERT_TRUE(asAnyUser.Bound());
    saved = app.SaveAs(*doc);
  }
  // Given back before the checks, so that the folder can be removed even when one of the ASSERTs
  // below ends the test.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_FALSE(saved);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Could not save " + path + ". The file was left as it was.");
  EXPECT_TRUE(fs::is_empty(locked)) << "no file, and no scrap of one";
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->GetPathName().empty());
  EXPECT_TRUE(app.RecentFiles().Paths().empty());
}

// Each row gives the state of the schematic and the user's replies, then whether it closes and
// whether its file changes. In the last row Yes leads to the chooser, the cancelled chooser makes
// the save fail, and the failed save stops the close, so nothing is lost.
TEST_F(AppTest, ClosingAModifiedSchematicAsksFirst) {
  struct Case {
    const char* name;
    bool modified;
    bool titled;
    std::vector<Answer> answers;
    std::vector<std::optional<std::string>> choices;
    bool closes;
    bool fileChanges;
  };
  const Case cases[] = {
      {"unmodified closes unasked", false, true, {}, {}, true, false},
      {"No drops the edits", true, true, {Answer::No}, {}, true, false},
      {"Cancel keeps it open", true, true, {Answer::Cancel}, {}, false, false},
      {"Yes saves, then closes", true, true, {Answer::Yes}, {}, true, true},
      {"Yes on an untitled one with the chooser cancelled keeps it open", true, false, {Answer::Yes},
       {std::nullopt}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    // Written anew for each case and removed at the end of it, because the Yes case changes the
    // file. For the untitled schematic it is just a bystander whose bytes must not change.
    const std::string path = SavedSchematic("close.qvs");
    const std::string before = ReadFileBytes(path);
    TCVelmoranthDoc* doc = c.titled ? app.OpenDocumentFile(path) : app.NewSchematic();
    ASSERT_NE(doc, nullptr);
    if (c.modified) {
      // Setting the flag alone would bring up the question, but the saved file might equal the old
      // one. The added resistor makes a save visible in the bytes.
      doc->GetManagers().front()->InsertNewObject(300, 300, kResistorEntry, 0, nullptr);
      doc->SetModifiedFlag(true);
    }
    for (Answer answer : c.answers) ui.QueueAnswer(answer);
    for (const auto& choice : c.choices) ui.QueueFileChoice(choice);
    const size_t open = OpenCount();
    EXPECT_EQ(app.Close(*doc), c.closes);
    EXPECT_EQ(OpenCount(), c.closes ? open - 1 : open);
    // One question for a modified schematic and none otherwise. A cancelled chooser adds no
    // message of its own.
    EXPECT_EQ(ui.messages.size(), c.modified ? 1u : 0u);
    EXPECT_EQ(ReadFileBytes(path) != before, c.fileChanges);
    if (!c.closes) {
      // Closes what the case left open, without a question, so that the next case does not find
      // close.qvs already open.
      doc->SetModifiedFlag(false);
      app.Close(*doc);
    }
    fs::remove(path);
  }
}

// "&Program Options ..." of a schematic window opens the options sheet,
// whose OK reaches the program's settings.
TEST_F(AppTest, TheDocumentLinkOpensTheProgramOptions) {
  TCVelmoranthDoc* doc = app.NewSchematic();
  ASSERT_NE(doc, nullptr);
  CommandTarget* link = app.DocumentCommandsFor(doc);
  ASSERT_NE(link, nullptr);
  CommandState state;
  EXPECT_TRUE(link->OnUpdateCommand(vel::window_command::kProgramOptions, state));
  EXPECT_TRUE(state.enabled);
  TCProgramOptionsGeneral& general = GetVelmoranthGlobalData().ProgramOptions.General;
  // Kept so that the switch can be flipped whatever its value is, and put back at the end; the
  // settings are global.
  const int32_t before = general.InterpolatedPoints;
  ui.QueueSheet([&](vel::TCPropertySheet& sheet) {
    vel::InMemorySheetRun run(sheet);
    EXPECT_TRUE(run.Open());
    // The box is set to the opposite of the stored value, so OK has to change the setting for the
    // check below to hold.
    run.Controls(0).SetCheck(1467, before == 0);
    EXPECT_TRUE(sheet.PressOk());
    return sheet.GetResult();
  });
  EXPECT_TRUE(link->OnCommand(vel::window_command::kProgramOptions));
  EXPECT_EQ(ui.sheetCaptions, std::vector<std::string>{"Program Options"});
  EXPECT_EQ(general.InterpolatedPoints, before == 0 ? 1 : 0);
  general.InterpolatedPoints = before;
  doc->SetModifiedFlag(false);
  app.Close(*doc);
}

TEST_F(AppTest, TheDocumentLinkTakesSaveSaveAsAndClose) {
  TCVelmoranthDoc* doc = app.NewSchematic();
  ASSERT_NE(doc, nullptr);
  CommandTarget* link = app.DocumentCommandsFor(doc);
  ASSERT_NE(link, nullptr);
  for (int32_t id : {cmd::kSave, cmd::kSaveAs, cmd::kClose}) {
    CommandState state;
    EXPECT_TRUE(link->OnUpdateCommand(id, state)) << id;
    EXPECT_TRUE(state.enabled);
  }
  CommandState state;
  // False means that the link does not know the command, so it can still be offered to the
  // application.
  EXPECT_FALSE(link->OnUpdateCommand(cmd::kOpen, state)) << "open is the application's";
  EXPECT_EQ(app.DocumentCommandsFor(nullptr), nullptr);
  // A new schematic without edits closes unasked. The link belonged to that document and is not
  // used after this.
  EXPECT_TRUE(link->OnCommand(cmd::kClose));
  EXPECT_EQ(OpenCount(), 0u);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// A missing circuit file is reported in its own words, not with the "there is no such file" used
// for schematics. It opens no document in any case, as its contents are meant for the clipboard.
TEST_F(AppTest, ACircuitFileGoesIntoTheClipboardOrIsReported) {
  EXPECT_EQ(app.OpenDocumentFile(folder.File("missing.jcl")), nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Could not open " + folder.File("missing.jcl") +
                                                     ": the file cannot be read"});
  EXPECT_EQ(OpenCount(), 0u);
}

// A circuit file whose parts lie beyond what a paste can place at any
// view's zoom is refused with the reason; what the clipboard held stays.
TEST_F(AppTest, ACircuitFileWithPartsBeyondAPastesReachIsRefusedWithTheReason) {
  // The clipboard is global, so its page is emptied first; something left by another test would
  // end up in the saved file.
  TCSchematicManager& held = *GetSchematicClipboard().GetPage();
  held.DeleteAllObjects();
  const int32_t index = held.AddObjectCopy(PlacedRecord(kResistorEntry, "R5"));
  ASSERT_GE(index, 0);
  TCSchematicObject& far = held.GetObjectAt(size_t(index));
  far.RescaleToZoom(1.0f);  // screen and page coordinates alike
  // 64 past 2 to the power of 29, that is 536870976. Its negative fits in 32 bits as well, so both
  // coordinates can be given without overflow.
  constexpr int32_t kBeyond = (int32_t(1) << 29) + 64;
  // Called for the position it gives the object; with a null target there is nothing to paint on.
  far.DrawWithParts(nullptr, kBeyond, -kBeyond, false);
  const std::string path = folder.File("far.jcl");
  ASSERT_TRUE(GetSchematicClipboard().SaveToFile(path));
  held.DeleteAllObjects();
  // Another part, R4, takes the place of R5. If the refused file had been read even partly, the
  // page would show R5 or a second object.
  ASSERT_GE(held.AddObjectCopy(PlacedRecord(kResistorEntry, "R4")), 0);

  EXPECT_EQ(app.OpenDocumentFile(path), nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Could not open " + path +
                                                     ": the file cannot be read (its parts lie beyond the "
                                                     "page's coordinates and cannot be pasted)"});
  // A file read whole would have replaced the clipboard's page.
  TCSchematicManager& after = *GetSchematicClipboard().GetPage();
  ASSERT_EQ(after.GetObjectCount(), 1u);
  EXPECT_EQ(after.GetObjectAt(0).GetLabelText(3), "R4");
  // Leaves the shared clipboard empty for the tests that follow.
  after.DeleteAllObjects();
}

}  // namespace
}  // namespace vel::testing
