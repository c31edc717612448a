/*
 * Loads the document's temperature into the dialog page and hands the page's value back on OK;
 * without a document both steps are skipped.
 */
#include "simulation/setup/set_temperature_dlg.h"

#include "foundation/spice_value.h"

void TCSetTemperaturePage::DoDataExchange(vel::DataExchange& dx) {
  DDX_SpiceValue(dx, kTemperature, Temperature);
}

bool TCSetTemperaturePage::OnInitDialog() {
  if (Document != nullptr) Temperature = Document->GetOperatingTemperature();
  return TCPropertyPage::OnInitDialog();
}

void TCSetTemperaturePage::OnOK() {
  if (Document != nullptr) Document->SetOperatingTemperature(Temperature);
}
