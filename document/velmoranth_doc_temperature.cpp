// The circuit temperature: SPICE option TEMP of the analysis setup, set by
// its own dialog.
#include "document/velmoranth_doc.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/setup/set_temperature_dlg.h"

namespace {

// The dialog's view of the document.
class DocumentTemperature final : public TCOperatingTemperature {
 public:
  explicit DocumentTemperature(TCVelmoranthDoc& doc) : doc_(doc) {}
  double GetOperatingTemperature() override { return doc_.GetOperatingTemperature(); }
  void SetOperatingTemperature(double value) override { doc_.SetOperatingTemperature(value); }

 private:
  TCVelmoranthDoc& doc_;
};

// The root's option TEMP, null when it has none.
TCSpiceOptionsData* TemperatureOption(TCVelmoranthDoc* root) {
  TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : nullptr;
  return setup != nullptr ? setup->SpiceOptions.TemperatureOption() : nullptr;
}

}  // namespace

double TCVelmoranthDoc::GetOperatingTemperature() {
  const TCSpiceOptionsData* option = TemperatureOption(GetRootDocument());
  return option != nullptr ? option->Value : 0.0;
}

void TCVelmoranthDoc::SetOperatingTemperature(double value) {
  TCVelmoranthDoc* root = GetRootDocument();
  TCSpiceOptionsData* option = TemperatureOption(root);
  if (option == nullptr || option->Value == value) return;
  option->Value = value;
  // The file keeps the temperature: a changed one is a change to save.
  root->SetModifiedFlag();
}

void TCVelmoranthDoc::OnSetTemperature() {
  DocumentTemperature temperature(*this);
  TCSetTemperatureDlg dialog;
  dialog.Page().Document = &temperature;
  dialog.DoModal();
}
