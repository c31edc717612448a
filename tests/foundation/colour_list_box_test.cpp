/*
 * Checks a colour list whose rows are a fixed table with a marker row before and after it. Filling
 * comes first, then selection by colour or by row, and the reads and line scrolls work from the
 * current selection. The marker rows stand for a colour outside the table and are not reached by
 * line scrolls.
 */
#include "foundation/colour_list_box.h"

#include <gtest/gtest.h>

namespace {

TCColorListBox FilledColourList() {
  TCColorListBox list;
  list.FillColors();
  return list;
}

TEST(ColourListBox, RowsAreTheTableFramedByMarkers) {
  const TCColorListBox list = FilledColourList();
  // 156 table colours plus the two markers; the row numbers in the other tests depend on this
  // layout.
  ASSERT_EQ(list.GetCount(), 158u);
  EXPECT_EQ(list.GetItemData(0), 0xFB2F0Bu);
  EXPECT_EQ(list.GetItemData(157), 0xFB2F0Bu);
  EXPECT_EQ(list.GetItemData(1), 0xFFFFFFu);
  EXPECT_EQ(list.GetItemData(156), 0x9ACD32u);
  EXPECT_EQ(TCColorListBox::MeasureItem(), 20);
}

TEST(ColourListBox, SelectColourFindsTheFirstRowHoldingIt) {
  struct Case {
    uint32_t colour;
    int row;
  };
  const Case cases[] = {
      {0xFFFFFF, 1},   // also row 124
      {0x0000FF, 3},   // also rows 5 and 17
      {0x9ACD32, 156},
      {0x123456, 0},   // not in the table: the marker row
  };
  for (const Case& c : cases) {
    TCColorListBox list = FilledColourList();
    list.SelectColor(c.colour);
    EXPECT_EQ(list.GetCurSel(), c.row) << std::hex << c.colour;
  }
  // After a failed search the marker's own value is read back, not the colour asked for, so
  // IsMarkerSelected is the way to notice the miss.
  TCColorListBox list = FilledColourList();
  list.SelectColor(0x123456);
  EXPECT_EQ(list.GetSelectedColor(), 0xFB2F0Bu);
  EXPECT_TRUE(list.IsMarkerSelected());
  list.SelectColor(0x00FF00);
  EXPECT_EQ(list.GetSelectedColor(), 0x00FF00u);
  EXPECT_FALSE(list.IsMarkerSelected());
}

// 0 is also the value of black, so the result alone does not tell an empty selection from a black
// one.
TEST(ColourListBox, NoSelectionReadsZero) {
  TCColorListBox list = FilledColourList();
  list.SetCurSel(-1);
  EXPECT_EQ(list.GetSelectedColor(), 0u);
}

TEST(ColourListBox, LineScrollsStopAtTheMarkerRows) {
  // Rows 1 and 156 are the ends for line scrolls; a refused scroll returns false and keeps the
  // row.
  TCColorListBox list = FilledColourList();
  list.SetCurSel(1);
  EXPECT_FALSE(list.OnVScroll(TCColorListBox::ScrollCode::kLineUp));
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_TRUE(list.OnVScroll(TCColorListBox::ScrollCode::kLineDown));
  EXPECT_EQ(list.GetCurSel(), 2);
  list.SetCurSel(156);
  EXPECT_FALSE(list.OnVScroll(TCColorListBox::ScrollCode::kLineDown));
  EXPECT_EQ(list.GetCurSel(), 156);
  EXPECT_TRUE(list.OnVScroll(TCColorListBox::ScrollCode::kLineUp));
  EXPECT_EQ(list.GetCurSel(), 155);
  // Page scrolls leave the selection where it is.
  EXPECT_TRUE(list.OnVScroll(TCColorListBox::ScrollCode::kPageDown));
  EXPECT_EQ(list.GetCurSel(), 155);
}

TEST(ColourListBox, CompareOrdersByBrightness) {
  EXPECT_EQ(TCColorListBox::CompareItem(0x00FF00, 0x00FF00), 0);
  EXPECT_EQ(TCColorListBox::CompareItem(0x000000, 0xFFFFFF), -1);
  EXPECT_EQ(TCColorListBox::CompareItem(0xFFFFFF, 0x000000), 1);
  // Equal sums, different colours: the first first.
  EXPECT_EQ(TCColorListBox::CompareItem(0x0000FF, 0xFF0000), -1);
  EXPECT_EQ(TCColorListBox::CompareItem(0xFF0000, 0x0000FF), -1);
}

}  // namespace
