/*
 * Drives the circuits pane through its commands and double clicks and reads the outcome from the
 * tree, the recorded messages and the recorded schematic. The pane works on a counting tree of its
 * own and takes the place of the base fixture's circuits pane in the workspace hub for the length
 * of a test. A command asks its questions while it runs, so the file choice or the answer is
 * queued before the command is sent.
 */
#include "libraries/panes/circuits_tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

using Item = LibraryTreeControl::Item;

// The in-memory tree, counting the items put in: a tree listed twice over
// shows the same items as one listed once.
class CountingCircuitsTree final : public LibraryTreeControl {
 public:
  Item InsertItem(Item parent, std::string_view text, int image, int selectedImage, int32_t data) override {
    // Counts insertions only: deleting items never lowers it, so a listing that was cleared and
    // built again still shows in the total.
    ++inserted;
    return tree_.InsertItem(parent, text, image, selectedImage, data);
  }
  bool IsItem(Item item) const override { return tree_.IsItem(item); }
  Item Parent(Item item) const override { return tree_.Parent(item); }
  std::string Text(Item item) const override { return tree_.Text(item); }
  void SetText(Item item, std::string_view text) override { tree_.SetText(item, text); }
  int32_t Data(Item item) const override { return tree_.Data(item); }
  bool DeleteItem(Item item) override { return tree_.DeleteItem(item); }
  void DeleteAll() override { tree_.DeleteAll(); }
  Item Selected() const override { return tree_.Selected(); }
  void Select(Item item) override { tree_.Select(item); }
  void Expand(Item item) override { tree_.Expand(item); }
  void Collapse(Item item) override { tree_.Collapse(item); }
  bool IsExpanded(Item item) const override { return tree_.IsExpanded(item); }
  std::vector<Item> Children(Item parent) const override { return tree_.Children(parent); }

  int inserted = 0;

 private:
  MemoryLibraryTree tree_;
};

class CircuitsTreePaneTest : public LibraryPanesTest {
 protected:
  // The base constructor has already attached its own circuits pane, so this attachment has to
  // come after it. The destructor detaches before `pane_` is destroyed, which keeps the hub from
  // holding a dead pointer.
  CircuitsTreePaneTest() { GetWorkspaceTree().AttachCircuitsTree(&pane_); }
  ~CircuitsTreePaneTest() override { GetWorkspaceTree().AttachCircuitsTree(nullptr); }

  // A folder holding circuit files of `names`; answers the path of one of
  // its files, as the folder chooser hands it back.
  std::string CircuitFolder(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) WriteFileWithFolders(temp_.Path() / folder / (name + ".jcl"), "");
    // `names` must hold at least one name, since front() of an empty vector is undefined.
    return (temp_.Path() / folder / (names.front() + ".jcl")).string();
  }
  void AddFolder(const std::string& pickedFile) {
    ui_.QueueFileChoice(pickedFile);
    pane_.RunCommand(TCCircuitsTreeView::kAddFolder);
  }

  // Declared before `pane_`, which is built on a reference to it.
  CountingCircuitsTree tree_;
  TCCircuitsTreeView pane_{tree_};
};

TEST_F(CircuitsTreePaneTest, AddFolderListsItsCircuitsAndRefusesItTwice) {
  AddFolder(CircuitFolder("Filters", {"Notch", "Bandpass"}));
  const std::vector<Item> roots = tree_.Children(LibraryTreeControl::kNoItem);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(tree_.Text(roots[0]), "Filters");
  // Notch was written first, yet Bandpass is listed first: the circuits come in name order.
  EXPECT_EQ(Texts(tree_, roots[0]), (std::vector<std::string>{"Bandpass", "Notch"}));
  EXPECT_TRUE(ui_.messages.empty());

  // Already listed: the same folder, picked through another of its files.
  AddFolder((temp_.Path() / "Filters" / "Bandpass.jcl").string());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Error in adding circuits file to database");
  EXPECT_EQ(tree_.Children(LibraryTreeControl::kNoItem).size(), 1u);
  // A cancelled chooser adds nothing and says nothing.
  ui_.QueueFileChoice(std::nullopt);
  pane_.RunCommand(TCCircuitsTreeView::kAddFolder);
  EXPECT_EQ(ui_.messages.size(), 1u);
}

TEST_F(CircuitsTreePaneTest, RemoveFolderAsksThenListsTheFoldersLeftOnce) {
  AddFolder(CircuitFolder("Filters", {"Notch"}));
  AddFolder(CircuitFolder("Power", {"Buck", "Boost"}));
  const Item filters = tree_.Children(LibraryTreeControl::kNoItem).at(0);
  // The selection is a circuit, not its folder; the removal still applies to the folder that holds
  // it, as the question's text shows.
  tree_.Select(tree_.Children(filters).at(0));
  ui_.QueueAnswer(MessageAnswer::Cancel);
  pane_.RunCommand(TCCircuitsTreeView::kRemoveFolder);
  EXPECT_EQ(Texts(tree_, LibraryTreeControl::kNoItem), (std::vector<std::string>{"Filters", "Power"}));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Confirm removal of circuit file " + (temp_.Path() / "Filters").string());

  // The cancelled removal left the selection in place, so the command can run again without a new
  // Select.
  ui_.QueueAnswer(MessageAnswer::Ok);
  // Zeroed so that only the relisting counts: Power, Boost and Buck make 3, while listing them
  // twice would make 6 with the same items on show.
  tree_.inserted = 0;
  pane_.RunCommand(TCCircuitsTreeView::kRemoveFolder);
  const std::vector<Item> roots = tree_.Children(LibraryTreeControl::kNoItem);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(tree_.Text(roots[0]), "Power");
  EXPECT_EQ(Texts(tree_, roots[0]), (std::vector<std::string>{"Boost", "Buck"}));
  EXPECT_EQ(tree_.inserted, 3) << "the folder left and its two circuits, listed once";
  EXPECT_EQ(tree_.Selected(), roots[0]);
  // -1 means the folder is gone from the database too, not just from the tree.
  EXPECT_EQ(Db().FindCircuitLibrary((temp_.Path() / "Filters").string()), -1);

  // Refresh reads the folders again: a circuit added on disk appears.
  WriteFileWithFolders(temp_.Path() / "Power" / "Flyback.jcl", "");
  pane_.RunCommand(TCCircuitsTreeView::kRefresh);
  EXPECT_EQ(Texts(tree_, tree_.Children(LibraryTreeControl::kNoItem).at(0)),
            (std::vector<std::string>{"Boost", "Buck", "Flyback"}));
}

TEST_F(CircuitsTreePaneTest, ADoubleClickedCircuitOpensThroughTheActiveSchematic) {
  AddFolder(CircuitFolder("Filters", {"Notch"}));
  const Item folder = tree_.Children(LibraryTreeControl::kNoItem).at(0);
  // Neither call may open a file: the first names a folder, the second a circuit but with false.
  // Only a circuit with true opens, below.
  pane_.OnDoubleClick(folder, true);
  pane_.OnDoubleClick(tree_.Children(folder).at(0), false);
  EXPECT_TRUE(schematic_.opened.empty());
  pane_.OnDoubleClick(tree_.Children(folder).at(0), true);
  EXPECT_EQ(schematic_.opened, (std::vector<std::string>{(temp_.Path() / "Filters" / "Notch.jcl").string()}));
}

}  // namespace
}  // namespace vel::testing
