// Block pins and connectors kept in step both ways, block schematics
// pointed at another folder or copied there with their whole tree, and a
// pasted symbol file taking its schematics along.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/sheets/component_sheets.h"
#include "dialogs/sheets/connector_dialogs.h"
#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "foundation/paths.h"
#include "libraries/symbol_data_base.h"
#include "platform/property_sheet.h"
#include "tests/document/hierarchy_fixture.h"

namespace vel::testing {
namespace {

// top: X1, X2 on amp.qvs; amp.qvs: Y1, Y2 on filt.qvs; filt.qvs has two
// connectors made for a two-pin block.
class SubSchematicFilesTest : public HierarchyTest {
 protected:
  // The files are built bottom up because each level's blocks store the path of the file below:
  // filt first, then amp, then top. Tests that need a level open on its own open amp or filt
  // themselves; only top is opened here.
  void SetUp() override {
    filt = folder.File("filt.qvs");
    TCVelmoranthDoc* made = NewDocument();
    // The connectors take the names of the block's pins, so filt starts with the nets P0 and P1
    // that the tests compare against.
    ASSERT_TRUE(made->PlaceConnectorsForPins(BlockRecord("", 2)));
    ASSERT_TRUE(made->DoSave(filt));
    made->OnCloseDocument();
    amp = WriteSchematic("amp.qvs", {"Y1", "Y2"}, filt);
    top = WriteSchematic("top.qvs", {"X1", "X2"}, amp);
    root = Open(top);
    // A fatal failure in SetUp keeps the test body from running, so the tests use root without
    // checking it again.
    ASSERT_NE(root, nullptr);
  }
  // The net names of the connectors of the file at `path`, read hidden.
  std::vector<std::string> ConnectorNets(const std::string& path) {
    // A file that does not open gives an empty list, which fails the caller's comparison instead
    // of dereferencing null.
    std::vector<std::string> nets;
    TCVelmoranthDoc* doc = schematicTemplate.OpenHiddenDocument(path);
    if (doc == nullptr) return nets;
    // A connector has its net name in text 4 of its pin 0, while a block has a pin's name in text
    // 0 of that pin. The tests on both directions compare these two slots.
    for (const TCSchematicObject* connector : Connectors(doc)) nets.push_back(connector->GetPinLabelText(0, 4));
    // Closing puts DocumentCount back where it was, so callers may compare the count across this
    // call.
    doc->OnCloseDocument();
    return nets;
  }
  // Pin `pin` of block `name` of `doc` renamed, as the pin editor does.
  static TCSchematicObject& RenamePin(TCVelmoranthDoc* doc, const std::string& name, size_t pin,
                                      const std::string& text) {
    // The reference is to the object on the page itself, so a caller can go on changing its record
    // before handing its address to SyncSubcircuitPorts. The name has to be on the first page.
    TCSchematicObject& block = doc->GetManagers().front()->GetObjectAt(size_t(IndexOf(doc, name)));
    TCSchematicManager::SetPinSlotText(block, pin, 0, text);
    return block;
  }
  std::string PinName(TCVelmoranthDoc* doc, const std::string& name, size_t pin) {
    return doc->GetManagers().front()->GetObjectAt(size_t(IndexOf(doc, name))).GetPinLabelText(pin, 0);
  }
  // D on X1, then on `inner` in the child: the two children.
  bool DescendTwice(const std::string& inner, TCVelmoranthDoc*& ampDoc, TCVelmoranthDoc*& filtDoc) {
    // The path walked decides the ids: with `inner` as "Y2", filt is opened as "X1:Y2". Both
    // blocks of amp lead to the same file, so `inner` changes the id but not the document found.
    Descend(root, "X1");
    ampDoc = OpenDocumentOf(amp);
    // On this return filtDoc is left as the caller set it, so callers start it at nullptr and
    // assert the result.
    if (ampDoc == nullptr) return false;
    Descend(ampDoc, inner);
    filtDoc = OpenDocumentOf(filt);
    return filtDoc != nullptr;
  }
  std::string LibraryPinName(size_t pin) {
    // Reads the first symbol of the first library file, so that file and symbol must exist. This
    // is the shared data base, not the copy of the symbol a block carries in its record.
    return GetVelmoranthDataBase().symbolDataBase.files.front().symbols.front().PinAt(pin).PartAt(0).text;
  }
  std::string filt, amp, top;
  TCVelmoranthDoc* root = nullptr;
};

// SyncSubcircuitPorts is called directly here, without a sheet, on a block whose schematic is not
// open. The result is read back from the file, so the new name must have been saved and not just
// set in memory.
TEST_F(SubSchematicFilesTest, ABlockEditWritesItsPinNamesIntoTheConnectors) {
  EXPECT_EQ(ConnectorNets(filt), (std::vector<std::string>{"P0", "P1"}));
  TCVelmoranthDoc* ampDoc = schematicTemplate.OpenHiddenDocument(amp);
  ASSERT_NE(ampDoc, nullptr);
  // Closed: opened, updated, saved, closed again.
  const size_t documents = schematicTemplate.DocumentCount();
  // The count was taken with amp already open, so only a document left over from the update could
  // change it.
  ampDoc->SyncSubcircuitPorts(&RenamePin(ampDoc, "Y1", 0, "IN"));
  EXPECT_EQ(ConnectorNets(filt), (std::vector<std::string>{"IN", "P1"}));
  EXPECT_EQ(schematicTemplate.DocumentCount(), documents);
  // A missing file: nothing opened, nothing written.
  const int saves = int(file_.saved.size());
  // The pin is renamed as well, so there is a name to write and only the missing file can be what
  // stops it.
  TCSchematicObject& lost = RenamePin(ampDoc, "Y2", 0, "X");
  lost.record.symbol.schematicPath = folder.File("lost.qvs");
  ampDoc->SyncSubcircuitPorts(&lost);
  EXPECT_EQ(int(file_.saved.size()), saves);
  EXPECT_FALSE(FileExists(folder.File("lost.qvs")));
  ampDoc->OnCloseDocument();
}

// Same transfer as the direct call, but reached through EditComponent: the queued function plays
// the user while the sheet is up, and the checks run once the command has returned.
TEST_F(SubSchematicFilesTest, OkOnABlocksSheetCarriesItsPinNamesIntoItsClosedSchematic) {
  TCVelmoranthDoc* ampDoc = Open(amp);
  ASSERT_NE(ampDoc, nullptr);
  // The rename is on the page before the sheet opens and nothing is typed in it, so OK has to pass
  // on the pin names even when the sheet itself changed none.
  RenamePin(ampDoc, "Y1", 1, "OUT");
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    // Cancel is the answer when the sheet cannot be opened; the pin name then never reaches filt
    // and the checks below fail.
    if (!run.Open()) return kIdCancel;
    sheet.PressOk();
    return sheet.GetResult();
  });
  TCHitTestResult hit;
  hit.objectIndex = IndexOf(ampDoc, "Y1");
  hit.hitPart = 1;
  const size_t documents = schematicTemplate.DocumentCount();
  ampDoc->EditComponent(FirstView(ampDoc)->GetManager(), FirstView(ampDoc), hit);
  ASSERT_EQ(ui.sheetCaptions.size(), 1u);
  EXPECT_EQ(ConnectorNets(filt), (std::vector<std::string>{"P0", "OUT"}));
  EXPECT_EQ(schematicTemplate.DocumentCount(), documents) << "opened hidden and closed again";
  EXPECT_TRUE(ampDoc->IsModified());
}

// The child's modified flag as it was before the update decides whether the file is written. An
// unmodified child goes from P0 to IN, is saved and ends unmodified; a modified one goes from IN
// to INPUT in its window only, its file keeps IN and the flag stays set.
TEST_F(SubSchematicFilesTest, AnOpenChildIsSavedOnlyWhenItHeldNoEditsOfItsOwn) {
  TCVelmoranthDoc* ampDoc = nullptr;
  TCVelmoranthDoc* filtDoc = nullptr;
  ASSERT_TRUE(DescendTwice("Y1", ampDoc, filtDoc));
  struct Case {
    const char* name;
    bool ownEdits;
    const char* pinName;
    bool saved;
  };
  // The cases share one child and run in order. The second needs a name other than IN, or there
  // would be no change to leave unsaved.
  const Case cases[] = {{"no edits of its own", false, "IN", true}, {"edits of its own", true, "INPUT", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is set by hand, as this is all the update can see of earlier edits; it also clears
    // what the previous case left.
    filtDoc->SetModifiedFlag(c.ownEdits);
    const std::string before = ReadFileBytes(filt);
    ampDoc->SyncSubcircuitPorts(&RenamePin(ampDoc, "Y1", 0, c.pinName));
    EXPECT_EQ(Connectors(filtDoc)[0]->GetPinLabelText(0, 4), c.pinName) << "the open child is updated";
    EXPECT_EQ(OpenDocumentOf(filt), filtDoc) << "and left open";
    EXPECT_EQ(ReadFileBytes(filt) != before, c.saved);
    EXPECT_EQ(filtDoc->IsModified(), !c.saved);
  }
}

// The block schematic open in a window of its own (File > Open, not
// below this block): that document is updated in its window, never a
// hidden second copy saved over the file behind it.
TEST_F(SubSchematicFilesTest, ASchematicOpenOnItsOwnIsUpdatedInItsWindow) {
  TCVelmoranthDoc* ampDoc = Open(amp);
  ASSERT_NE(ampDoc, nullptr);
  TCVelmoranthDoc* filtDoc = Open(filt);
  ASSERT_NE(filtDoc, nullptr);
  // This is what sets the case apart from a descent: with no parent link, the document can only be
  // found by its path.
  ASSERT_EQ(filtDoc->GetParent(), nullptr);
  struct Case {
    const char* name;
    bool ownEdits;
    const char* pinName;
    bool saved;
  };
  const Case cases[] = {{"no edits of its own", false, "IN", true}, {"edits of its own", true, "INPUT", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filtDoc->SetModifiedFlag(c.ownEdits);
    const std::string before = ReadFileBytes(filt);
    // Counted with the window already open, so a hidden copy left open would show as one more.
    const size_t documents = schematicTemplate.DocumentCount();
    ampDoc->SyncSubcircuitPorts(&RenamePin(ampDoc, "Y1", 0, c.pinName));
    EXPECT_EQ(Connectors(filtDoc)[0]->GetPinLabelText(0, 4), c.pinName) << "the open window is updated";
    EXPECT_EQ(schematicTemplate.DocumentCount(), documents) << "no second copy";
    EXPECT_EQ(OpenDocumentOf(filt), filtDoc);
    EXPECT_EQ(ReadFileBytes(filt) != before, c.saved);
    EXPECT_EQ(filtDoc->IsModified(), !c.saved);
  }
}

// UpdateParentBlockPin returns the index of the renamed pin, or -2 when nothing was renamed. The
// child finds its block in the parent by its own id, and the new name then goes to the blocks of
// that symbol and to the library.
TEST_F(SubSchematicFilesTest, AConnectorEditRenamesTheParentBlocksPinEverywhere) {
  TCVelmoranthDoc* ampDoc = nullptr;
  TCVelmoranthDoc* filtDoc = nullptr;
  ASSERT_TRUE(DescendTwice("Y2", ampDoc, filtDoc));
  ASSERT_EQ(filtDoc->GetHierarchicalId(), "X1:Y2");
  // Cleared so that the flag checked below can only come from the rename.
  ampDoc->SetModifiedFlag(false);
  EXPECT_EQ(filtDoc->UpdateParentBlockPin(0, "IN"), 0);
  EXPECT_EQ(PinName(ampDoc, "Y1", 0), "IN") << "every block of the symbol";
  EXPECT_EQ(PinName(ampDoc, "Y2", 0), "IN");
  EXPECT_EQ(LibraryPinName(0), "IN") << "and the library symbol";
  EXPECT_TRUE(ampDoc->IsModified());
  EXPECT_EQ(PinName(root, "X1", 0), "P0") << "the level above is another schematic";
  // A name another pin carries would give two connectors one id.
  ui.logLines.clear();
  // Pin 0 is named IN by now, and "in" for pin 1 counts as the same name, so the comparison
  // ignores letter case.
  EXPECT_EQ(filtDoc->UpdateParentBlockPin(1, "in"), -2);
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Warning");
  EXPECT_EQ(PinName(ampDoc, "Y1", 1), "P1");
  EXPECT_EQ(LibraryPinName(1), "P1");
  // One level up the block is found by its own id.
  TCVelmoranthDoc* ampChild = ampDoc;
  // The id of amp is X1, yet the pin is checked on X2: the block found by id only tells which
  // symbol is meant, and the other block of that symbol follows.
  EXPECT_EQ(ampChild->UpdateParentBlockPin(1, "OUT"), 1);
  EXPECT_EQ(PinName(root, "X2", 1), "OUT");
}

// OK on a block whose sheet changed its schematic: the links are made
// afresh (an entry no block uses any more goes) only when the path names
// another file; a change of letter case alone names the same one.
TEST_F(SubSchematicFilesTest, ABlockEditRemakesTheLinksOnlyForAnotherFile) {
  using List = TCDocumentWindowsList;
  struct Case {
    const char* name;
    std::string newPath;
    bool staleKept;
    std::vector<std::string> files;  // the kind-1 entries afterwards, besides a kept stale one
  };
  // Only the file name changes case, as in AMP.QVS for amp.qvs; the folder part stays as it is.
  const std::string caseOnly = GetDirectory(amp) + ToUpperAscii(GetFileName(amp));
  // Both cases edit X1 of the same root while X2 stays on amp. After the first, the two spellings
  // must share one entry; after the second, X1 leads to filt and X2 still to amp, hence two
  // entries.
  const Case cases[] = {
      {"letter case alone", caseOnly, true, {amp}},
      {"another file", filt, false, {amp, filt}},
  };
  const std::string stale = folder.File("stale.qvs");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No block is called X9, so this entry can only survive if the links were left alone. That
    // makes it the marker for whether they were remade.
    root->WindowsList().AddOrUpdateEntry(stale, List::kSubSchematic, root, {"X9"}, "X9");
    const std::string newPath = c.newPath;
    ui.QueueSheet([newPath](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      // As attaching does: the sheet's record names the schematic.
      dynamic_cast<TCMasterSheet&>(sheet).Record().symbol.schematicPath = newPath;
      sheet.PressOk();
      return sheet.GetResult();
    });
    TCHitTestResult hit;
    hit.objectIndex = IndexOf(root, "X1");
    hit.hitPart = 1;
    root->EditComponent(FirstView(root)->GetManager(), FirstView(root), hit);
    // Checked in both cases, since a path that differs only in letter case is still stored as
    // given even though the links stay.
    EXPECT_EQ(FirstView(root)->GetManager()->GetObjectAt(size_t(hit.objectIndex)).record.symbol.schematicPath,
              newPath);
    std::vector<std::string> files;
    bool staleFound = false;
    for (const List::Entry& entry : root->WindowsList().Entries()) {
      if (entry.kind != List::kSubSchematic) continue;
      if (SamePath(entry.path, stale)) {
        staleFound = true;
      } else {
        files.push_back(entry.path);
      }
    }
    EXPECT_EQ(staleFound, c.staleKept);
    // Sorted on both sides because the order of the entries is not part of what is tested.
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = c.files;
    std::sort(expected.begin(), expected.end());
    // A path in another letter case collapses into the entry of the file.
    for (std::string& file : files) {
      if (SamePath(file, amp)) file = amp;
    }
    EXPECT_EQ(files, expected);
    // Removed so that each case adds the marker itself; in the second case it is already gone.
    root->WindowsList().RemoveEntry(stale);
  }
}

// OK on a block whose schematic is open below this one links that child
// to the block again: a new designator becomes its id and its title.
TEST_F(SubSchematicFilesTest, OkOnABlockRelinksItsOpenSchematicUnderItsNewName) {
  // The child is opened through X1 but the block edited below is X2. Its link therefore moves from
  // X1 to the edited block, which is more than a rename of the block it came from.
  Descend(root, "X1");
  TCVelmoranthDoc* ampDoc = OpenDocumentOf(amp);
  ASSERT_NE(ampDoc, nullptr);
  ASSERT_EQ(ampDoc->GetHierarchicalId(), "X1");
  ui.QueueSheet([](TCPropertySheet& sheet) {
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    // The designator is typed on page 0, so that page is made active first if the sheet opened on
    // another one.
    if (sheet.GetActiveIndex() != 0 && !sheet.SetActivePage(0)) return kIdCancel;
    run.Controls(0).SetText(1062, "X5");
    sheet.PressOk();
    return sheet.GetResult();
  });
  TCHitTestResult hit;
  hit.objectIndex = IndexOf(root, "X2");
  hit.hitPart = 1;
  root->EditComponent(FirstView(root)->GetManager(), FirstView(root), hit);
  // The block is renamed in place: X5 is found at the index X2 had.
  ASSERT_EQ(IndexOf(root, "X5"), hit.objectIndex);
  EXPECT_EQ(ampDoc->GetHierarchicalId(), "X5");
  // X5 takes the place of X2 in the list and X1 stays, although the child's current id is now X5.
  EXPECT_EQ(ampDoc->GetInstanceIds(), (std::vector<std::string>{"X1", "X5"}));
  EXPECT_EQ(ampDoc->GetParent(), root);
  const std::string title = FirstView(ampDoc)->GetFrameTitle();
  EXPECT_NE(title.find(" (Subcircuit Schematic) - X5"), std::string::npos) << title;
  const TCDocumentWindowsList::Entry* entry = root->WindowsList().FindEntry(amp);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->instanceId, "X5");
  EXPECT_EQ(entry->document.Get(), &ampDoc->AsAssociatedDocument());
}

// OK on a connector of a child: the parent's blocks take its net name as
// the pin name and the connector the index of that pin; a name another
// pin carries is refused and the connector keeps the id it showed.
TEST_F(SubSchematicFilesTest, OkOnAConnectorNamesTheBlockPinAndTakesItsIndex) {
  TCVelmoranthDoc* ampDoc = nullptr;
  TCVelmoranthDoc* filtDoc = nullptr;
  ASSERT_TRUE(DescendTwice("Y2", ampDoc, filtDoc));
  TCSchematicManager* page = FirstView(filtDoc)->GetManager();
  // The connector is looked up by kind and net name, as its index on the page is not fixed by the
  // test; -1 stands for not found and is caught before it is used as an index.
  int32_t second = -1;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    if (page->GetObjectAt(i).GetKind() == 21 && page->GetObjectAt(i).GetPinLabelText(0, 4) == "P1") second = int32_t(i);
  }
  ASSERT_GE(second, 0);
  struct Case {
    const char* name;
    const char* typed;
    const char* pinIdAfter;
    const char* blockPin;  // pin 1 of both blocks and of the library symbol
    bool warned;
  };
  // The second case builds on the first: pin 1 is OUT by then, and must still be OUT after P0 is
  // refused because pin 0 carries it.
  const Case cases[] = {
      {"a new name", "OUT", "1", "OUT", false},
      {"the name of pin 0", "P0", "1.0", "OUT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The id as a hand-edited file may hold it: read as a value.
    page->GetObjectAt(size_t(second)).record.LabelAt(2).text = "1.0";
    ui.logLines.clear();
    const std::string typed = c.typed;
    ui.QueueSheet([typed](TCPropertySheet& sheet) {
      InMemorySheetRun run(sheet);
      if (!run.Open()) return kIdCancel;
      run.Controls(0).SetText(TCConnectorPage::kName, typed);
      sheet.PressOk();
      return sheet.GetResult();
    });
    TCHitTestResult hit;
    hit.objectIndex = second;
    hit.hitPart = 1;
    filtDoc->EditComponent(page, FirstView(filtDoc), hit);
    const TCSchematicObject& connector = page->GetObjectAt(size_t(second));
    // The typed net name stays on the connector in both cases; a refusal only holds back the block
    // pin, the library pin and the id.
    EXPECT_EQ(connector.GetPinLabelText(0, 4), c.typed);
    EXPECT_EQ(connector.GetLabelText(2), c.pinIdAfter);
    EXPECT_EQ(PinName(ampDoc, "Y1", 1), c.blockPin);
    EXPECT_EQ(PinName(ampDoc, "Y2", 1), c.blockPin);
    EXPECT_EQ(LibraryPinName(1), c.blockPin);
    EXPECT_EQ(PinName(ampDoc, "Y1", 0), "P0");
    EXPECT_EQ(!ui.logLines.empty() && ui.logLines.back().title == "Warning", c.warned);
  }
}

// Each step removes one thing the call depends on, in the order parent, pin index, block in the
// parent, symbol in the library. All of them return -2, so the log text is what tells the last two
// apart.
TEST_F(SubSchematicFilesTest, TheParentBlockPinFailsWithItsLogLines) {
  EXPECT_EQ(root->UpdateParentBlockPin(0, "IN"), -2) << "no parent";
  Descend(root, "X1");
  TCVelmoranthDoc* ampDoc = OpenDocumentOf(amp);
  ASSERT_NE(ampDoc, nullptr);
  EXPECT_EQ(ampDoc->UpdateParentBlockPin(-1, "IN"), -2) << "no pin";
  // Text 3 of a block is its designator. With X1 renamed behind the child's back, the child still
  // looks for X1 and finds no block.
  FirstView(root)->GetManager()->GetObjectAt(size_t(IndexOf(root, "X1"))).record.LabelAt(3).text = "X9";
  ui.logLines.clear();
  EXPECT_EQ(ampDoc->UpdateParentBlockPin(0, "IN"), -2);
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Warning");
  EXPECT_EQ(ui.logLines[0].text, "No symbol for this schematic found");
  // The block must be found again, or the next call would stop at the same message and never get
  // to the library lookup.
  FirstView(root)->GetManager()->GetObjectAt(size_t(IndexOf(root, "X9"))).record.LabelAt(3).text = "X1";
  GetVelmoranthDataBase().symbolDataBase.files.front().symbols.front().symbol.symbolName = "Gone";
  ui.logLines.clear();
  EXPECT_EQ(ampDoc->UpdateParentBlockPin(0, "IN"), -2);
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].text, "The symbol for the schematic was not found in data base");
}

// The last separator may be a backslash, a slash or '>': "lib>amp.qvs" and "/x/y/amp.qvs" both
// become "/lib/amp.qvs". A path with no separator is taken whole as the file name.
TEST_F(SubSchematicFilesTest, RelocationKeepsTheFileNameAfterTheLastSeparator) {
  TCVelmoranthDoc* doc = NewDocument();
  const char* stored[] = {"C:\\a\\b\\amp.qvs", "lib>amp.qvs", "/x/y/amp.qvs", "amp.qvs"};
  for (const char* path : stored) AddBlock(doc, "B", path);
  // A part with no schematic model must keep its empty path; giving it the folder would make it
  // look like a block with a schematic.
  const int32_t plain = FirstView(doc)->GetManager()->AddObjectFromBuiltin(kResistorEntry);
  EXPECT_TRUE(doc->RelocateSubSchematicPaths("/lib/"));
  const TCSchematicManager* page = doc->GetManagers().front().get();
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    const TCSchematicObjectData& record = page->GetObjectAt(i).record;
    if (record.modelKind == TCSchematicObjectData::kSchematicModel) {
      EXPECT_EQ(record.symbol.schematicPath, "/lib/amp.qvs");
    }
  }
  EXPECT_TRUE(page->GetObjectAt(size_t(plain)).record.symbol.schematicPath.empty());
}

TEST_F(SubSchematicFilesTest, ATreeIsCopiedOnceWithEachCopyPointingAtTheCopiesBelow) {
  // The folder is passed with its trailing slash, as it is joined directly to the file name: into
  // + "amp.qvs".
  const std::string into = folder.File("copy") + "/";
  std::filesystem::create_directory(into);
  EXPECT_TRUE(root->CopySubSchematicsTo(into));
  // Read from the copied file, so the blocks inside amp were redirected before that copy was
  // saved.
  EXPECT_EQ(AttachedPaths(into + "amp.qvs"), (std::vector<std::string>{into + "filt.qvs", into + "filt.qvs"}));
  EXPECT_TRUE(FileExists(into + "filt.qvs"));
  EXPECT_EQ(file_.SavesOf(into + "amp.qvs"), 1) << "used by two blocks, copied once";
  EXPECT_EQ(file_.SavesOf(into + "filt.qvs"), 1);
  EXPECT_EQ(AttachedPaths(top), (std::vector<std::string>{amp, amp})) << "the caller relocates the top";
  EXPECT_TRUE(ui.messages.empty());
}

// Z1 and Z2 use different files that would both land on into/f.qvs. The answer decides which file
// ends up there, and `kept` carries the paths that were not copied from the copy step to the
// relocation.
TEST_F(SubSchematicFilesTest, TwoFilesOfOneNameAskBeforeTheSecondReplacesTheFirst) {
  std::filesystem::create_directory(folder.File("d1"));
  std::filesystem::create_directory(folder.File("d2"));
  const std::string first = WriteSchematic("d1/f.qvs");
  const std::string second = WriteSchematic("d2/f.qvs", {"Q1"}, "");
  const std::string mixed = WriteSchematic("mixed.qvs", {"Z1"}, first);
  struct Case {
    const char* name;
    MessageAnswer answer;
    bool ok;
    std::string secondLink;  // where the block on d2/f.qvs points afterwards
  };
  const std::string into = folder.File("into") + "/";
  const Case cases[] = {{"No keeps the first", MessageAnswer::No, false, second},
                        {"Yes replaces it", MessageAnswer::Yes, true, into + "f.qvs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target is emptied for each case, so the clash comes from the two sources and not from a
    // file the previous case left.
    std::filesystem::remove_all(into);
    std::filesystem::create_directory(into);
    TCVelmoranthDoc* doc = schematicTemplate.OpenHiddenDocument(mixed);
    ASSERT_NE(doc, nullptr);
    // Z2 is added only to the open document and never saved, so each case opens mixed.qvs with Z1
    // alone.
    AddBlock(doc, "Z2", second);
    ui.messages.clear();
    ui.QueueAnswer(c.answer);
    std::vector<std::string> kept;
    EXPECT_EQ(doc->CopySubSchematicsTo(into, &kept), c.ok);
    EXPECT_EQ(ui.messages.size(), 1u) << "one question for the clash";
    // Without `kept`, the No case would send Z2 to into/f.qvs as well, which holds the contents of
    // the first file.
    doc->RelocateSubSchematicPaths(into, kept);
    const TCSchematicManager* page = doc->GetManagers().front().get();
    EXPECT_EQ(page->GetObjectAt(size_t(IndexOf(doc, "Z1"))).record.symbol.schematicPath, into + "f.qvs");
    EXPECT_EQ(page->GetObjectAt(size_t(IndexOf(doc, "Z2"))).record.symbol.schematicPath, c.secondLink);
    doc->OnCloseDocument();
  }
}

TEST_F(SubSchematicFilesTest, ACycleMadeOutsideTheEditorEndsTheCopyWithALogLine) {
  // An attachment edited by hand: filt holds a block of the top.
  TCVelmoranthDoc* filtDoc = schematicTemplate.OpenHiddenDocument(filt);
  ASSERT_NE(filtDoc, nullptr);
  // This closes the loop top, amp, filt, top. It is made on a hidden document and saved before the
  // copy, since root's tree is followed through the files.
  AddBlock(filtDoc, "W1", top);
  ASSERT_TRUE(filtDoc->DoSave(filt));
  filtDoc->OnCloseDocument();
  const std::string into = folder.File("loop") + "/";
  std::filesystem::create_directory(into);
  ui.logLines.clear();
  EXPECT_FALSE(root->CopySubSchematicsTo(into));
  ASSERT_EQ(ui.logLines.size(), 1u);
  EXPECT_EQ(ui.logLines[0].title, "Error");
  // The path named is the file met for the second time, here the top, which is where the descent
  // stops.
  EXPECT_EQ(ui.logLines[0].text, "Invalid recussive symbol: " + top);
  EXPECT_FALSE(FileExists(into + "top.qvs"));
}

// Here the start is a symbol record and not a document: CopySchematicsIntoFolder copies the
// schematic the symbol names, with the tree below it, into the data base's folder and rewrites the
// symbol's own path.
TEST_F(SubSchematicFilesTest, APastedSymbolFileTakesItsSchematicsAlong) {
  TCSubSchematicRelinker relinker;
  const std::string into = folder.File("pasted") + "/";
  std::filesystem::create_directory(into);
  TCSymbolDataBaseData pasted;
  pasted.folder = into;
  pasted.fileName = "Pasted.qvm";
  pasted.symbols.push_back(BlockRecord(amp, 2));
  EXPECT_TRUE(pasted.CopySchematicsIntoFolder());
  EXPECT_EQ(pasted.symbols[0].symbol.schematicPath, into + "amp.qvs");
  EXPECT_EQ(AttachedPaths(into + "amp.qvs"), (std::vector<std::string>{into + "filt.qvs", into + "filt.qvs"}))
      << "the nested blocks point at the copies";
  // The copy two levels down is opened too, to show that its contents came along and not just its
  // name.
  EXPECT_EQ(ConnectorNets(into + "filt.qvs"), (std::vector<std::string>{"P0", "P1"}));
  EXPECT_EQ(AttachedPaths(amp), (std::vector<std::string>{filt, filt})) << "the originals stay";
}

}  // namespace
}  // namespace vel::testing
