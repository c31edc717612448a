/*
 * Keeps its rows parallel to the named colour table, so a selected row number serves directly as a
 * table index. FillColors has to run before a selection can take hold, since SetCurSel turns a row
 * outside the filled list into -1. Line steps stop short of the marker rows, but SelectColor can
 * still land on one, which IsMarkerSelected then reports.
 */
#include "foundation/colour_list_box.h"

void TCColorListBox::FillColors() {
  const auto& table = NamedColourTable();
  rows_.push_back(kNamedColourMarker);
  for (size_t i = 1; i + 1 < table.size(); ++i) rows_.push_back(table[i]);
  rows_.push_back(kNamedColourMarker);
}

uint32_t TCColorListBox::GetSelectedColor() const {
  const auto& table = NamedColourTable();
  if (selection_ < 0 || size_t(selection_) >= table.size()) return 0;
  return table[size_t(selection_)];
}

void TCColorListBox::SelectColor(uint32_t colour) {
  SetCurSel(0);
  const auto& table = NamedColourTable();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] != colour) continue;
    // The row after first, so the chosen row scrolls into view.
    SetCurSel(int(i) + 1);
    SetCurSel(int(i));
    return;
  }
}

bool TCColorListBox::IsMarkerSelected() const {
  return selection_ == 0 || (selection_ > 0 && size_t(selection_) + 1 == kNamedColourCount);
}

int TCColorListBox::CompareItem(uint32_t first, uint32_t second) {
  if (first == second) return 0;
  const auto sum = [](uint32_t c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF); };
  return sum(first) > sum(second) ? 1 : -1;
}

bool TCColorListBox::OnVScroll(ScrollCode code) {
  // The closing marker sits at count - 1, so this is the last row a line step may reach; row 1 is
  // the matching limit at the top.
  const int last = int(kNamedColourCount) - 2;
  if (code == ScrollCode::kLineUp && selection_ <= 1) return false;
  if (code == ScrollCode::kLineDown && selection_ >= last) return false;
  if (code == ScrollCode::kLineUp) SetCurSel(selection_ - 1);
  if (code == ScrollCode::kLineDown) SetCurSel(selection_ + 1);
  return true;
}
