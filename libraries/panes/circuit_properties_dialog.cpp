/*
 * Carries four texts of a circuit record to the edit controls and back. The page's strings are the
 * stop in between: OnInitDialog fills them from the record, DoDataExchange ties them to the
 * controls, and OnOK stores them in the record.
 */
#include "libraries/panes/circuit_properties_dialog.h"

void TCCircuitPropertiesDlg::DoDataExchange(vel::DataExchange& dx) {
  vel::DDX_Text(dx, kTypeEdit, type_);
  vel::DDX_Text(dx, kNameEdit, name_);
  vel::DDX_Text(dx, kFileNameEdit, fileName_);
  vel::DDX_Text(dx, kDescriptionEdit, description_);
}

// The strings are loaded before the base class runs, so a data exchange started from there already
// finds the record's texts.
bool TCCircuitPropertiesDlg::OnInitDialog() {
  description_ = record_.RowText(TCCircuitsNameData::kDescriptionRow);
  name_ = record_.RowText(TCCircuitsNameData::kCircuitNameRow);
  type_ = record_.RowText(TCCircuitsNameData::kCircuitTypeRow);
  fileName_ = record_.RowText(TCCircuitsNameData::kFileNameRow);
  return vel::TCPropertyPage::OnInitDialog();
}

void TCCircuitPropertiesDlg::OnOK() {
  record_.SetRowText(TCCircuitsNameData::kDescriptionRow, description_);
  record_.SetRowText(TCCircuitsNameData::kCircuitNameRow, name_);
  record_.SetRowText(TCCircuitsNameData::kCircuitTypeRow, type_);
  record_.SetRowText(TCCircuitsNameData::kFileNameRow, fileName_);
}

bool RunCircuitPropertiesDialog(TCCircuitsNameData& record) {
  // Edited on a copy: Cancel leaves the caller's record as it was.
  TCCircuitsNameData copy = record;
  TCCircuitPropertiesDlg page(copy);
  vel::TCPropertySheet dialog("Circuit Properties");
  dialog.AddPage(page);
  if (dialog.DoModal() != vel::kIdOk) return false;
  // The page holds a reference to the copy, so what OnOK stored reaches the caller only through
  // this assignment.
  record = copy;
  return true;
}
