#pragma once
// "QV Device Designer": which parts a designer run may size. The mode is
// the index of the checked button, -1 when none is.

#include <cstdint>

#include "platform/property_sheet.h"

class TCDesignerPage final : public vel::TCPropertyPage {
 public:
  enum : int {
    kTemplate = 311,
    kNoDesign = 1556,
    kResistors = 1557,
    kMosfets = 1558,
    kResistorsAndMosfets = 1559,
    kHelp = 9,
  };
  TCDesignerPage() : TCPropertyPage(kTemplate, "QV Device Designer") {}
  void DoDataExchange(vel::DataExchange& dx) override;
  void OnCommand(int id) override;

  int32_t Mode = -1;
};

class TCDesignerDlg final : public vel::TCPropertySheet {
 public:
  TCDesignerDlg() : TCPropertySheet("QV Device Designer") { AddPage(page_); }
  int32_t GetMode() const { return page_.Mode; }
  void SetMode(int32_t mode) { page_.Mode = mode; }
  TCDesignerPage& Page() { return page_; }

 private:
  TCDesignerPage page_;
};

// Gives the schematic documents their "Designer Setup..." dialog.
void InstallDesignerSetup();
