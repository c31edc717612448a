/*
 * Runs the designer dialog for the documents: the caller's mode goes into the page, the radio
 * buttons change it there, and it goes back to the caller only when OK ended the run.
 */
#include "design_tools/designer_dlg.h"

#include "document/designer_setup_link.h"
#include "platform/dialog_results.h"

void TCDesignerPage::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_Radio(dx, {kNoDesign, kResistors, kMosfets, kResistorsAndMosfets}, Mode);
}

void TCDesignerPage::OnCommand(int id) {
  // The button opens the topic F1 opens in this dialog.
  if (id == kHelp) OnHelpInfo(id);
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
