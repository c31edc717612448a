// The two tree controls behind the panes, the window's and the in-memory
// one the pane tests use, answer alike: the pane tests hold for the window
// only while they do.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "libraries/panes/memory_library_tree.h"
#include "libraries/ui/library_tree_widget.h"

namespace vel::testing {
namespace {

using Item = LibraryTreeControl::Item;

// A control with whatever keeps it alive.
struct ControlUnderTest {
  // Virtual because a control is destroyed through a unique_ptr to this base.
  virtual ~ControlUnderTest() = default;
  virtual LibraryTreeControl& Control() = 0;
};

struct MemoryControlUnderTest final : ControlUnderTest {
  LibraryTreeControl& Control() override { return tree; }
  MemoryLibraryTree tree;
};

struct WidgetControlUnderTest final : ControlUnderTest {
  LibraryTreeControl& Control() override { return widget.Control(); }
  LibraryTreeWidget widget;
};

struct ControlKind {
  const char* name;
  std::function<std::unique_ptr<ControlUnderTest>()> make;
};

// Two libraries: First with entries A and B, Second with entry C.
struct TwoLibraryTree {
  // Each insert hands back the handle that the entries below it need as their parent, so a library
  // goes in before its entries.
  explicit TwoLibraryTree(LibraryTreeControl& tree)
      : first(tree.InsertItem(LibraryTreeControl::kNoItem, "First", 0, 1, 7)),
        firstA(tree.InsertItem(first, "A", 2, 3, 0)),
        firstB(tree.InsertItem(first, "B", 2, 3, 0)),
        second(tree.InsertItem(LibraryTreeControl::kNoItem, "Second", 0, 1, 8)),
        secondC(tree.InsertItem(second, "C", 2, 3, 0)) {}
  // Members are initialised in the order declared here, not in that of the initialiser list. Keep
  // first ahead of firstA and firstB, and second ahead of secondC, or an entry would be given an
  // unset parent.
  Item first, firstA, firstB, second, secondC;
};

// GoogleTest finds this by its name and argument and prints the kind's name in a failure, in place
// of the raw bytes of the struct.
void PrintTo(const ControlKind& kind, std::ostream* out) { *out << kind.name; }

class LibraryTreeControlTest : public ::testing::TestWithParam<ControlKind> {};

TEST_P(LibraryTreeControlTest, ADeletedSelectionLeavesNothingSelected) {
  struct Case {
    const char* why;
    // Pointers to members, since the handles themselves exist only once a round has built its own
    // tree.
    Item TwoLibraryTree::*selected;
    Item TwoLibraryTree::*deleted;
    bool selectionStays;
  };
  const Case cases[] = {
      {"the selected entry itself", &TwoLibraryTree::firstA, &TwoLibraryTree::firstA, false},
      {"the library holding the selected entry", &TwoLibraryTree::firstB, &TwoLibraryTree::first, false},
      {"the selected library with its entries", &TwoLibraryTree::second, &TwoLibraryTree::second, false},
      {"another entry", &TwoLibraryTree::firstA, &TwoLibraryTree::firstB, true},
      {"another library", &TwoLibraryTree::secondC, &TwoLibraryTree::first, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new control for each case, as the deletion changes the tree.
    std::unique_ptr<ControlUnderTest> made = GetParam().make();
    LibraryTreeControl& tree = made->Control();
    const TwoLibraryTree items(tree);
    const Item selected = items.*c.selected;
    const Item deleted = items.*c.deleted;
    tree.Select(selected);
    // Checked before the deletion, or a Select that did nothing would let the rows that expect no
    // selection pass.
    ASSERT_EQ(tree.Selected(), selected);
    EXPECT_TRUE(tree.DeleteItem(deleted));
    EXPECT_FALSE(tree.IsItem(deleted));
    // The selection neither moves to a neighbour nor climbs to the library: it is kNoItem, unless
    // the selected item outlived the deletion.
    EXPECT_EQ(tree.Selected(), c.selectionStays ? selected : LibraryTreeControl::kNoItem);
    EXPECT_FALSE(tree.DeleteItem(deleted)) << "a deleted handle is no item";
  }
}

TEST_P(LibraryTreeControlTest, ItemsKeepTheirOrderParentsAndData) {
  std::unique_ptr<ControlUnderTest> made = GetParam().make();
  LibraryTreeControl& tree = made->Control();
  // Only the handles are kept here; the items themselves live in the tree.
  const auto [first, firstA, firstB, second, secondC] = TwoLibraryTree(tree);
  EXPECT_EQ(tree.Children(LibraryTreeControl::kNoItem), (std::vector<Item>{first, second}));
  EXPECT_EQ(tree.Children(first), (std::vector<Item>{firstA, firstB}));
  EXPECT_EQ(tree.Parent(firstB), first);
  EXPECT_EQ(tree.Parent(first), LibraryTreeControl::kNoItem);
  EXPECT_EQ(tree.TopLevelOf(secondC), second);
  EXPECT_EQ(tree.Data(second), 8);
  EXPECT_EQ(tree.Text(firstB), "B");
  // A parent handle that names no item is refused; the new item does not land at the top level
  // instead.
  EXPECT_EQ(tree.InsertItem(9999, "orphan", 2, 3, 0), LibraryTreeControl::kNoItem);
  // A deleted library takes its entries; a new item gets a new handle.
  EXPECT_TRUE(tree.DeleteItem(first));
  EXPECT_FALSE(tree.IsItem(firstA));
  const Item again = tree.InsertItem(LibraryTreeControl::kNoItem, "Again", 0, 1, 7);
  // The old handles must not come back to life: code still holding firstA would otherwise reach
  // the new library.
  for (Item old : {first, firstA, firstB}) EXPECT_NE(again, old);
  tree.DeleteAll();
  EXPECT_TRUE(tree.Children(LibraryTreeControl::kNoItem).empty());
  EXPECT_EQ(tree.Selected(), LibraryTreeControl::kNoItem);
}

// Both kinds run every test above. The last argument makes the kind's name the end of the test's
// name, so a failure tells which of the two controls differs.
INSTANTIATE_TEST_SUITE_P(
    BothControls, LibraryTreeControlTest,
    ::testing::Values(
        ControlKind{"Memory", [] { return std::unique_ptr<ControlUnderTest>(std::make_unique<MemoryControlUnderTest>()); }},
        ControlKind{"Widget", [] { return std::unique_ptr<ControlUnderTest>(std::make_unique<WidgetControlUnderTest>()); }}),
    [](const ::testing::TestParamInfo<ControlKind>& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace vel::testing
