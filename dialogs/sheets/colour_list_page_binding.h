#pragma once
// A colour list box shown by a page's list control: one row per table
// entry (its colour as "#RRGGBB"), the page's selection kept in step with
// the list box's rules. A marker row is no colour: it never replaces the
// colour already chosen.

#include <cstdint>

#include "foundation/colour_list_box.h"
#include "platform/page_controls.h"

class ColourListPageBinding {
 public:
  explicit ColourListPageBinding(int id) : id_(id) {}
  void Fill(vel::PageControls& controls);
  // The list shows `colour` selected (the marker row when no row holds it).
  void Select(vel::PageControls& controls, uint32_t colour);
  // The colour picked in the list; `current` when a marker row or nothing
  // is selected.
  uint32_t Picked(const vel::PageControls& controls, uint32_t current);
  // The list scrolled so that it shows from `row` on.
  void ScrollTo(vel::PageControls& controls, int row) const { controls.SetListTopRow(id_, row); }
  int Id() const { return id_; }
  // Where the pages' colour lists are scrolled when a page is shown: a few
  // rows past the marker row.
  static constexpr int kShownFromRow = 5;

 private:
  int id_;
  TCColorListBox box_;
};
