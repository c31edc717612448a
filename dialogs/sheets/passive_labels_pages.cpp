/*
 * Adds each passive part's own parameters to the common labels page. Capacitor and inductor keep
 * an initial condition as a number and the remaining parameters as plain label texts. The variable
 * resistor reads its two numbers from the model's parameters. On leaving, StoreOwn writes these
 * numbers to both the parameter and the label, which keeps the two in step, and ReloadOwn fetches
 * them again on the next activation.
 */
#include "dialogs/sheets/passive_labels_pages.h"

#include "foundation/spice_value.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

// An initial condition kept as parameter "IC" and as its label's value.
void StoreInitialCondition(TCSchematicObjectData& record, TCGraphicObjectData& label,
                           double value) {
  // Both places get the same number; the pages read it back from the label, not from "IC".
  record.model.SetValue("IC", value);
  label.value = FormatSpiceValue(value);
}

}  // namespace

// ---- capacitor ------------------------------------------------------------------

void TCCapacitorLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_SpiceValue(dx, kPassiveNumber, m_initialVoltage);
  DDX_Check(dx, kPassiveNumberVisible, m_initialVisible);
  DDX_Text(dx, kPassiveTc1, m_tc1);
  DDX_Check(dx, kPassiveTc1Visible, m_tc1Visible);
  DDX_Text(dx, kPassiveTc2, m_tc2);
  DDX_Check(dx, kPassiveTc2Visible, m_tc2Visible);
  DDX_Text(dx, kPassiveMultiplier, m_multiplier);
  DDX_Check(dx, kPassiveMultiplierVisible, m_multiplierVisible);
  // The checks follow all the exchanges, so every member is filled before a text can be refused.
  // If TC1 and M are both unreadable, only TC1 is reported. An empty box passes.
  CheckValueText(dx, kPassiveTc1, m_tc1, "TC1", true);
  CheckValueText(dx, kPassiveTc2, m_tc2, "TC2", true);
  CheckValueText(dx, kPassiveMultiplier, m_multiplier, "M", true);
}

void TCCapacitorLabelsDlg::LoadOwn() {
  m_initialVisible = Label(7).visible;
  // Shares the number's reading with later activations; visibility and the plain texts are loaded
  // only here.
  ReloadOwn();
  LoadLabelValue(Label(8), m_tc1, m_tc1Visible);
  LoadLabelValue(Label(9), m_tc2, m_tc2Visible);
  LoadLabelValue(Label(10), m_multiplier, m_multiplierVisible);
}

void TCCapacitorLabelsDlg::ReloadOwn() {
  m_initialVoltage = ParseSpiceValue(std::string(Label(7).value));
}

// Labels used: 7 initial voltage, 8 TC1, 9 TC2, 10 multiplier. They must match LoadOwn.
void TCCapacitorLabelsDlg::StoreOwn() {
  Label(7).visible = m_initialVisible != 0 ? 1 : 0;
  StoreLabelValue(Label(8), m_tc1, m_tc1Visible);
  StoreLabelValue(Label(9), m_tc2, m_tc2Visible);
  StoreLabelValue(Label(10), m_multiplier, m_multiplierVisible);
  StoreInitialCondition(*m_pRecord, Label(7), m_initialVoltage);
}

// ---- inductor -------------------------------------------------------------------

void TCInductorLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_SpiceValue(dx, kPassiveNumber, m_initialCurrent);
  DDX_Check(dx, kPassiveNumberVisible, m_initialVisible);
  DDX_Text(dx, kPassiveTc1, m_tc1);
  DDX_Check(dx, kPassiveTc1Visible, m_tc1Visible);
  DDX_Text(dx, kPassiveTc2, m_tc2);
  DDX_Check(dx, kPassiveTc2Visible, m_tc2Visible);
  CheckValueText(dx, kPassiveTc1, m_tc1, "TC1", true);
  CheckValueText(dx, kPassiveTc2, m_tc2, "TC2", true);
}

// The numbering differs from the capacitor's: the initial current is label 5, and TC1 and TC2 are
// labels 7 and 8. Label 6 is not touched.
void TCInductorLabelsDlg::LoadOwn() {
  m_initialVisible = Label(5).visible;
  ReloadOwn();
  LoadLabelValue(Label(7), m_tc1, m_tc1Visible);
  LoadLabelValue(Label(8), m_tc2, m_tc2Visible);
}

// Goes through the label's text, so the number comes back only as exactly as FormatSpiceValue
// wrote it.
void TCInductorLabelsDlg::ReloadOwn() {
  m_initialCurrent = ParseSpiceValue(std::string(Label(5).value));
}

void TCInductorLabelsDlg::StoreOwn() {
  Label(5).visible = m_initialVisible != 0 ? 1 : 0;
  StoreLabelValue(Label(7), m_tc1, m_tc1Visible);
  StoreLabelValue(Label(8), m_tc2, m_tc2Visible);
  StoreInitialCondition(*m_pRecord, Label(5), m_initialCurrent);
}

// ---- variable resistor ------------------------------------------------------------

void TCVariableResistorLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_SpiceValue(dx, kPassiveNumber, m_resistance);
  DDX_Check(dx, kPassiveNumberVisible, m_resistanceVisible);
  // The position boxes have the same ids, 1069 and 1070, as the TC1 and TC2 boxes of the other two
  // pages. That works because each page has its own template.
  DDX_SpiceValue(dx, kVariablePosition, m_position);
  DDX_Check(dx, kVariablePositionVisible, m_positionVisible);
}

// Only visibility comes from the labels. If the model lacks a parameter at first loading, the
// member's initial 1000 for R or 1 for Position stands.
void TCVariableResistorLabelsDlg::LoadOwn() {
  m_resistanceVisible = Label(4).visible;
  m_positionVisible = Label(5).visible;
  ReloadOwn();
}

void TCVariableResistorLabelsDlg::ReloadOwn() {
  // A missing parameter leaves the number as it was.
  m_pRecord->model.GetValue("R", m_resistance);
  m_pRecord->model.GetValue("Position", m_position);
}

// The parameter has to be written along with the label, because ReloadOwn reads the parameter and
// would otherwise bring back the old number.
void TCVariableResistorLabelsDlg::StoreOwn() {
  Label(4).visible = m_resistanceVisible != 0 ? 1 : 0;
  Label(4).value = FormatSpiceValue(m_resistance);
  m_pRecord->model.SetValue("R", m_resistance);
  Label(5).visible = m_positionVisible != 0 ? 1 : 0;
  Label(5).value = FormatSpiceValue(m_position);
  m_pRecord->model.SetValue("Position", m_position);
}

}  // namespace vel
