/*
 * Keeps width, length, value per square and resulting value of an integrated resistor or capacitor
 * consistent while they are edited. Leaving an input reads the controls, repairs non-positive
 * numbers, recomputes one quantity and writes the controls back. Activating the page reloads the
 * members from the record; leaving it stores them in the labels and the model, then rebuilds the
 * label list. IsResistor selects the formula, the label positions and the parameter name
 * throughout.
 */
#include "dialogs/sheets/value_labels_page.h"

#include "foundation/spice_value.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

constexpr uint8_t kIntegratedResistor = 17;
// Stands in for a zero or negative width or length, so that the divisions by width have a positive
// divisor.
constexpr double kSmallestSize = 1e-6;

}  // namespace

TCValueLabelsDlg::TCValueLabelsDlg()
    : TCLabelsPage(213, LabelIds{1059, 1064, 1060, 1065, 1469, 1470, 1062, 1066}) {}

// Without a record the answer is false, so captions, formulas and label positions are then those
// of the capacitor.
bool TCValueLabelsDlg::IsResistor() const {
  return m_pRecord != nullptr && m_pRecord->componentKind == kIntegratedResistor;
}

void TCValueLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_SpiceValue(dx, kWidth, m_width);
  DDX_Check(dx, kWidthVisible, m_widthVisible);
  DDX_SpiceValue(dx, kLength, m_length);
  DDX_Check(dx, kLengthVisible, m_lengthVisible);
  DDX_SpiceValue(dx, kPerSquare, m_perSquare);
  DDX_Check(dx, kPerSquareVisible, m_perSquareVisible);
  DDX_SpiceValue(dx, kValueNumber, m_number);
  DDX_Check(dx, kValueNumberVisible, m_numberVisible);
  DDX_SpiceValue(dx, kMultiplier, m_multiplier);
  DDX_Check(dx, kMultiplierVisible, m_multiplierVisible);
}

void TCValueLabelsDlg::LoadOwn() {
  m_width = ParseSpiceValue(std::string(Label(5).value));
  m_widthVisible = Label(5).visible;
  m_length = ParseSpiceValue(std::string(Label(6).value));
  m_lengthVisible = Label(6).visible;
  m_number = ParseSpiceValue(std::string(Label(NumberLabel()).value));
  m_numberVisible = Label(NumberLabel()).visible;
  m_multiplier = ParseSpiceValue(std::string(Label(MultiplierLabel()).value));
  m_multiplierVisible = Label(MultiplierLabel()).visible;
  m_perSquareVisible = Label(4).visible;
  // The number comes from the model parameter RSH or CJ; label 4 supplies only its visibility.
  m_pRecord->model.GetValue(PerSquareName(), m_perSquare);
}

void TCValueLabelsDlg::SetCaptions() {
  Controls()->SetText(kWidthCaption, "Width");
  Controls()->SetText(kLengthCaption, "Length");
  Controls()->SetText(kValueCaption, IsResistor() ? "Resistance" : "Capacitance");
  Controls()->SetText(kPerSquareCaption, IsResistor() ? "Ohms/Sq." : "F/Sq.M");
}

void TCValueLabelsDlg::AfterInit() {
  ApplyReadOnly(ids_.symbol, Label(0).flagA);
  ApplyReadOnly(ids_.designator, Label(3).flagA);
}

// Only repairs the inputs and leaves the value alone. It has to run before ComputeValue or the
// length formula, which divide by these members.
void TCValueLabelsDlg::Recalculate() {
  if (m_width <= 0) m_width = kSmallestSize;
  if (m_length <= 0) m_length = kSmallestSize;
  if (m_multiplier <= 0) m_multiplier = 1;
  if (m_perSquare <= 0) m_perSquare = IsResistor() ? 100.0 : 0.001;
}

void TCValueLabelsDlg::ComputeValue() {
  // A resistor of 100 per square, length 10u and width 2u gives 100 * 10 / 2 = 500. A capacitor
  // multiplies by the width instead. The multiplier takes no part.
  m_number = IsResistor() ? m_perSquare * m_length / m_width : m_perSquare * m_length * m_width;
}

void TCValueLabelsDlg::OnKillFocus(int id) {
  switch (id) {
    case kWidth:
    case kMultiplier: OnWidthKillFocus(); break;
    case kLength:
    case kPerSquare: OnLengthKillFocus(); break;
    case kValueNumber: OnValueKillFocus(); break;
    default: break;
  }
}

void TCValueLabelsDlg::OnWidthKillFocus() {
  if (!UpdateData(true)) return;
  Recalculate();
  ComputeValue();
  UpdateData(false);
}

void TCValueLabelsDlg::OnLengthKillFocus() { OnWidthKillFocus(); }

void TCValueLabelsDlg::OnValueKillFocus() {
  if (!UpdateData(true)) return;
  Recalculate();
  if (m_number <= 0) m_number = IsResistor() ? 100.0 : 1e-12;
  // Inverts ComputeValue for the length, with width and value per square held: 500 at width 2u and
  // 100 per square gives 10u. The typed value itself is kept.
  m_length = IsResistor() ? m_number * m_width / m_perSquare : m_number / m_perSquare / m_width;
  UpdateData(false);
}

bool TCValueLabelsDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kLabelsPageIndex);
  if (m_pRecord != nullptr) LoadFromRecord();
  return true;
}

void TCValueLabelsDlg::LoadFromRecord() {
  m_pRecord->SyncValueLabelFromModel();
  m_valueVisible = Label(2).visible;
  m_value = Label(2).text;
  m_modelVisible = Label(1).visible;
  m_modelName = Label(1).text;
  m_symbolVisible = Label(0).visible;
  m_symbolName = Label(0).text;
  LoadOwn();
  Recalculate();
  ComputeValue();
  UpdateData(false);
}

bool TCValueLabelsDlg::OnKillActive() {
  // The controls are read even without a record, where a failure is ignored. With a record, a
  // failed read returns false and nothing is stored.
  const bool read = UpdateData(true);
  if (m_pRecord == nullptr) return true;
  if (!read) return false;
  StoreToRecord();
  return true;
}

void TCValueLabelsDlg::StoreToRecord() {
  const auto store = [](TCGraphicObjectData& label, int32_t visible, const std::string& text) {
    label.visible = visible != 0 ? 1 : 0;
    label.text = text;
  };
  store(Label(0), m_symbolVisible, m_symbolName);
  store(Label(2), m_valueVisible, m_value);
  store(Label(3), m_designatorVisible, m_designator);
  store(Label(1), m_modelVisible, m_modelName);
  // OnKillActive has just read the controls again, so a non-positive multiplier can be back since
  // the last Recalculate.
  if (m_multiplier <= 0) m_multiplier = 1;
  // The highest label written is the value's, at index 10 for a resistor and 11 for a capacitor.
  // The list only grows here; a longer one keeps its size.
  const size_t count = IsResistor() ? 11 : 12;
  if (m_pRecord->LabelCount() < count) m_pRecord->SetLabelCount(count);
  TCSpiceParameters& model = m_pRecord->model;
  StoreLabelValue(Label(5), FormatSpiceValue(m_width), m_widthVisible);
  model.SetValue("W", m_width);
  StoreLabelValue(Label(6), FormatSpiceValue(m_length), m_lengthVisible);
  model.SetValue("L", m_length);
  StoreLabelValue(Label(4), FormatSpiceValue(m_perSquare), m_perSquareVisible);
  model.SetValue(PerSquareName(), m_perSquare);
  StoreLabelValue(Label(NumberLabel()), FormatSpiceValue(m_number), m_numberVisible);
  StoreLabelValue(Label(MultiplierLabel()), FormatSpiceValue(m_multiplier), m_multiplierVisible);
  // The label rebuild of these kinds recomputes the value from the model.
  m_pRecord->BuildLabelList();
}

}  // namespace vel
