#pragma once
// "Circuit Properties": the type, name, file name and description of a
// saved circuit, edited on a copy of its record. The library object runs
// it through the circuit properties link and writes the rows back on OK.

#include <string>

#include "libraries/circuits_data_base.h"
#include "platform/property_sheet.h"

class TCCircuitPropertiesDlg final : public vel::TCPropertyPage {
 public:
  enum ControlId : int { kTypeEdit = 1501, kNameEdit = 1502, kFileNameEdit = 1466, kDescriptionEdit = 1503 };
  static constexpr int kTemplateId = 301;

  // `record` (not owned) is what the edits show and OK writes into.
  explicit TCCircuitPropertiesDlg(TCCircuitsNameData& record)
      : vel::TCPropertyPage(kTemplateId, "Circuit Properties"), record_(record) {}

  void DoDataExchange(vel::DataExchange& dx) override;
  // Rows 4, 2, 1 and 3 into the edits.
  bool OnInitDialog() override;
  // The edits into rows 4, 2, 1 and 3.
  void OnOK() override;

 private:
  TCCircuitsNameData& record_;
  std::string description_;
  std::string name_;
  std::string type_;
  std::string fileName_;
};

// The dialog run on `record` through the UI services; true on OK, the
// record then holding the edited rows. Registered as the program's
// circuit properties dialog.
bool RunCircuitPropertiesDialog(TCCircuitsNameData& record);
