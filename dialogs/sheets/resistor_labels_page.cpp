/*
 * Carries a resistor's own fields between record, members and controls: LoadOwn fills the members,
 * ExchangeOwn moves them to and from the controls, and StoreOwn writes them back. The coefficients
 * and the multiplier are labels 7 to 9, while the designer's source and current are numbers in the
 * record's Values array. IsPlainResistor decides whether these fields are loaded, checked, enabled
 * and stored. AfterInit and OnCommand keep the current box enabled only for a current source.
 */
#include "dialogs/sheets/resistor_labels_page.h"

#include "foundation/spice_value.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

constexpr uint8_t kResistorKind = 4;
constexpr size_t kDesignerSource = 4;
// The highest index used, so Values needs at least six entries; with fewer, at() throws.
constexpr size_t kDesignerCurrent = 5;
constexpr int kDesignerControls[] = {
    TCResistorLabelsDlg::kDesignerNone, TCResistorLabelsDlg::kDesignerPositiveVoltage,
    TCResistorLabelsDlg::kDesignerNegativeVoltage, TCResistorLabelsDlg::kDesignerPositiveCurrent,
    TCResistorLabelsDlg::kCurrent};
constexpr int kCoefficientControls[] = {
    TCResistorLabelsDlg::kTc1, TCResistorLabelsDlg::kTc1Visible, TCResistorLabelsDlg::kTc2,
    TCResistorLabelsDlg::kTc2Visible, TCResistorLabelsDlg::kMultiplier,
    TCResistorLabelsDlg::kMultiplierVisible};

}  // namespace

bool TCResistorLabelsDlg::IsPlainResistor() const {
  return m_pRecord != nullptr && m_pRecord->componentKind == kResistorKind;
}

std::string TCResistorLabelsDlg::ValueFieldName() const {
  const uint8_t kind = m_pRecord != nullptr ? m_pRecord->componentKind : 0;
  return kind == 4 || kind == 43 || kind == 44 ? "Resistance" : "Spice value";
}

void TCResistorLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kMultiplier, m_multiplier);
  DDX_Check(dx, kMultiplierVisible, m_multiplierVisible);
  DDX_Text(dx, kTc1, m_tc1);
  DDX_Check(dx, kTc1Visible, m_tc1Visible);
  DDX_Text(dx, kTc2, m_tc2);
  DDX_Check(dx, kTc2Visible, m_tc2Visible);
  // Other kinds never load these texts and have the boxes disabled, so only a plain resistor's are
  // checked.
  if (IsPlainResistor()) {
    CheckValueText(dx, kTc1, m_tc1, "TC1", true);
    CheckValueText(dx, kTc2, m_tc2, "TC2", true);
    CheckValueText(dx, kMultiplier, m_multiplier, "M", true);
  }
  // The button's place in this list is the stored number: 0 none, 1 positive voltage, 2 negative
  // voltage, 3 positive current.
  DDX_Radio(dx, {kDesignerNone, kDesignerPositiveVoltage, kDesignerNegativeVoltage,
                 kDesignerPositiveCurrent},
            m_designerSource);
  DDX_Text(dx, kCurrent, m_current);
}

void TCResistorLabelsDlg::LoadOwn() {
  if (!IsPlainResistor()) return;
  m_current = FormatSpiceValueWithMeg(m_pRecord->extension.Values.at(kDesignerCurrent));
  m_designerSource = int32_t(m_pRecord->extension.Values.at(kDesignerSource));
  LoadLabelValue(Label(7), m_tc1, m_tc1Visible);
  LoadLabelValue(Label(8), m_tc2, m_tc2Visible);
  LoadLabelValue(Label(9), m_multiplier, m_multiplierVisible);
}

void TCResistorLabelsDlg::SetCaptions() { Controls()->SetText(kValueCaption, ValueFieldName()); }

void TCResistorLabelsDlg::AfterInit() {
  TCLabelsPage::AfterInit();
  ApplyReadOnly(ids_.designator, Label(3).flagA);
  const bool plain = IsPlainResistor();
  for (int id : kDesignerControls) Controls()->SetEnabled(id, plain);
  for (int id : kCoefficientControls) Controls()->SetEnabled(id, plain);
  // Source 3 is the positive current; for any other the box enabled by the loop above is disabled
  // again.
  if (plain && m_designerSource != 3) Controls()->SetEnabled(kCurrent, false);
}

void TCResistorLabelsDlg::OnCommand(int id) {
  if (id == kDesignerPositiveCurrent) {
    OnDesignerSourceCurrent();
  } else if (id == kDesignerNone || id == kDesignerPositiveVoltage ||
             id == kDesignerNegativeVoltage) {
    OnDesignerSourceVoltage();
  }
}

void TCResistorLabelsDlg::OnDesignerSourceVoltage() { Controls()->SetEnabled(kCurrent, false); }

void TCResistorLabelsDlg::OnDesignerSourceCurrent() { Controls()->SetEnabled(kCurrent, true); }

void TCResistorLabelsDlg::StoreOwn() {
  // Needs a record: it is used before the kind is tested.
  std::vector<float>& values = m_pRecord->extension.Values;
  if (!IsPlainResistor()) {
    // Other kinds have only the source cleared; their current and labels 7 to 9 stay as they were.
    values.at(kDesignerSource) = 0.0f;
    return;
  }
  // A negative index is stored as 0, the same as none. The current below is stored whichever
  // source is chosen.
  values.at(kDesignerSource) = float(m_designerSource < 0 ? 0 : m_designerSource);
  values.at(kDesignerCurrent) = float(ParseSpiceValue(std::string(m_current)));
  StoreLabelValue(Label(7), m_tc1, m_tc1Visible);
  StoreLabelValue(Label(8), m_tc2, m_tc2Visible);
  StoreLabelValue(Label(9), m_multiplier, m_multiplierVisible);
}

}  // namespace vel
