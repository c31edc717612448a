// The notice of a new model library entry reaches the workspace tree only
// when one is registered.
#include "foundation/library_change_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class RecordingObserver : public LibraryChangeObserver {
 public:
  bool UpdateModelLibraryNode(std::string_view libraryPath, int modelIndex) override {
    notices.emplace_back(std::string(libraryPath), modelIndex);
    return answer;
  }
  std::vector<std::pair<std::string, int>> notices;
  bool answer = true;
};

TEST(LibraryChangeNoticeTest, GoesNowhereWithoutAnObserver) {
  ASSERT_EQ(GetLibraryChangeObserver(), nullptr);
  EXPECT_FALSE(NotifyModelLibraryEntryAdded("/lib/a.lib", 0));
}

TEST(LibraryChangeNoticeTest, ReachesTheRegisteredObserverUntilItIsRemoved) {
  RecordingObserver observer;
  EXPECT_EQ(RegisterLibraryChangeObserver(&observer), nullptr);
  EXPECT_TRUE(NotifyModelLibraryEntryAdded("/lib/a.lib", 3));
  observer.answer = false;
  EXPECT_FALSE(NotifyModelLibraryEntryAdded("/lib/b.lib", 0)) << "the tree's answer comes back";
  EXPECT_EQ(RegisterLibraryChangeObserver(nullptr), &observer);
  EXPECT_FALSE(NotifyModelLibraryEntryAdded("/lib/c.lib", 1));

  const std::vector<std::pair<std::string, int>> expected = {{"/lib/a.lib", 3}, {"/lib/b.lib", 0}};
  EXPECT_EQ(observer.notices, expected);
}

}  // namespace
