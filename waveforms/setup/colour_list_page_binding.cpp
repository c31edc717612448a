/*
 * Ties a colour box to a page's list control by row number: filling writes the box's colours as
 * hex rows in the same order, and selecting or picking passes the row index across.
 */
#include "waveforms/setup/colour_list_page_binding.h"

#include <cstdio>

void ColourListPageBinding::Fill(vel::PageControls& controls) {
  box_.ResetContent();
  box_.FillColors();
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(box_.GetCount());
  for (size_t i = 0; i < box_.GetCount(); ++i) {
    const uint32_t c = box_.GetItemData(i);
    // Holds seven characters and the terminator. Red is the low byte, so 0x0000FF reads #FF0000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                  unsigned((c >> 16) & 0xFF));
    rows.push_back({text});
  }
  controls.SetListRows(id_, rows);
}

void ColourListPageBinding::Select(vel::PageControls& controls, uint32_t colour) {
  box_.SelectColor(colour);
  controls.SetListSelection(id_, box_.GetCurSel());
}

uint32_t ColourListPageBinding::Picked(const vel::PageControls& controls, uint32_t current) {
  box_.SetCurSel(controls.GetListSelection(id_));
  // No row, or the marker row, keeps the caller's colour.
  if (box_.GetCurSel() < 0 || box_.IsMarkerSelected()) return current;
  return box_.GetSelectedColor();
}
