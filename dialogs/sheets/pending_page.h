#pragma once
// A page of a sheet whose editor is not built yet: it keeps its place in
// the sheet (so the remembered page indices keep their meaning), records
// its index when shown and edits nothing.

#include "dialogs/sheets/component_page.h"

namespace vel {

class TCPendingPage : public TCComponentPage {
 public:
  TCPendingPage(std::string caption, SheetGroup group, int recordedIndex)
      : TCComponentPage(0, std::move(caption)), group_(group), recordedIndex_(recordedIndex) {}
  bool OnSetActive() override {
    SetLastSheetPage(group_, recordedIndex_);
    return TCPropertyPage::OnSetActive();
  }

 private:
  SheetGroup group_;
  int recordedIndex_;
};

}  // namespace vel
