/*
 * Keeps a page's list control in step with a list box object that holds the colour table. Fill
 * copies the rows across, and selections then pass both ways as row indexes, so Fill comes before
 * Select and Picked.
 */
#include "dialogs/sheets/colour_list_page_binding.h"

#include <cstdio>
#include <optional>

void ColourListPageBinding::Fill(vel::PageControls& controls) {
  box_.ResetContent();
  box_.FillColors();
  std::vector<vel::PageControls::ListRow> rows;
  rows.reserve(box_.GetCount());
  for (size_t i = 0; i < box_.GetCount(); ++i) {
    const uint32_t c = box_.GetItemData(i);
    // Room for "#", six digits and the closing zero. Red lies in the low byte, so 0x0000FF becomes
    // "#FF0000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                  unsigned((c >> 16) & 0xFF));
    rows.push_back({text});
  }
  controls.SetListRows(id_, rows);
  // Line steps keep off the marker rows as the list box's own scroll does.
  controls.SetListLineStepRule(id_, [](int selection, bool down) -> std::optional<int> {
    // The rule captures nothing and steps a list box of its own, so box_ keeps its selection.
    TCColorListBox box;
    box.FillColors();
    box.SetCurSel(selection);
    if (!box.OnVScroll(down ? TCColorListBox::ScrollCode::kLineDown : TCColorListBox::ScrollCode::kLineUp)) {
      return std::nullopt;
    }
    return box.GetCurSel();
  });
}

void ColourListPageBinding::Select(vel::PageControls& controls, uint32_t colour) {
  box_.SelectColor(colour);
  controls.SetListSelection(id_, box_.GetCurSel());
}

uint32_t ColourListPageBinding::Picked(const vel::PageControls& controls, uint32_t current) {
  box_.SetCurSel(controls.GetListSelection(id_));
  if (box_.GetCurSel() < 0 || box_.IsMarkerSelected()) return current;
  return box_.GetSelectedColor();
}
