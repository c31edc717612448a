/*
 * Runs the sheet in a modal dialog that lives for this call, or hands it to the driver and returns
 * its answer.
 */
#include "simulation/setup/ui/qt_setup_sheet_loop.h"

#include "simulation/setup/ui/qt_setup_sheet_dialog.h"

int TCQtSetupSheetLoop::Run(TCSimulationSetup& sheet) {
  TCQtSetupSheetDialog dialog(sheet, parent_);
  if (driver_) return driver_(dialog);
  return dialog.exec() == QDialog::Accepted ? TCSimulationSetup::kIdOk
                                            : TCSimulationSetup::kIdCancel;
}
