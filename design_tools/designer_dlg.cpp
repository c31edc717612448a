#include "design_tools/designer_dlg.h"

#include "document/designer_setup_link.h"
#include "platform/dialog_results.h"

void TCDesignerPage::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_Radio(dx, {kNoDesign, kResistors, kMosfets, kResistorsAndMosfets}, Mode);
}

bool TCDesignerPage::OnInitDialog() {
  // The program has no help topics to open yet.
  if (vel::PageControls* controls = Controls()) controls->SetEnabled(kHelp, false);
  return TCPropertyPage::OnInitDialog();
}

void InstallDesignerSetup() {
  vel::InstallDesignerSetupOpener([](int32_t& mode) {
    TCDesignerDlg dialog;
    dialog.SetMode(mode);
    const int result = dialog.DoModal();
    if (result == vel::kIdOk) mode = dialog.GetMode();
    return result;
  });
}
