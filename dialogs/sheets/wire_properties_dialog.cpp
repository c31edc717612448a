/*
 * Edits one wire's net name, node voltage text and designer voltage. SetData copies the record
 * into the sheet and has the page load its members from that copy; OnOK writes them back into it,
 * and GetRecord hands it out. SetData has to come before the page is used, since OnOK relies on
 * the labels and the slot that Load checks.
 */
#include "dialogs/sheets/wire_properties_dialog.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/spice_value.h"
#include "dialogs/sheets/dialog_help.h"
#include "platform/ui_services.h"

namespace vel {

namespace {

constexpr size_t kWireVoltageLabel = 2;
constexpr size_t kWireNameLabel = 3;

}  // namespace

void TCWirePropertiesPage::Load() {
  // The page needs at least four labels and six reserved values. Checking both first means a throw
  // leaves the members unchanged.
  if (m_pRecord->LabelCount() <= kWireNameLabel ||
      m_pRecord->extension.Values.size() <= kDesignerVoltageSlot) {
    throw std::invalid_argument("wire record without its labels or designer voltage");
  }
  m_netName = Label(kWireNameLabel).text;
  m_netNameVisible = Label(kWireNameLabel).visible;
  m_voltageVisible = Label(kWireVoltageLabel).visible;
  m_voltage = Label(kWireVoltageLabel).text;
  m_designerVoltage = m_pRecord->extension.Values[kDesignerVoltageSlot];
}

void TCWirePropertiesPage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kNetName, m_netName);
  DDX_Check(dx, kNetNameVisible, m_netNameVisible);
  DDX_Check(dx, kVoltageVisible, m_voltageVisible);
  DDX_Text(dx, kVoltage, m_voltage);
  DDX_SpiceValue(dx, kDesignerVoltage, m_designerVoltage);
  // The record keeps the voltage in single precision: a value beyond it
  // would be stored as infinity.
  if (dx.IsSaving() && !dx.Failed() &&
      std::fabs(m_designerVoltage) > double(std::numeric_limits<float>::max())) {
    ShowMessage("Invalid value");
    dx.Fail(kDesignerVoltage);
  }
}

bool TCWirePropertiesPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  // The voltage text can be shown or hidden but not typed; OnOK stores it back as loaded.
  Controls()->SetReadOnly(kVoltage, true);
  return true;
}

void TCWirePropertiesPage::OnOK() {
  Label(kWireNameLabel).text = m_netName;
  Label(kWireNameLabel).visible = uint8_t(m_netNameVisible != 0);
  Label(kWireVoltageLabel).visible = uint8_t(m_voltageVisible != 0);
  Label(kWireVoltageLabel).text = m_voltage;
  m_pRecord->extension.Values.at(kDesignerVoltageSlot) = float(m_designerVoltage);
}

void TCWirePropertiesPage::OnCommand(int id) {
  if (id == kHelp) OpenDialogHelp(GetTemplateId());
}

TCWirePropertiesDlg::TCWirePropertiesDlg() : TCPropertySheet("Wire Properties") {
  // The page works on the sheet's own m_record, so SetData assigns into that object instead of
  // replacing it.
  page_.SetRecord(&m_record);
  AddPage(page_);
}

void TCWirePropertiesDlg::SetData(const TCSchematicObjectData& record) {
  m_record = record;
  page_.Load();
}

}  // namespace vel
