// The windows list's entries: lookups by path and document, open and
// close with each window's place, detaching, removing, and reopening a
// loaded list, against a scripted opener.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/companion_opener.h"
#include "document/document_windows_list_file.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

using List = TCDocumentWindowsList;

// Records what the list does to a window. The placed counter is needed beside the frame because
// putting back a default placement would leave the frame looking untouched.
class FramedDouble final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override { ++closes; }
  std::optional<WindowPlacement> GetFramePlacement() const override { return frame; }
  void SetFramePlacement(const WindowPlacement& placement) override {
    frame = placement;
    ++placed;
  }
  // Answers whatever hasFrame says, so a test can imitate a document whose frame window is gone by
  // clearing that flag.
  bool ActivateFrame() override {
    ++activations;
    return hasFrame;
  }
  WindowPlacement frame = WindowPlacement::Default();
  bool hasFrame = true;
  int closes = 0;
  int placed = 0;
  int activations = 0;
};

// Becomes the installed opener for its lifetime and puts the earlier one back when destroyed.
// Copying is deleted because the installed pointer is this very object, and a copy's destructor
// would restore the earlier opener too soon.
class ScriptedOpener final : public TCCompanionOpener {
 public:
  ScriptedOpener() : previous_(InstallCompanionOpener(this)) {}
  ~ScriptedOpener() override { InstallCompanionOpener(previous_); }
  ScriptedOpener(const ScriptedOpener&) = delete;
  ScriptedOpener& operator=(const ScriptedOpener&) = delete;

  TCAssociatedDocument* OpenCompanion(const std::string& path, int32_t kind, TCVelmoranthDoc&) override {
    opened.push_back({path, kind});
    // One window per path, kept after a close and handed out again on the next open. That lets a
    // test see a saved place being put back on a window it already holds.
    auto& window = windows[path];
    if (!window) window = std::make_unique<FramedDouble>();
    return window.get();
  }
  bool OpenFile(const std::string&) override { return false; }
  void NewTextFile() override {}

  std::vector<std::pair<std::string, int32_t>> opened;
  std::map<std::string, std::unique_ptr<FramedDouble>> windows;

 private:
  TCCompanionOpener* previous_;
};

class DocumentWindowsListTest : public DocumentTest {
 protected:
  // A file that exists, in the temporary folder.
  std::string Existing(const std::string& name) {
    const std::string path = folder.File(name);
    // A non-fatal check, since the fatal gtest assertions cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(WriteTextFileForTest(path));
    return path;
  }
  static bool WriteTextFileForTest(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fputs("text\n", file);
    // The result of fclose counts as well, because buffered text may only reach the disk there.
    return std::fclose(file) == 0;
  }

  TempFolder folder;
  ScriptedOpener opener;
};

TEST_F(DocumentWindowsListTest, LookupsFollowThePathRulesAndTheInstanceIdRule) {
  List list;
  list.AddOrUpdateEntry("/p/Notes.txt", List::kPlainText, nullptr, {}, "");
  list.AddOrUpdateEntry("/p/blk.qvs", List::kSubSchematic, nullptr, {"X1"}, "X1");
  // A second entry of the same file for another instance.
  List::Entry second;
  second.path = "/p/blk.qvs";
  second.kind = List::kSubSchematic;
  second.instanceId = "X2";
  // Pushed directly because AddOrUpdateEntry would find the path already listed and change the
  // first entry instead of adding a twin.
  list.MutableEntries().push_back(second);
  FramedDouble doc;
  list.MutableEntries()[2].document = TCWeakLink<TCAssociatedDocument>(&doc);

  struct Lookup {
    const char* name;
    int found;
    int expected;
  };
  // The lookups run while this table is being built, so the results belong to the list as it
  // stands here, before the updates further down.
  const std::vector<Lookup> lookups = {
      {"another letter case", list.FindEntryByPath("/P/NOTES.TXT"), 0},
      {"backslashes", list.FindEntryByPath("\\p\\notes.txt"), 0},
      {"no instance id: the first of the path", list.FindEntryByPath("/p/blk.qvs"), 1},
      {"instance id X2", list.FindEntryByPath("/p/BLK.qvs", "X2"), 2},
      {"instance id not listed", list.FindEntryByPath("/p/blk.qvs", "X3"), -1},
      {"instance ids compare exactly", list.FindEntryByPath("/p/blk.qvs", "x2"), -1},
      {"a path without an entry", list.FindEntryByPath("/p/other.txt"), -1},
      {"by document", list.FindEntryByDocument(&doc), 2},
      {"by document and its id", list.FindEntryByDocument(&doc, "X2"), 2},
      {"by document and another id", list.FindEntryByDocument(&doc, "X1"), -1},
      {"no document", list.FindEntryByDocument(nullptr), -1},
  };
  for (const Lookup& lookup : lookups) EXPECT_EQ(lookup.found, lookup.expected) << lookup.name;
  // Entry 2 does hold a document, but a lookup by path alone stops at entry 1 of the same file.
  EXPECT_EQ(list.FindDocument("/P/BLK.QVS"), nullptr) << "the first entry of the path holds none";

  // An update in another letter case keeps one entry, now in that case;
  // an update of a doubled path always changes the first.
  list.AddOrUpdateEntry("/P/NOTES.txt", List::kPlainText, nullptr, {}, "");
  // Entry 1 goes from X1 to X9 while its twin keeps X2, so the list still has three entries.
  list.AddOrUpdateEntry("/p/blk.qvs", List::kSubSchematic, nullptr, {"X9"}, "X9");
  ASSERT_EQ(list.Entries().size(), 3u);
  EXPECT_EQ(list.Entries()[0].path, "/P/NOTES.txt");
  EXPECT_EQ(list.Entries()[1].instanceId, "X9");
  EXPECT_EQ(list.Entries()[2].instanceId, "X2");
  EXPECT_FALSE(list.CloseEntry("/p/none.txt"));
  EXPECT_FALSE(list.RemoveEntry("/p/none.txt"));
  // Opening does not add an entry for a path that was not listed.
  EXPECT_EQ(list.OpenEntry("/p/none.txt", NewDocument()), nullptr);
}

TEST_F(DocumentWindowsListTest, RemovingAKindLeavesOpenEntriesUnlessAllAreAsked) {
  List list;
  FramedDouble openChild;
  FramedDouble netlist;
  list.AddOrUpdateEntry("/p/a.qvs", List::kSubSchematic, nullptr, {}, "X1", &openChild);
  // A closed entry of the same file (another instance), then others.
  List::Entry closedTwin;
  closedTwin.path = "/p/a.qvs";
  closedTwin.kind = List::kSubSchematic;
  closedTwin.instanceId = "X2";
  list.MutableEntries().push_back(closedTwin);
  list.AddOrUpdateEntry("/p/b.qvs", List::kSubSchematic, nullptr, {}, "X3");
  list.AddOrUpdateEntry("/p/amp.cir", List::kNetlist, nullptr, {}, "", &netlist);

  // Of four entries, the closed twin X2 and the closed X3 go. The open X1 shares its path with the
  // twin, so the choice has to be made for each entry and not for each path.
  list.RemoveSchematicEntries(false);
  ASSERT_EQ(list.Entries().size(), 2u);
  EXPECT_EQ(list.Entries()[0].instanceId, "X1");
  EXPECT_EQ(list.Entries()[0].document.Get(), &openChild);
  EXPECT_EQ(list.Entries()[1].path, "/p/amp.cir");
  EXPECT_EQ(openChild.closes, 0);

  // With true the open sub-schematic goes as well, and its document is closed once on the way out;
  // the netlist is another kind and is left alone.
  list.RemoveEntriesOfKind(List::kSubSchematic, true);
  ASSERT_EQ(list.Entries().size(), 1u);
  EXPECT_EQ(openChild.closes, 1);
  EXPECT_EQ(netlist.closes, 0);
  // The path matches in another letter case, and the true argument closes the open document before
  // the entry is dropped.
  EXPECT_TRUE(list.RemoveEntry("/p/AMP.cir", true));
  EXPECT_EQ(netlist.closes, 1);
  EXPECT_TRUE(list.Entries().empty());
}

TEST_F(DocumentWindowsListTest, OpeningAndClosingKeepEachWindowsPlace) {
  TCVelmoranthDoc* owner = NewDocument();
  const std::string notes = Existing("Notes.txt");
  const std::string netlist = Existing("amp.cir");
  List list;
  list.AddOrUpdateEntry(notes, List::kPlainText, owner, {}, "");
  list.AddOrUpdateEntry(netlist, List::kNetlist, owner, {}, "");
  // The first .dat file is only named and the second really exists, so the refusals below cannot
  // be put down to a missing file alone.
  list.AddOrUpdateEntry(folder.File("x.dat"), 8, owner, {}, "");
  list.AddOrUpdateEntry(Existing("y.dat"), 9, owner, {}, "");

  // Kinds 8 and 9 have no template: nothing opens, even for a file there.
  EXPECT_EQ(list.OpenEntryAt(2, owner), nullptr);
  EXPECT_EQ(list.OpenEntryAt(3, owner), nullptr);
  EXPECT_FALSE(list.Entries()[3].open);
  EXPECT_TRUE(opener.opened.empty());

  TCAssociatedDocument* opened = list.OpenEntry(notes, owner);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opener.opened, (std::vector<std::pair<std::string, int32_t>>{{notes, List::kPlainText}}));
  // The reference stays good through the whole test because the opener's map owns the window and
  // nothing is erased from it.
  FramedDouble& window = *opener.windows[notes];
  EXPECT_EQ(window.placed, 0) << "no place known yet";
  // Differs from the default both in show command and rectangle, so a place that was lost cannot
  // pass for one that was kept.
  WindowPlacement moved = WindowPlacement::Default();
  moved.showCommand = WindowPlacement::kShowNormal;
  moved.normalPosition = {15, 25, 415, 325};
  window.frame = moved;

  // Close keeps the kind and takes the place; the next open puts it back.
  EXPECT_TRUE(list.CloseEntry(notes));
  EXPECT_EQ(window.closes, 1);
  // Refers into the list's own storage, which is usable here because no entry is added or removed
  // while it is in use.
  const List::Entry& entry = list.Entries()[0];
  EXPECT_EQ(entry.kind, List::kPlainText);
  EXPECT_FALSE(entry.open);
  EXPECT_TRUE(entry.placementValid);
  EXPECT_EQ(entry.placement, moved);
  // The window is reset first, so the moved place seen after the open can only have come from the
  // entry.
  window.frame = WindowPlacement::Default();
  ASSERT_EQ(list.OpenEntry(notes, owner), &window);
  EXPECT_EQ(window.frame, moved);

  // Detached by the document itself: the place is kept with the entry.
  moved.normalPosition = {5, 5, 105, 105};
  window.frame = moved;
  EXPECT_TRUE(list.DetachDocument(&window));
  EXPECT_EQ(list.Entries()[0].placement, moved);
  EXPECT_FALSE(list.Entries()[0].open);
  // The first detach cleared the entry's document, so a second one finds nothing to detach.
  EXPECT_FALSE(list.DetachDocument(&window));

  // An open document that lost its frame is forgotten by the next open.
  list.OpenEntry(netlist, owner);
  // From here ActivateFrame answers false, which is how the list learns that the window is gone.
  opener.windows[netlist]->hasFrame = false;
  List::Entry& child = list.MutableEntries()[1];
  child.kind = List::kSubSchematic;  // activated, not reopened by the opener
  // The failed activation gives null and also clears the open flag and the document, so the entry
  // does not stay marked open with nothing behind it.
  EXPECT_EQ(list.OpenEntryAt(1, owner), nullptr);
  EXPECT_FALSE(list.Entries()[1].open);
  EXPECT_EQ(list.Entries()[1].document.Get(), nullptr);
}

TEST_F(DocumentWindowsListTest, AReloadedListReopensWhatWasOpenWhereItWas) {
  TCVelmoranthDoc* owner = NewDocument();
  const std::string notes = Existing("Notes.txt");
  // Only a name: the file is never created, so the entry marked open has nothing to reopen.
  const std::string gone = folder.File("gone.out");
  WindowPlacement place = WindowPlacement::Default();
  place.showCommand = WindowPlacement::kShowNormal;
  place.normalPosition = {40, 50, 640, 450};
  // The first entry leaves its kind at the default, which the opener later receives as kPlainText.
  std::vector<List::Entry> stored(3);
  stored[0].path = notes;
  stored[0].open = true;
  stored[0].placementValid = true;
  stored[0].placement = place;
  stored[1].path = gone;
  stored[1].kind = List::kOutput;
  stored[1].open = true;
  stored[2].path = Existing("amp.cir");
  stored[2].kind = List::kNetlist;
  std::vector<List::Entry> loaded;
  // Goes through the stored bytes and not a plain copy, so the open flag, kind and place must all
  // survive the file format.
  ASSERT_TRUE(LoadWindowsList(StoreWindowsList(stored), loaded));
  List list;
  list.ReplaceEntries(loaded);
  EXPECT_TRUE(list.Entries()[1].open) << "open until reopened";
  // After a load an entry can be open without a document; ReopenAll settles that state by opening
  // the window or clearing the flag.
  EXPECT_EQ(list.Entries()[1].document.Get(), nullptr);

  list.ReopenAll(owner);
  // One request for three entries: the missing file is dropped before the opener is asked, and the
  // closed netlist is not considered.
  EXPECT_EQ(opener.opened, (std::vector<std::pair<std::string, int32_t>>{{notes, List::kPlainText}}));
  EXPECT_EQ(opener.windows[notes]->frame, place);
  EXPECT_TRUE(list.Entries()[0].open);
  EXPECT_FALSE(list.Entries()[1].open) << "its file is gone";
  EXPECT_FALSE(list.Entries()[2].open) << "it was closed";

  // Placements taken from every open window, then a close of all keeps
  // the entries and their kinds.
  place.normalPosition = {1, 2, 301, 202};
  opener.windows[notes]->frame = place;
  // Takes the place from the live window without closing it; the count of closes below is still
  // only the one from CloseAll.
  list.SaveAllPlacements();
  EXPECT_EQ(list.Entries()[0].placement, place);
  list.CloseAll();
  EXPECT_EQ(opener.windows[notes]->closes, 1);
  ASSERT_EQ(list.Entries().size(), 3u);
  EXPECT_EQ(list.Entries()[1].kind, List::kOutput);
  for (const List::Entry& entry : list.Entries()) EXPECT_FALSE(entry.open);
}

}  // namespace
}  // namespace vel::testing
