/*
 * Searches model names by part of the name, through the dialog object and through
 * ReportModelSearch, over two small libraries. Hits are checked as texts, as items of the
 * fixture's model tree, and by what gets selected, logged or placed.
 */
#include "libraries/panes/find_model_dialog.h"

#include <gtest/gtest.h>

#include "tests/library_panes/library_panes_fixture.h"

namespace vel::testing {
namespace {

class FindModelPaneTest : public LibraryPanesTest {
 protected:
  void SetUp() override {
    // BC547B_XN is in both libraries so that one part has two hits; Small.lib is added first,
    // which sets the hit order.
    first_ = AddModelLibrary("a", "Small.lib", {"BC547B_XN", "2N3904_XN", "BC557_XN"});
    second_ = AddModelLibrary("b", "Other.lib", {"BC547B_XN"});
    models_.Refresh();
  }
  std::string first_;
  std::string second_;
};

TEST_F(FindModelPaneTest, AFreshDialogShowsAnEmptyList) {
  TCFindModelDlg dialog;
  EXPECT_TRUE(dialog.ComboItems().empty());
  EXPECT_EQ(dialog.ComboText(), "Empty model search list");
}

TEST_F(FindModelPaneTest, ALowerCasePartFindsEveryHolderInLibraryOrder) {
  TCFindModelDlg dialog;
  // The outer blanks are dropped and case is ignored: "c54" is in BC547B_XN but not in BC557_XN,
  // which leaves two hits.
  dialog.Find("  c54 ");
  EXPECT_EQ(dialog.HitNames(), (std::vector<std::string>{"'Small' BC547B_XN", "'Other' BC547B_XN"}));
  EXPECT_EQ(dialog.ComboText(), "'Small' BC547B_XN");
  // Items and names share their index, so hit 1 is the copy in Other.lib.
  EXPECT_EQ(dialog.HitItems()[1], models_.FindModelItem(second_, "BC547B_XN"));
  dialog.SelectHit(1);
  EXPECT_EQ(modelControl_.Selected(), models_.FindModelItem(second_, "BC547B_XN"));
  EXPECT_TRUE(ui_.logLines.empty());
}

TEST_F(FindModelPaneTest, BlanksAreNotSearchedAndTheListStays) {
  TCFindModelDlg dialog;
  dialog.Find("bc5");
  ASSERT_EQ(dialog.ComboItems().size(), 3u);
  dialog.Find("   ");
  EXPECT_EQ(dialog.ComboItems().size(), 3u);
  EXPECT_TRUE(ui_.logLines.empty());
  dialog.Find("nothing");
  EXPECT_EQ(dialog.ComboText(), "Empty model search list");
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Status: No model match found."}));
}

TEST_F(FindModelPaneTest, OkLogsOneLinePerHitAndSelectsTheFirst) {
  EXPECT_EQ(ReportModelSearch("547"), 2);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Model found: 'Small' BC547B_XN",
                                                  "Model found: 'Other' BC547B_XN"}));
  EXPECT_EQ(modelControl_.Selected(), models_.FindModelItem(first_, "BC547B_XN"));
  // Blanks and a failed search both return 0, but only the failed search adds a log line.
  EXPECT_EQ(ReportModelSearch("  "), 0);
  EXPECT_EQ(ui_.logLines.size(), 2u);
  EXPECT_EQ(ReportModelSearch("zz"), 0);
  EXPECT_EQ(LogTexts().back(), "Status: No model match found.");
}

TEST_F(FindModelPaneTest, PlaceSelectsTheHitAndPlacesIt) {
  TCFindModelDlg dialog;
  // Only 2N3904_XN holds this part, so hit 0 is certain.
  dialog.Find("2n39");
  EXPECT_TRUE(dialog.Place(0));
  EXPECT_EQ(models_.GetSelectedEntryName(), "2N3904_XN");
  EXPECT_EQ(schematic_.placed, std::vector<std::string>{PlacedNpnTransistor("2N3904_XN")});
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
}  // namespace vel::testing
