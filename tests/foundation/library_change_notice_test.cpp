// Library notices reach the workspace tree when one is registered; without
// one they are taken as a tree takes a change it accepts.
#include "foundation/library_change_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Overrides a single notice and leaves the others to the base class, so the tests can tell the
// defaults from an observer's own answer.
class RecordingObserver : public LibraryChangeObserver {
 public:
  bool UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) override {
    // The path arrives as a view, so it is copied; the caller's text need not outlive the call.
    notices.emplace_back(std::string(libraryPath), modelIndex);
    return answer;
  }
  std::vector<std::pair<std::string, int>> notices;
  bool answer = true;
};

TEST(LibraryChangeNoticeTest, WithoutAnObserverEveryNoticeIsAccepted) {
  // Adding a library passes the tree's answer on: a run without windows
  // must not make every add fail.
  ASSERT_EQ(GetLibraryChangeObserver(), nullptr);
  EXPECT_TRUE(NotifyModelLibraryEntryAdded("/lib/a.lib", 0));
  EXPECT_TRUE(NotifyModelLibraryAdded(0));
  EXPECT_TRUE(NotifySymbolLibraryAdded(0));
  // These notices return nothing, so the check is that they come back at all with no observer to
  // call.
  NotifyModelTreeItemRemoved(1);
  NotifyModelTreeItemRenamed(1, "X_XN");
  NotifyModelTreeChanged();
  NotifySymbolLibraryChanged("/lib/a.qvm");
  NotifySymbolTreeItemRemoved(1);
  NotifySymbolTreeItemRenamed(1, "X");
  NotifySymbolTreeChanged();
  NotifyCircuitsTreeChanged();
}

TEST(LibraryChangeNoticeTest, AnObserverThatShowsOnlyEntriesTakesTheOtherNotices) {
  RecordingObserver observer;
  RegisterLibraryChangeObserver(&observer);
  // The recorder does not override these two, so the true comes from the base class.
  EXPECT_TRUE(NotifyModelLibraryAdded(2));
  EXPECT_TRUE(NotifySymbolLibraryAdded(2));
  NotifyModelTreeItemRemoved(1);
  NotifyModelTreeItemRenamed(1, "X_XN");
  NotifyModelTreeChanged();
  NotifySymbolLibraryChanged("/lib/a.qvm");
  NotifySymbolTreeItemRemoved(1);
  NotifySymbolTreeItemRenamed(1, "X");
  NotifySymbolTreeChanged();
  NotifyCircuitsTreeChanged();
  // The observer is a local variable and must be unregistered before it goes out of scope.
  RegisterLibraryChangeObserver(nullptr);
  EXPECT_TRUE(observer.notices.empty());
}

TEST(LibraryChangeNoticeTest, ReachesTheRegisteredObserverUntilItIsRemoved) {
  RecordingObserver observer;
  // Registering hands back the observer that was there before: null at first, and this one when it
  // is replaced by null below.
  EXPECT_EQ(RegisterLibraryChangeObserver(&observer), nullptr);
  EXPECT_TRUE(NotifyModelLibraryEntryAdded("/lib/a.lib", 3));
  observer.answer = false;
  EXPECT_FALSE(NotifyModelLibraryEntryAdded("/lib/b.lib", 0)) << "the tree's answer comes back";
  EXPECT_EQ(RegisterLibraryChangeObserver(nullptr), &observer);
  // The observer would still answer false, so a true here shows that it was not asked. The list
  // below has no third entry for the same reason.
  EXPECT_TRUE(NotifyModelLibraryEntryAdded("/lib/c.lib", 1));

  const std::vector<std::pair<std::string, int>> expected = {{"/lib/a.lib", 3}, {"/lib/b.lib", 0}};
  EXPECT_EQ(observer.notices, expected);
}

}  // namespace
