#pragma once
// The colour list box's rules: one swatch row per entry of the named
// colour table, the selection kept off the two marker rows when the user
// scrolls line by line. It holds rows and a selection only; the list box
// widget draws the rows (DrawItem's rectangle and focus rules) and hands
// its scroll and selection events here.

#include <cstdint>
#include <vector>

#include "foundation/named_colour_table.h"

class TCColorListBox {
 public:
  static constexpr int kRowHeight = 20;
  // The swatch leaves this many pixels of the row free on every side.
  static constexpr int kSwatchInset = 2;
  enum class ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kOther };

  // One row per table entry, the marker at both ends.
  void FillColors();
  // The colour of the selected row; 0 when none is selected.
  uint32_t GetSelectedColor() const;
  // The first row holding `colour`; the marker row 0 when no row does.
  void SelectColor(uint32_t colour);
  // True when the selected row is a marker row, so no real colour is
  // picked.
  bool IsMarkerSelected() const;
  // Equal colours 0; else the darker (smaller byte sum) first, -1 on a tie.
  static int CompareItem(uint32_t first, uint32_t second);
  static int MeasureItem() { return kRowHeight; }
  // False when the scroll is refused (a line step onto a marker row); a
  // line step otherwise moves the selection with it.
  bool OnVScroll(ScrollCode code);

  size_t GetCount() const { return rows_.size(); }
  uint32_t GetItemData(size_t row) const { return rows_.at(row); }
  int GetCurSel() const { return selection_; }
  void SetCurSel(int row) { selection_ = row >= 0 && size_t(row) < rows_.size() ? row : -1; }
  void ResetContent() {
    rows_.clear();
    selection_ = -1;
  }

 private:
  std::vector<uint32_t> rows_;
  int selection_ = -1;
};
