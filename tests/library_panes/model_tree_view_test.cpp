/*
 * Drives the model tree pane over an in-memory tree control. The database holds the libraries and
 * models, the control holds the items, and each record keeps the handle of its item, so a test
 * changes one side through a pane command and checks that the other follows. Refresh fills the
 * tree, after which items are looked up by path and name and selected before a command runs.
 * Answers, typed texts and file choices are queued in ui_ ahead of the command that asks for them.
 */
#include "libraries/panes/model_tree_view.h"

#include <gtest/gtest.h>

#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

using Item = LibraryTreeControl::Item;

class ModelTreePaneTest : public LibraryPanesTest {
 protected:
  // Looks the item up afresh at each call, so it finds the one that is current after a command has
  // changed the tree.
  Item ModelItem(const std::string& path, const std::string& name) const {
    return models_.FindModelItem(path, name);
  }
};

TEST_F(ModelTreePaneTest, AnEmptyDatabaseFillsNothingAndSelectsNothing) {
  models_.Refresh();
  EXPECT_TRUE(modelControl_.Children(LibraryTreeControl::kNoItem).empty());
  EXPECT_EQ(modelControl_.Selected(), LibraryTreeControl::kNoItem);
  // Both indices are -1 with nothing selected.
  EXPECT_EQ(models_.GetSelectedLibraryIndex(), -1);
  EXPECT_EQ(models_.GetSelectedModelIndex(), -1);
}

TEST_F(ModelTreePaneTest, RefreshListsLibrariesAndModelsInOrderAndSelectsTheLast) {
  // QB before QA, so a pane that sorted its entries would fail the order check below.
  const std::string first = AddModelLibrary("a", "Bipolar.lib", {"QB_XN", "QA_XN"});
  const std::string second = AddModelLibrary("b", "Diodes.lib", {"D1_XN"});
  models_.Refresh();
  const std::vector<Item> roots = modelControl_.Children(LibraryTreeControl::kNoItem);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(Texts(modelControl_, LibraryTreeControl::kNoItem), (std::vector<std::string>{"Bipolar", "Diodes"}));
  EXPECT_EQ(Texts(modelControl_, roots[0]), (std::vector<std::string>{"QB_XN", "QA_XN"}));
  // A library item has image 0 and, when selected, 1; a model item has image 2.
  EXPECT_EQ(modelControl_.Image(roots[0]), 0);
  EXPECT_EQ(modelControl_.SelectedImage(roots[0]), 1);
  EXPECT_EQ(modelControl_.Image(modelControl_.Children(roots[0])[0]), 2);
  EXPECT_EQ(modelControl_.Data(modelControl_.Children(roots[0])[0]), 0);
  // The last library is selected, not its model, which is why the entry name below is empty while
  // the path is known.
  EXPECT_EQ(modelControl_.Selected(), roots[1]);
  EXPECT_EQ(models_.GetSelectedLibraryPath(), second);
  EXPECT_EQ(models_.GetSelectedEntryName(), "");
  // The records keep their items; the look-ups read them.
  EXPECT_EQ(Db().ModelLibrary(0)->treeItem, roots[0]);
  EXPECT_EQ(models_.FindLibraryItem(first), roots[0]);
  // The look-up ignores case: qa_xn finds QA_XN, the second entry.
  EXPECT_EQ(ModelItem(first, "qa_xn"), modelControl_.Children(roots[0])[1]);
  EXPECT_EQ(ModelItem(first, "nothing"), LibraryTreeControl::kNoItem);
  EXPECT_EQ(models_.FindLibraryItem("/no/such.lib"), LibraryTreeControl::kNoItem);
}

// Both libraries are titled "Parts", so a look-up by title would answer with the first, index 0.
// The expected index 1 can only come from the item itself.
TEST_F(ModelTreePaneTest, ALibraryIsFoundByItsItemsIdWhenTwoShareATitle) {
  AddModelLibrary("one", "Parts.lib", {"QONE_XN"});
  const std::string second = AddModelLibrary("two", "Parts.lib", {"QTWO_XN"});
  models_.Refresh();
  modelControl_.Select(ModelItem(second, "QTWO_XN"));
  EXPECT_EQ(models_.GetSelectedLibraryIndex(), 1);
  EXPECT_EQ(models_.GetSelectedModelIndex(), 0);
  EXPECT_EQ(models_.GetSelectedLibraryPath(), second);
}

TEST_F(ModelTreePaneTest, ADeletedLibraryItemGivesItsIdBackForTheNextLibrary) {
  const std::string first = AddModelLibrary("a", "First.lib", {"Q1_XN"});
  AddModelLibrary("a", "Second.lib", {"Q2_XN"});
  models_.Refresh();
  const Item firstItem = models_.FindLibraryItem(first);
  // For a library item the data is its id. It is read before the deletion, as the handle names
  // nothing afterwards.
  const int32_t id = modelControl_.Data(firstItem);
  EXPECT_TRUE(models_.DeleteItem(firstItem));
  EXPECT_FALSE(modelControl_.IsItem(firstItem));
  // A second deletion of the same item is refused, so its id cannot be given back twice.
  EXPECT_FALSE(models_.DeleteItem(firstItem));
  // The next library listed takes the id given back.
  const std::string third = AddModelLibrary("a", "Third.lib", {"Q3_XN"});
  // No Refresh is needed here: a library added to the database appears in the tree by itself, with
  // its models, but collapsed.
  const Item thirdItem = models_.FindLibraryItem(third);
  EXPECT_EQ(modelControl_.Data(thirdItem), id);
  EXPECT_FALSE(modelControl_.IsExpanded(thirdItem));
  EXPECT_EQ(Texts(modelControl_, thirdItem), (std::vector<std::string>{"Q3_XN"}));
  modelControl_.Select(thirdItem);
  // The reused id now leads to the new library and not to the one that had it before.
  EXPECT_EQ(models_.GetSelectedLibraryPath(), third);
}

TEST_F(ModelTreePaneTest, InsertingOutsideTheListsIsRefused) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN"});
  models_.Refresh();
  // There is one library, so 0 is the only index that exists.
  EXPECT_FALSE(models_.InsertLibraryItem(5));
  EXPECT_FALSE(models_.InsertModelItem(path, -1));
  // One past the end: the library has a single model, at index 0.
  EXPECT_FALSE(models_.InsertModelItem(path, 1));
  EXPECT_FALSE(models_.InsertModelItem("/missing.lib", 0));
}

TEST_F(ModelTreePaneTest, DoubleClickPlacesAModelOnlyWithAnActiveSchematic) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN"});
  models_.Refresh();
  const Item library = models_.FindLibraryItem(path);
  const Item model = ModelItem(path, "Q1_XN");
  // Without an active schematic even a double click right on a model places nothing.
  schematic_.active = false;
  models_.OnDoubleClick(model, true);
  EXPECT_TRUE(schematic_.placed.empty());
  schematic_.active = true;
  // Three clicks that must not place anything: on a library, on empty space, and with the model's
  // handle but the second argument false.
  models_.OnDoubleClick(library, true);
  models_.OnDoubleClick(LibraryTreeControl::kNoItem, false);
  models_.OnDoubleClick(model, false);
  EXPECT_TRUE(schematic_.placed.empty());
  models_.OnDoubleClick(model, true);
  // Exactly one placement, from the last click alone.
  EXPECT_EQ(schematic_.placed, std::vector<std::string>{PlacedNpnTransistor("Q1_XN")});
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ModelTreePaneTest, RemoveAsksForAModelAndForALibrary) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN", "Q2_XN"});
  models_.Refresh();
  modelControl_.Select(ModelItem(path, "Q2_XN"));
  // Cancel first: the question is asked, but both models must stay.
  ui_.QueueAnswer(MessageAnswer::Cancel);
  models_.RunCommand(TCModelTreeView::kRemove);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Confirm delete of model Q2_XN in file " + path);
  EXPECT_EQ(Db().ModelLibrary(0)->models.entries.size(), 2u);

  ui_.QueueAnswer(MessageAnswer::Ok);
  models_.RunCommand(TCModelTreeView::kRemove);
  // OK takes the model out of the database and its item out of the tree.
  EXPECT_EQ(Db().ModelLibrary(0)->models.Find("Q2_XN"), -1);
  EXPECT_EQ(Texts(modelControl_, models_.FindLibraryItem(path)), (std::vector<std::string>{"Q1_XN"}));

  // The same command acts on whatever is selected, so with the library item selected it asks about
  // the whole file.
  modelControl_.Select(models_.FindLibraryItem(path));
  ui_.QueueAnswer(MessageAnswer::Ok);
  models_.RunCommand(TCModelTreeView::kRemove);
  EXPECT_EQ(ui_.messages.back().text, "Confirm remove of model file " + path);
  EXPECT_EQ(Db().FindModelLibrary(path), -1);
  EXPECT_TRUE(modelControl_.Children(LibraryTreeControl::kNoItem).empty());
  // The library leaves the database only; its file stays on disk.
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ModelTreePaneTest, RenameChangesModelAndItemAndRefusesATakenName) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN", "Q2_XN"});
  models_.Refresh();
  // One handle serves for all the cases, since a rename changes the item's text and does not
  // replace the item.
  const Item q1 = ModelItem(path, "Q1_XN");
  struct Case {
    std::string typed;
    std::string expectedName;
    // Only a taken name brings a message; blanks and an unchanged name are passed over in silence.
    bool expectMessage;
  };
  const Case cases[] = {
      {"   ", "Q1_XN", false},        // blanks change nothing
      {"Q1_XN", "Q1_XN", false},        // nor does the same name
      {"Q2_XN", "Q1_XN", true},         // another model has it
      {"  QNEW  ", "QNEW_XN", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Selected anew in each round, because the command renames the selected model.
    modelControl_.Select(q1);
    // Messages pile up over the rounds, so each round counts from here. For the last case, "  QNEW
    // " loses its blanks and gains the ending, becoming QNEW_XN, and the count stays the same.
    const size_t messages = ui_.messages.size();
    ui_.QueueText(c.typed);
    models_.RunCommand(TCModelTreeView::kRenameModel);
    EXPECT_EQ(Db().ModelLibrary(0)->models.entries[0].identity.name, c.expectedName);
    EXPECT_EQ(modelControl_.Text(q1), c.expectedName);
    EXPECT_EQ(ui_.messages.size(), messages + (c.expectMessage ? 1u : 0u));
  }
  // The question opens with the model's present name already filled in.
  EXPECT_EQ(ui_.textPresets.front(), "Q1_XN");
}

TEST_F(ModelTreePaneTest, APastedModelIsOfferedForNamingAndAFailedPasteRenamesNothing) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN", "Q2_XN"});
  models_.Refresh();
  // Nothing copied yet: a file paste is asked for and cancelled; the
  // selected model is not offered for renaming.
  modelControl_.Select(ModelItem(path, "Q2_XN"));
  // No file choice is queued, so the chooser that opens is cancelled.
  models_.RunCommand(TCModelTreeView::kPasteModel);
  EXPECT_TRUE(ui_.textCaptions.empty());
  EXPECT_EQ(ui_.fileChoosers.size(), 1u);

  // Q2_XN is still selected, so this is the model copied.
  models_.RunCommand(TCModelTreeView::kCopyModel);
  modelControl_.Select(models_.FindLibraryItem(path));
  ui_.QueueText("QCOPY_XN");
  models_.RunCommand(TCModelTreeView::kPasteModel);
  // A reference to the live record, so the later checks through library see what the commands have
  // changed.
  const TCModelDataBaseData& library = *Db().ModelLibrary(0);
  ASSERT_EQ(library.models.entries.size(), 3u);
  // A library item selected: the copy goes first.
  EXPECT_EQ(library.models.entries[0].identity.name, "QCOPY_XN");
  EXPECT_EQ(Texts(modelControl_, models_.FindLibraryItem(path)),
            (std::vector<std::string>{"QCOPY_XN", "Q1_XN", "Q2_XN"}));
  // The new item is selected and its library opened, so the pasted model is in view.
  EXPECT_EQ(modelControl_.Selected(), ModelItem(path, "QCOPY_XN"));
  EXPECT_TRUE(modelControl_.IsExpanded(models_.FindLibraryItem(path)));

  // The copied model is gone: the paste fails and Q1 keeps its name.
  Db().clipboard.copiedEntry.modelName = "GONE";
  modelControl_.Select(ModelItem(path, "Q1_XN"));
  // Bait: were a rename offered after the failed paste, it would take this text and give Q1_XN,
  // the selected model, a new name.
  ui_.QueueText("RENAMED_XN");
  models_.RunCommand(TCModelTreeView::kPasteModel);
  EXPECT_GE(library.models.Find("Q1_XN"), 0);
  EXPECT_EQ(library.models.Find("RENAMED_XN"), -1);
}

TEST_F(ModelTreePaneTest, AddModelFileListsTheFileOrSaysWhyNot) {
  const std::string path = (temp_.Path() / "new" / "Added.lib").string();
  // The file is written to disk but not yet added to the database; the command has to do that.
  WriteFileWithFolders(path, ".MODEL QADD_XN NPN(BF=5)\r\n");
  models_.Refresh();
  ui_.QueueFileChoice(path);
  models_.RunCommand(TCModelTreeView::kAddModelFile);
  EXPECT_EQ(Texts(modelControl_, models_.FindLibraryItem(path)), (std::vector<std::string>{"QADD_XN"}));
  // The chosen path is remembered in the pane memory.
  EXPECT_EQ(GetLibraryPaneMemory().lastModelFile, path);
  EXPECT_FALSE(ui_.waitCursor);
  // The same file once more: it is listed already, so adding it fails.
  ui_.QueueFileChoice(path);
  models_.RunCommand(TCModelTreeView::kAddModelFile);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Error in adding model file to database");
  // The wait cursor has to be taken down after the failure as well as after the success.
  EXPECT_FALSE(ui_.waitCursor);
  EXPECT_EQ(ui_.fileChoosers[0].defaultExtension, "lib");
}

TEST_F(ModelTreePaneTest, TheMenuListsItsCommandsInOrder) {
  std::vector<int> ids;
  for (const LibraryPaneMenuRow& row : models_.Menu()) ids.push_back(row.id);
  // These ids are matched in order, so a moved, added or dropped row fails the test.
  EXPECT_EQ(ids, (std::vector<int>{33379, 33285, 33293, 33291, 33295, 33333, 33364, 33334, 33397,
                                   33335, 33296}));
  // The part after the tab is the shortcut hint in the row's text.
  EXPECT_EQ(models_.Menu()[0].text, "Place Model\tDouble-Click/Drag");
}

TEST_F(ModelTreePaneTest, DroppingADraggedModelPlacesTheSelection) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN"});
  models_.Refresh();
  modelControl_.Select(ModelItem(path, "Q1_XN"));
  // With no drag begun there is nothing to drop, and the call answers false.
  EXPECT_FALSE(GetWorkspaceTree().DropDraggedItem());
  // What gets dragged is the selection, so the model is selected before this.
  models_.BeginDrag();
  EXPECT_TRUE(GetWorkspaceTree().IsDragging());
  EXPECT_TRUE(GetWorkspaceTree().DropDraggedItem());
  // The drop ends the drag, so a second drop would again need BeginDrag first.
  EXPECT_FALSE(GetWorkspaceTree().IsDragging());
  // A drop places the same thing as a double click on the model does.
  EXPECT_EQ(schematic_.placed, std::vector<std::string>{PlacedNpnTransistor("Q1_XN")});
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace vel::testing
