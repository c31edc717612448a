// The project workspace: a schematic closed with its notes and a block
// schematic open gets them back, in place and linked, when it opens again;
// never-saved, damaged and copied workspaces; edited block schematics are
// asked about before a save under a new name closes them.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/companion_opener.h"
#include "document/document_windows_list_file.h"
#include "document/headless_view.h"
#include "tests/document/hierarchy_fixture.h"

namespace vel::testing {
namespace {

using List = TCDocumentWindowsList;
namespace fs = std::filesystem;

// A text window with a frame to move and a closed flag, enough for the workspace to read a place
// from it and put one back.
class TextWindowDouble final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override { closed = true; }
  std::optional<WindowPlacement> GetFramePlacement() const override { return frame; }
  void SetFramePlacement(const WindowPlacement& placement) override { frame = placement; }
  WindowPlacement frame = WindowPlacement::Default();
  bool closed = false;
};

// Text windows as doubles, one per opening, each remembered.
class TextOpenerDouble final : public TCCompanionOpener {
 public:
  // Installs itself on construction and gives the earlier opener back on destruction, so the
  // fixture's lifetime decides which opener the documents use.
  TextOpenerDouble() : previous_(InstallCompanionOpener(this)) {}
  ~TextOpenerDouble() override { InstallCompanionOpener(previous_); }
  TextOpenerDouble(const TextOpenerDouble&) = delete;
  TextOpenerDouble& operator=(const TextOpenerDouble&) = delete;

  // Makes a new window for every opening, even of the same path, so windows.back() is the latest
  // one and a place found on it was put there by the reopening.
  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc& owner) override {
    opened.push_back({path, kind});
    // Kept in step with opened: the same index in both vectors describes one request. A test that
    // clears one clears the other if it goes on to use owners.
    owners.push_back(&owner);
    windows.push_back(std::make_unique<TextWindowDouble>());
    return windows.back().get();
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}

  std::vector<std::pair<std::string, int32_t>> opened;
  std::vector<TCVelmoranthDoc*> owners;
  std::vector<std::unique_ptr<TextWindowDouble>> windows;

 private:
  TCCompanionOpener* previous_;
};

// Counts the engine output reads asked for, by schematic.
class RunReloaderDouble final : public TCRunReloader {
 public:
  // Reads are recorded only while this object lives, so a test constructs it after the opens it
  // does not want counted.
  RunReloaderDouble() : previous_(InstallRunReloader(this)) {}
  ~RunReloaderDouble() override { InstallRunReloader(previous_); }
  RunReloaderDouble(const RunReloaderDouble&) = delete;
  RunReloaderDouble& operator=(const RunReloaderDouble&) = delete;
  bool ReloadRuns(TCVelmoranthDoc&, const std::string& outputPath, int) override {
    // Only the path is kept. Answering false means no run data is claimed to have been loaded.
    reloaded.push_back(outputPath);
    return false;
  }
  std::vector<std::string> reloaded;

 private:
  TCRunReloader* previous_;
};

// Bridges two types: ReadFileBytes gives a string, while LoadWindowsList takes a vector of bytes.
std::vector<uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds a normal window of 500 by 300 at the given corner. PlacedAt(30, 40), for example, has the
// rectangle 30, 40, 530, 340. Flags are set outright so that equality does not hang on the
// default.
WindowPlacement PlacedAt(int32_t left, int32_t top) {
  WindowPlacement placement = WindowPlacement::Default();
  placement.flags = 0;
  placement.showCommand = WindowPlacement::kShowNormal;
  placement.normalPosition = {left, top, left + 500, top + 300};
  return placement;
}

class WorkspaceTest : public HierarchyTest {
 protected:
  // "top.qvs" with block X1 on "filter.qvs", and the top's notes file.
  void WriteDesign() {
    // The block's file is written first because the top stores its path in X1.
    child = WriteSchematic("filter.qvs");
    top = WriteSchematic("top.qvs", {"X1"}, child);
    notes = folder.File("topNotes.txt");
    WriteFileBytes(notes, "notes\n");
  }
  // Opens the design, the notes and the block, each moved somewhere.
  TCVelmoranthDoc* OpenAndArrange() {
    TCVelmoranthDoc* doc = Open(top);
    // Non-fatal because the helper returns a value; the null goes back to the caller, which must
    // stop the test with its own ASSERT.
    EXPECT_NE(doc, nullptr);
    if (doc == nullptr) return nullptr;
    // The cast relies on the fixture's opener being installed, since its windows are all
    // TextWindowDouble.
    auto* window = static_cast<TextWindowDouble*>(doc->OpenAssociatedTextFile(notes));
    EXPECT_NE(window, nullptr);
    // Imitates the user moving the window. The workspace picks the place up later, when the
    // schematic closes.
    if (window != nullptr) window->frame = notesPlace;
    Descend(doc, "X1");
    TCVelmoranthDoc* opened = OpenDocumentOf(child);
    EXPECT_NE(opened, nullptr);
    // The block is a real schematic document, so its place is set through its view and not through
    // a double.
    if (opened != nullptr) FirstView(opened)->SetFramePlacement(childPlace);
    return doc;
  }
  // The workspace lies beside the schematic and is named after its stem, "top" giving
  // "topProjectWorkspace.jws".
  std::string Workspace() const { return folder.File("topProjectWorkspace.jws"); }

  TextOpenerDouble opener;
  std::string child;
  std::string top;
  std::string notes;
  // Two different places, so swapping the notes' and the block's placement would be noticed.
  const WindowPlacement notesPlace = PlacedAt(30, 40);
  const WindowPlacement childPlace = PlacedAt(120, 90);
};

TEST_F(WorkspaceTest, NotesAndABlockSchematicComeBackInPlaceAndLinked) {
  WriteDesign();
  TCVelmoranthDoc* doc = OpenAndArrange();
  ASSERT_NE(doc, nullptr);
  // One call drives all that follows: the workspace is written with the companions still marked
  // open, and the block is closed along with its parent.
  doc->OnCloseDocument();
  EXPECT_EQ(OpenDocumentOf(child), nullptr) << "the block closed with its parent";
  ASSERT_TRUE(fs::exists(Workspace()));
  // The block closed by its parent does not make itself the schematic to
  // open at the next start.
  EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.SpareText, top);

  // The file lists the closed companions too, and the two that were open.
  std::vector<List::Entry> stored;
  ASSERT_TRUE(LoadWindowsList(AsBytes(ReadFileBytes(Workspace())), stored));
  int openCount = 0;
  // Adds the flag as 0 or 1, so the sum is the number of entries stored as open: the notes and the
  // block.
  for (const List::Entry& entry : stored) openCount += entry.open;
  EXPECT_EQ(openCount, 2);
  // More entries than were opened, because the schematic registers its usual companions whether or
  // not they have a window.
  EXPECT_GT(stored.size(), 5u);

  // Clears the requests of the first session, so what is recorded next comes from the reopening
  // alone. The old windows are kept, and windows.back() will be the new one.
  opener.opened.clear();
  opener.owners.clear();
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  // The block does not show up here: it comes back as a schematic document and not through the
  // companion opener.
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], (std::pair<std::string, int32_t>{notes, List::kPlainText}));
  EXPECT_EQ(opener.owners[0], again);
  EXPECT_EQ(opener.windows.back()->frame, notesPlace);
  TCVelmoranthDoc* reopened = OpenDocumentOf(child);
  ASSERT_NE(reopened, nullptr);
  // Parent, link, id and instance name are checked one by one because the reopened block must be
  // as fully tied to its parent as one reached by descending into X1.
  EXPECT_EQ(reopened->GetParent(), again);
  EXPECT_TRUE(reopened->HasParentLink());
  EXPECT_EQ(reopened->GetHierarchicalId(), "X1");
  EXPECT_EQ(reopened->GetInstanceName(), top);
  EXPECT_EQ(FirstView(reopened)->GetFramePlacement(), childPlace);
  EXPECT_NE(FirstView(reopened)->GetFrameTitle().find(" (Subcircuit Schematic)"), std::string::npos)
      << FirstView(reopened)->GetFrameTitle();
  // The link must hold in both directions: the block knows its parent, and the parent's list entry
  // holds this same document, compared by address.
  EXPECT_EQ(again->WindowsList().FindDocument(child), &reopened->AsAssociatedDocument());
  again->OnCloseDocument();
  // The second close must still reach the block, which shows that the restored link is good enough
  // for closing too.
  EXPECT_EQ(OpenDocumentOf(child), nullptr);
}

TEST_F(WorkspaceTest, AReopenedBlockSchematicDoesNotReadItsLastOutput) {
  child = folder.File("filter.qvs");
  {
    TCVelmoranthDoc* doc = NewDocument();
    // The block is saved here by hand, not with WriteSchematic, so that its file carries a run
    // count of 1 and opening it alone has output to ask for.
    doc->Data().m_runs.SetRunCount(1);
    ASSERT_TRUE(doc->DoSave(child));
    doc->OnCloseDocument();
  }
  top = WriteSchematic("top.qvs", {"X1"}, child);
  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  Descend(doc, "X1");
  ASSERT_NE(OpenDocumentOf(child), nullptr);
  doc->OnCloseDocument();

  // Installed only now, so the opens made while preparing the workspace leave no reads in the
  // list.
  RunReloaderDouble reloader;
  GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData = 1;
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(OpenDocumentOf(child), nullptr);
  // The top reads its own (the option is on); the reopened block does not.
  EXPECT_EQ(reloader.reloaded, std::vector<std::string>{folder.File("top.out")});
  // The option has to read 1 again after the open, or suppressing the read for the block would
  // also switch it off for whatever is opened next.
  EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.LoadLastOutputData, 1) << "restored";
  again->OnCloseDocument();
  // The same file opened on its own does read it: the double sees reads.
  TCVelmoranthDoc* alone = Open(child);
  ASSERT_NE(alone, nullptr);
  // The list was not cleared, so it still holds the top's read, followed by the block's own.
  EXPECT_EQ(reloader.reloaded, (std::vector<std::string>{folder.File("top.out"), folder.File("filter.out")}));
  alone->OnCloseDocument();
}

TEST_F(WorkspaceTest, ANeverSavedSchematicWritesNoWorkspace) {
  TCVelmoranthDoc* doc = NewDocument();
  // Without a path there is no place for a workspace, so the save answers false and tells the user
  // in the status text.
  EXPECT_FALSE(doc->SaveProjectWorkspace());
  ASSERT_FALSE(ui.statusTexts.empty());
  EXPECT_EQ(ui.statusTexts.back(), "Warning, no workspace to save");
  doc->OnCloseDocument();
  // The close must not write a workspace either; nothing at all may appear in the folder.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(WorkspaceTest, AWorkspaceThatCannotBeWrittenKeepsTheOldFileAndSaysSo) {
  WriteDesign();
  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  doc->OnCloseDocument();
  // The good file is kept in memory because the test is about to replace it with a folder.
  const std::string whole = ReadFileBytes(Workspace());
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->OpenAssociatedTextFile(notes), nullptr);
  // A folder in the file's place: the rename over it fails.
  fs::remove(Workspace());
  fs::create_directory(Workspace());
  // Emptied so that the count of one below covers the failed save only.
  ui.logLines.clear();
  EXPECT_FALSE(again->SaveProjectWorkspace());
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Warning");
  // The warning has to name the file, so the user can tell which workspace was not saved.
  EXPECT_NE(ui.logLines[0].text.find(Workspace()), std::string::npos);
  EXPECT_TRUE(fs::is_directory(Workspace())) << "what was there stays";
  // The obstacle is taken away and the good bytes put back before the close, which then writes its
  // workspace over a normal file.
  fs::remove(Workspace());
  WriteFileBytes(Workspace(), whole);
  again->OnCloseDocument();
  std::vector<List::Entry> stored;
  ASSERT_TRUE(LoadWindowsList(AsBytes(ReadFileBytes(Workspace())), stored));
}

TEST_F(WorkspaceTest, ADamagedWorkspaceOpensTheSchematicWithItsOwnEntries) {
  WriteDesign();
  TCVelmoranthDoc* doc = OpenAndArrange();
  ASSERT_NE(doc, nullptr);
  doc->OnCloseDocument();
  const std::string whole = ReadFileBytes(Workspace());
  struct Damage {
    const char* name;
    std::string bytes;
  };
  // The middle case gives its length, 11, explicitly: the literal starts with zero bytes, and a
  // string built from the bare pointer would end at the first of them and come out empty.
  const std::vector<Damage> damages = {
      {"cut in the middle", whole.substr(0, whole.size() / 2)},
      {"a huge entry count", std::string("\0\0\0\0\0\0\0\xff\xff\xff\x7f", 11) + "ten bytes."},
      {"text", "not a workspace at all"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Written in every round, because the close at the end of the round before has replaced the
    // damage with a good workspace.
    WriteFileBytes(Workspace(), damage.bytes);
    opener.opened.clear();
    ui.logLines.clear();
    TCVelmoranthDoc* again = Open(top);
    ASSERT_NE(again, nullptr);
    // Nothing may be reopened from a partly read list: even the cut file, whose beginning is
    // genuine, must open neither the notes nor the block.
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(OpenDocumentOf(child), nullptr);
    ASSERT_FALSE(ui.logLines.empty());
    EXPECT_EQ(ui.logLines.front().title, "Warning");
    EXPECT_NE(ui.logLines.front().text.find(Workspace()), std::string::npos);
    // The companions the schematic registers itself are all there.
    EXPECT_GE(again->WindowsList().FindEntryByPath(notes), 0);
    EXPECT_GE(again->WindowsList().FindEntryByPath(folder.File("top.cir")), 0);
    // The close writes a whole workspace again.
    again->OnCloseDocument();
    std::vector<List::Entry> stored;
    EXPECT_TRUE(LoadWindowsList(AsBytes(ReadFileBytes(Workspace())), stored));
  }
}

TEST_F(WorkspaceTest, ACopiedFolderReopensItsOwnCompanionsNotTheOldOnes) {
  WriteDesign();
  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  // The notes must be open at the close, so that the workspace stores them as open under the old
  // folder's path.
  ASSERT_NE(doc->OpenAssociatedTextFile(notes), nullptr);
  doc->OnCloseDocument();
  const fs::path copy = folder.Path() / "copy";
  fs::create_directory(copy);
  // The block's file is left out on purpose: the copied top still names filter.qvs in the old
  // folder, which is why that kind is skipped in the loop below.
  for (const char* name : {"top.qvs", "topNotes.txt", "topProjectWorkspace.jws"}) {
    fs::copy_file(folder.Path() / name, copy / name);
  }
  const std::string copiedTop = (copy / "top.qvs").string();
  const std::string copiedNotes = (copy / "topNotes.txt").string();
  opener.opened.clear();
  TCVelmoranthDoc* copied = Open(copiedTop);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(opener.opened.size(), 1u);
  // The stored path was the old folder's, yet the window must open on the copy beside the
  // schematic now being opened. Otherwise edits to the copy's notes would land in the original.
  EXPECT_EQ(opener.opened[0].first, copiedNotes);
  // Nothing of the old folder is this schematic's any more but the block
  // schematic its block still names there.
  for (const List::Entry& entry : copied->WindowsList().Entries()) {
    if (entry.kind == List::kSubSchematic) continue;
    EXPECT_NE(fs::path(entry.path).parent_path(), folder.Path()) << entry.path;
  }
  EXPECT_GE(copied->WindowsList().FindEntryByPath((copy / "top.cir").string()), 0);
  // "&Design Notes" and the others find this folder's files.
  EXPECT_NE(copied->WindowsList().FindDocument(copiedNotes), nullptr);
  copied->OnCloseDocument();
}

TEST_F(WorkspaceTest, ABlockSchematicNoBlockUsesIsNotReopened) {
  WriteDesign();
  const std::string stranger = WriteSchematic("stranger.qvs");
  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  doc->OnCloseDocument();
  // A workspace naming a schematic none of top's blocks uses, as open.
  std::vector<List::Entry> stored;
  // Starts from the workspace the program wrote and adds one entry, so the only odd thing about
  // the file is the stranger.
  ASSERT_TRUE(LoadWindowsList(AsBytes(ReadFileBytes(Workspace())), stored));
  List::Entry entry;
  entry.path = stranger;
  entry.kind = List::kSubSchematic;
  // Marked open and its file exists, so the only ground for not reopening it is that no block of
  // the top refers to it.
  entry.open = true;
  stored.push_back(entry);
  const std::vector<uint8_t> bytes = StoreWindowsList(stored);
  WriteFileBytes(Workspace(), std::string(bytes.begin(), bytes.end()));
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(OpenDocumentOf(stranger), nullptr);
  // The entry itself is dropped, not just left closed, so the next close does not write it back.
  EXPECT_LT(again->WindowsList().FindEntryByPath(stranger), 0);
  again->OnCloseDocument();
}

TEST_F(WorkspaceTest, AWorkspaceNamingTheSchematicItselfAsOpenOpensNoSecondCopy) {
  // A block on the schematic's own file, and a workspace naming that file
  // as an open block schematic: the open ends, with one window.
  top = folder.File("self.qvs");
  {
    TCVelmoranthDoc* doc = NewDocument();
    // The block is given the path the document is about to be saved under, which makes the
    // schematic its own sub-schematic.
    AddBlock(doc, "X1", top);
    ASSERT_TRUE(doc->DoSave(top));
    doc->OnCloseDocument();
  }
  List::Entry self;
  self.path = top;
  self.kind = List::kSubSchematic;
  self.open = true;
  const std::vector<uint8_t> bytes = StoreWindowsList({self});
  // Replaces the whole workspace with a single open entry, the schematic's own path.
  WriteFileBytes(folder.File("selfProjectWorkspace.jws"), std::string(bytes.begin(), bytes.end()));
  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  int shown = 0;
  // Counts the documents showing this path by adding each comparison as 0 or 1. Two would mean a
  // second copy was opened, and a count that never arrives would mean the open kept reopening
  // itself.
  for (TCVelmoranthDoc* open : schematicTemplate.Documents()) shown += open->GetPathName() == top;
  EXPECT_EQ(shown, 1);
  // The single document must not have become its own child, as following the parent links would
  // then have no end.
  EXPECT_EQ(doc->GetParent(), nullptr);
  doc->OnCloseDocument();
}

TEST_F(WorkspaceTest, ASaveUnderANewNameAsksAboutAnEditedBlockSchematic) {
  struct Case {
    const char* name;
    MessageAnswer answer;
    bool childStaysOpen;
    bool childSaved;
  };
  // Both Yes and No let the block close and differ only in the save; Cancel is the one answer that
  // keeps it. In all three the save under the new name itself goes through.
  const std::vector<Case> cases = {
      {"Yes saves it, then it closes", MessageAnswer::Yes, false, true},
      {"No drops its edits, then it closes", MessageAnswer::No, false, false},
      {"Cancel keeps it open and linked", MessageAnswer::Cancel, true, false},
  };
  WriteDesign();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCVelmoranthDoc* doc = Open(top);
    ASSERT_NE(doc, nullptr);
    Descend(doc, "X1");
    TCVelmoranthDoc* block = OpenDocumentOf(child);
    ASSERT_NE(block, nullptr);
    block->SetModifiedFlag(true);
    // Save counts pile up over the rounds, so the check uses the difference: 1 after Yes and 0
    // after the others.
    const int savesBefore = file_.SavesOf(child);
    ui.messages.clear();
    ui.QueueAnswer(c.answer);
    // The answer's value goes into the name, so each round saves to a different file.
    const std::string renamed = folder.File(std::string("renamed") + char('0' + int(c.answer)) + ".qvs");
    ASSERT_TRUE(doc->DoSave(renamed));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Save changes to " + child + "?");
    EXPECT_EQ(file_.SavesOf(child) - savesBefore, c.childSaved ? 1 : 0);
    TCVelmoranthDoc* still = OpenDocumentOf(child);
    EXPECT_EQ(still != nullptr, c.childStaysOpen);
    if (still != nullptr) {
      // Cancel leaves the block where it was: same parent, and still found through the parent's
      // list after the rename.
      EXPECT_EQ(still->GetParent(), doc);
      EXPECT_EQ(doc->WindowsList().FindDocument(child), &still->AsAssociatedDocument());
      // After Cancel the edits are still there. Clearing the flag leaves the block with nothing to
      // save when the parent closes.
      still->SetModifiedFlag(false);
    }
    doc->OnCloseDocument();
    EXPECT_EQ(OpenDocumentOf(child), nullptr);
  }
}

TEST_F(WorkspaceTest, ClosingATopWithTwoOpenBlocksAsksAboutEachEditedOne) {
  const std::string first = WriteSchematic("first.qvs");
  const std::string second = WriteSchematic("second.qvs");
  TCVelmoranthDoc* doc = NewDocument();
  AddBlock(doc, "X1", first);
  AddBlock(doc, "X2", second);
  top = folder.File("top.qvs");
  ASSERT_TRUE(doc->DoSave(top));
  Descend(doc, "X1");
  Descend(doc, "X2");
  ASSERT_NE(OpenDocumentOf(first), nullptr);
  ASSERT_NE(OpenDocumentOf(second), nullptr);
  OpenDocumentOf(first)->SetModifiedFlag(true);
  OpenDocumentOf(second)->SetModifiedFlag(true);
  ui.messages.clear();
  // Cancel is for the first block and Yes for the second, so a loop that stopped at the Cancel
  // would show only one message and leave the second unsaved.
  ui.QueueAnswer(MessageAnswer::Cancel);
  ui.QueueAnswer(MessageAnswer::Yes);
  const int savesBefore = file_.SavesOf(second);
  // A cancel stops the close, though every block was asked about.
  EXPECT_FALSE(doc->SaveModifiedSubSchematics());
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(file_.SavesOf(second) - savesBefore, 1);
  // One answer is enough this time: the second block was saved above and is no longer edited, so
  // only the first is asked about.
  ui.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(doc->SaveModifiedSubSchematics());
  doc->OnCloseDocument();
  EXPECT_EQ(OpenDocumentOf(first), nullptr);
  EXPECT_EQ(OpenDocumentOf(second), nullptr);
  // The schematic to open next time is the top, not one of the two blocks that closed with it.
  EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.SpareText, top);
}

// A block schematic the workspace linked names its parent's file: kept
// open by a Cancel when the parent is saved under a new name, it names the
// new one.
TEST_F(WorkspaceTest, ABlockKeptOpenThroughARenameNamesItsParentsNewFile) {
  WriteDesign();
  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  Descend(doc, "X1");
  // Closed and reopened so that the block's link comes from the workspace; a block just descended
  // into would not test that path.
  doc->OnCloseDocument();
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  TCVelmoranthDoc* block = OpenDocumentOf(child);
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->GetInstanceName(), top);
  block->SetModifiedFlag(true);
  ui.QueueAnswer(MessageAnswer::Cancel);
  const std::string renamed = folder.File("renamed.qvs");
  ASSERT_TRUE(again->DoSave(renamed));
  // The very same document must survive the rename, not a fresh one opened on the same file.
  ASSERT_EQ(OpenDocumentOf(child), block);
  EXPECT_EQ(block->GetParent(), again);
  // The instance name held the parent's old path, checked before the save, and has to follow the
  // rename. Left as it was, the block would name a file its parent no longer has.
  EXPECT_EQ(block->GetInstanceName(), renamed);
  // The chain of parents is searched by path, so it must answer for the new name as well.
  EXPECT_TRUE(block->IsOnParentChain(renamed));
  block->SetModifiedFlag(false);
  again->OnCloseDocument();
  EXPECT_EQ(OpenDocumentOf(child), nullptr);
}

// A file whose first page was saved without a view still reads its
// workspace: the windows come back, and the close writes them again.
TEST_F(WorkspaceTest, AFileWhoseFirstPageIsHiddenKeepsItsWorkspace) {
  WriteDesign();
  TCVelmoranthDoc* doc = OpenAndArrange();
  ASSERT_NE(doc, nullptr);
  // Hides the first page in the data before the save, so the file is stored with no view for it.
  doc->GetManagers().front()->Settings().viewAttached = 0;
  ASSERT_TRUE(doc->DoSave(top));
  doc->OnCloseDocument();
  // Reads the workspace from disk at each call and lists the open paths in stored order, so the
  // comparison at the end covers the order as well as the names.
  auto openEntries = [&] {
    std::vector<List::Entry> stored;
    EXPECT_TRUE(LoadWindowsList(AsBytes(ReadFileBytes(Workspace())), stored));
    std::vector<std::string> open;
    for (const List::Entry& entry : stored) {
      if (entry.open) open.push_back(entry.path);
    }
    return open;
  };
  const std::vector<std::string> before = openEntries();
  ASSERT_EQ(before.size(), 2u);

  opener.opened.clear();
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  // Guards the setup: if the page came back shown, the rest would pass without testing the hidden
  // page.
  ASSERT_FALSE(again->GetManagers().front()->IsShown()) << "the file must store a hidden first page";
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].first, notes);
  EXPECT_EQ(opener.windows.back()->frame, notesPlace);
  TCVelmoranthDoc* reopened = OpenDocumentOf(child);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetParent(), again);
  EXPECT_EQ(reopened->GetHierarchicalId(), "X1");
  again->OnCloseDocument();
  // The second session opened nothing by hand, so equal lists mean the windows were both restored
  // and recorded again.
  EXPECT_EQ(openEntries(), before);
}

// The run caches beside the last output are written with the workspace:
// a worst-case analysis numbers them from 1, the others keep the base name
// for the first run; without an output there is none.
TEST_F(WorkspaceTest, TheRunCachesFollowTheOutputAndTheWorstCaseKind) {
  struct Case {
    const char* name;
    bool outputExists;
    int32_t reRunMode;
    std::vector<std::string> caches;
  };
  const std::vector<Case> cases = {
      {"no output, no caches", false, 0, {}},
      {"a plain run keeps the base name", true, 0, {"top.qvd", "top1.qvd"}},
      {"all corners in one run number from one", true, 3, {"top1.qvd", "top2.qvd"}},
      {"a Monte Carlo run keeps the base name", true, 2, {"top.qvd", "top1.qvd"}},
  };
  top = WriteSchematic("top.qvs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what earlier rounds left in the shared folder, as caches and the output would
    // otherwise carry over into this case.
    for (const auto& item : fs::directory_iterator(folder.Path())) {
      if (item.path().extension() == ".qvd" || item.path().extension() == ".out") fs::remove(item.path());
    }
    if (c.outputExists) WriteFileBytes(folder.File("top.out"), "output\n");
    TCVelmoranthDoc* doc = Open(top);
    ASSERT_NE(doc, nullptr);
    // Two runs give two caches, which is enough to see where the numbering starts: top.qvd and
    // top1.qvd with the base name kept, top1.qvd and top2.qvd when counted from one.
    doc->Data().m_runs.SetRunCount(2);
    doc->GetAnalysisSetup()->ReRun.Mode = c.reRunMode;
    EXPECT_TRUE(doc->SaveProjectWorkspace());
    std::vector<std::string> caches;
    for (const auto& item : fs::directory_iterator(folder.Path())) {
      if (item.path().extension() == ".qvd") caches.push_back(item.path().filename().string());
    }
    // Directory order is not specified, so the names are sorted before comparing. The dot sorts
    // before the digit 1, which puts top.qvd ahead of top1.qvd.
    std::sort(caches.begin(), caches.end());
    EXPECT_EQ(caches, c.caches);
    doc->GetAnalysisSetup()->ReRun.Mode = 0;
    doc->OnCloseDocument();
  }
}

// A block schematic's own graph window, reopened when its parent's
// workspace reopens the block, is below the root: the prompt says so. The
// same window reopened with the block opened alone is the root's own.
TEST_F(WorkspaceTest, AGraphWindowReopenedBelowTheRootSetsThePrompt) {
  constexpr const char* kNotTopLevel = "QV Warning: Waveform Doc not top level";
  // Looks through all status texts since the last clear, because other messages may follow the
  // warning during an open.
  auto warned = [&] {
    return std::find(ui.statusTexts.begin(), ui.statusTexts.end(), kNotTopLevel) != ui.statusTexts.end();
  };
  WriteDesign();
  const std::string graph = folder.File("filterGraph.qvg");
  WriteFileBytes(graph, "layout");
  TCVelmoranthDoc* alone = Open(child);
  ASSERT_NE(alone, nullptr);
  // Opened through the block's own list, so the block's workspace, and not the top's, records the
  // graph window as open.
  ASSERT_NE(alone->WindowsList().OpenEntry(graph, alone), nullptr);
  alone->OnCloseDocument();
  // Cleared so that only texts from the coming reopen are searched.
  ui.statusTexts.clear();
  alone = Open(child);
  ASSERT_NE(alone, nullptr);
  ASSERT_NE(alone->WindowsList().FindDocument(graph), nullptr) << "reopened with the block's workspace";
  EXPECT_FALSE(warned()) << "opened alone the block is its own root";
  alone->OnCloseDocument();

  TCVelmoranthDoc* doc = Open(top);
  ASSERT_NE(doc, nullptr);
  // Leaves the block open when the top closes, so two workspaces now work in turn: the top's
  // reopens the block, and the block's reopens the graph.
  Descend(doc, "X1");
  ASSERT_NE(OpenDocumentOf(child), nullptr);
  doc->OnCloseDocument();
  ui.statusTexts.clear();
  opener.opened.clear();
  TCVelmoranthDoc* again = Open(top);
  ASSERT_NE(again, nullptr);
  TCVelmoranthDoc* block = OpenDocumentOf(child);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetParent(), again);
  ASSERT_NE(block->WindowsList().FindDocument(graph), nullptr);
  // Shows that the graph came through the opener in this session with its own kind, so the warning
  // below goes with a window really reopened.
  EXPECT_NE(std::find(opener.opened.begin(), opener.opened.end(),
                      std::pair<std::string, int32_t>{graph, List::kGraphLayout}),
            opener.opened.end());
  // The same file and the same window as before; only the parent above the block differs, and that
  // alone brings the warning.
  EXPECT_TRUE(warned());
  again->OnCloseDocument();
}

}  // namespace
}  // namespace vel::testing
