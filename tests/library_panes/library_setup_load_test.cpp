/*
 * Runs LoadLibrarySetupAsking through its three answers and through the case where nothing needs
 * asking. PrepareChangedLibraries makes the saved file and the database disagree about one model
 * name, so the name found after a load tells which of the two won. The answer is queued before the
 * load, because the question is put to the scripted ui_ while the load runs.
 */
#include "libraries/panes/library_setup_load.h"

#include <gtest/gtest.h>

#include "libraries/library_files.h"
#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

class LibrarySetupLoadTest : public LibraryPanesTest {
 protected:
  // Empties the set-up path so that no path left by one test reaches the next.
  ~LibrarySetupLoadTest() override { SetLibrarySetupPath(""); }

  // A set-up saved with one library, whose model is then renamed in
  // memory only.
  void PrepareChangedLibraries() {
    first_ = AddModelLibrary("a", "First.lib", {"Q1_XN"});
    setup_ = temp_.File("saved.jdb");
    ASSERT_TRUE(Db().SaveLibrarySetup(setup_));
    // The rename comes after the save: the file keeps Q1_XN while memory holds QRENAMED_XN.
    ASSERT_TRUE(Db().RenameModel(first_, "Q1_XN", "QRENAMED_XN"));
    ASSERT_TRUE(HasUnsavedLibraryChanges());
  }
  std::string first_;
  std::string setup_;
};

TEST_F(LibrarySetupLoadTest, CancelLoadsNothing) {
  PrepareChangedLibraries();
  ui_.QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(LoadLibrarySetupAsking(setup_));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_GE(Db().ModelLibrary(0)->models.Find("QRENAMED_XN"), 0);
  EXPECT_TRUE(HasUnsavedLibraryChanges());
}

TEST_F(LibrarySetupLoadTest, YesSavesTheChangesBeforeLoading) {
  PrepareChangedLibraries();
  ui_.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(LoadLibrarySetupAsking(setup_));
  ASSERT_EQ(Db().modelDataBase.libraries.size(), 1u);
  // The new name comes back from the file, which was saved with Q1_XN, so it was written before
  // the load.
  EXPECT_GE(Db().ModelLibrary(0)->models.Find("QRENAMED_XN"), 0);
  EXPECT_FALSE(HasUnsavedLibraryChanges());
}

TEST_F(LibrarySetupLoadTest, NoDropsTheChanges) {
  PrepareChangedLibraries();
  ui_.QueueAnswer(MessageAnswer::No);
  EXPECT_TRUE(LoadLibrarySetupAsking(setup_));
  ASSERT_EQ(Db().modelDataBase.libraries.size(), 1u);
  EXPECT_GE(Db().ModelLibrary(0)->models.Find("Q1_XN"), 0);
  EXPECT_EQ(Db().ModelLibrary(0)->models.Find("QRENAMED_XN"), -1);
}

TEST_F(LibrarySetupLoadTest, NothingChangedLoadsWithoutAsking) {
  AddModelLibrary("a", "First.lib", {"Q1_XN"});
  const std::string setup = temp_.File("saved.jdb");
  ASSERT_TRUE(Db().SaveLibrarySetup(setup));
  EXPECT_TRUE(LoadLibrarySetupAsking(setup));
  EXPECT_TRUE(ui_.messages.empty());
  // With nothing to ask about, a file that is not there still ends in false and a message.
  EXPECT_FALSE(LoadLibrarySetupAsking(temp_.File("missing.jdb")));
  EXPECT_EQ(ui_.messages.back().text, "Error in loading data base file");
}

}  // namespace
}  // namespace vel::testing
