/*
 * Adds the parameter boxes of five kinds of part to the common labels page by overriding its
 * hooks. LoadOwn fills the members from the record, ExchangeOwn moves them to and from the
 * controls, and StoreOwn writes them back. The diode, FET and controlled source pages store no
 * model parameters themselves, while the switch and Laplace pages write each value to both a label
 * and the model. The FET page also passes its designer fields through the designer functions.
 */
#include "dialogs/sheets/device_labels_pages.h"

#include "dialogs/sheets/designer_values.h"
#include "foundation/spice_value.h"
#include "foundation/subckt_text.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

std::string TrimmedText(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // A text of blanks only must leave here, since there is no first character to cut from. For " 2
  // " both searches give 1, so the length is 1 - 1 + 1 = 1.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// ---- diode ------------------------------------------------------------------------

void TCDiodeLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kDeviceBox1, m_multiplier);
  DDX_Check(dx, kDeviceCheck1, m_multiplierVisible);
  DDX_Text(dx, kDeviceBox2, m_breakdown);
  DDX_Check(dx, kDeviceCheck2, m_breakdownVisible);
}

void TCDiodeLabelsDlg::LoadBreakdown() {
  m_breakdown = TrimmedText(Label(5).value);
  double bv = 0.0;
  // A label with text of its own wins; the model's BV is looked up only for a blank one.
  if (m_breakdown.empty() && m_pRecord->model.GetValue("BV", bv)) {
    m_breakdown = FormatSpiceValue(bv);
  }
}

void TCDiodeLabelsDlg::LoadOwn() {
  LoadLabelValue(Label(4), m_multiplier, m_multiplierVisible);
  // Read here and not in LoadBreakdown, so a reload refreshes the text without undoing the user's
  // check mark.
  m_breakdownVisible = Label(5).visible;
  LoadBreakdown();
}

// The model's BV stays in the box until a label holds one of its own.
void TCDiodeLabelsDlg::ReloadOwn() { LoadBreakdown(); }

void TCDiodeLabelsDlg::StoreOwn() {
  StoreLabelValue(Label(4), m_multiplier, m_multiplierVisible);
  // The box is stored whether its text was typed or came from BV; the model's BV itself is not
  // written here.
  StoreLabelValue(Label(5), TrimmedText(m_breakdown), m_breakdownVisible);
}

// ---- junction FET -----------------------------------------------------------------

void TCFetLablesDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kDeviceBox1, m_multiplier);
  // On this page box 1 pairs with check 2 and box 2 with check 3, unlike the diode page.
  DDX_Check(dx, kDeviceCheck2, m_multiplierVisible);
  DDX_Text(dx, kDeviceBox2, m_parameters);
  DDX_Check(dx, kDeviceCheck3, m_parametersVisible);
  // The braces build a temporary of references, so the exchange works directly on the members.
  // Their order must follow DesignerFields: source, current, mode.
  ExchangeDesigner(dx, {m_designerSource, m_drainCurrent, m_designerMode});
}

void TCFetLablesDlg::LoadOwn() {
  LoadDesigner(*m_pRecord, {m_designerSource, m_drainCurrent, m_designerMode});
  LoadLabelValue(Label(6), m_multiplier, m_multiplierVisible);
  LoadLabelValue(Label(10), m_parameters, m_parametersVisible);
  m_multiplier = TrimmedText(m_multiplier);
  // A blank multiplier counts as 1 and goes into the label at once, so the record and the box
  // agree before anything is stored.
  if (m_multiplier.empty()) {
    m_multiplier = "1";
    Label(6).value = m_multiplier;
  }
}

void TCFetLablesDlg::SetCaptions() {
  Controls()->SetText(kCaption1, "Multiplier:");
  Controls()->SetText(kCaption3, "Parameters:");
}

void TCFetLablesDlg::AfterInit() {
  TCLabelsPage::AfterInit();
  // Index 3 is the drain current button, the fourth in ExchangeDesigner's list; only that choice
  // uses the current box.
  Controls()->SetEnabled(kDrainCurrentId, m_designerSource == 3);
}

bool TCFetLablesDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kSource, kLabelsPageIndex);
  return TCLabelsPage::OnSetActive();
}

void TCFetLablesDlg::ReloadOwn() { ReloadModelLabels(); }

void TCFetLablesDlg::OnCommand(int id) {
  // Goes by the id of the clicked button because m_designerSource still holds the value of the
  // last exchange. Other ids, the length and width buttons among them, leave the box as it is.
  if (id == kDesignerDrainCurrentId) {
    Controls()->SetEnabled(kDrainCurrentId, true);
  } else if (id == kDesignerNoneId || id == kDesignerDrainVoltageId ||
             id == kDesignerSourceVoltageId) {
    Controls()->SetEnabled(kDrainCurrentId, false);
  }
}

void TCFetLablesDlg::OnKillFocus(int id) {
  if (id == ids_.model) ApplyTypedModelName();
}

bool TCFetLablesDlg::OnKillActive() {
  // A true result from the base is passed on without rebuilding the label list.
  if (TCLabelsPage::OnKillActive()) return true;
  m_pRecord->BuildLabelList();
  return false;
}

void TCFetLablesDlg::StoreOwn() {
  m_multiplier = TrimmedText(m_multiplier);
  // The same default as on loading, so clearing the box stores "1" and not a blank.
  if (m_multiplier.empty()) m_multiplier = "1";
  StoreLabelValue(Label(6), m_multiplier, m_multiplierVisible);
  StoreLabelValue(Label(10), m_parameters, m_parametersVisible);
  StoreDesigner(*m_pRecord, {m_designerSource, m_drainCurrent, m_designerMode});
}

// ---- controlled source ------------------------------------------------------------

void TCControlledSourceLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kDeviceBox1, m_parameters);
  DDX_Check(dx, kDeviceCheck1, m_parametersVisible);
}

void TCControlledSourceLabelsDlg::LoadOwn() {
  // This parameter lives in the label's text, where the other pages here use its value; it is
  // taken over untrimmed.
  m_parameters = Label(4).text;
  m_parametersVisible = Label(4).visible;
}

void TCControlledSourceLabelsDlg::StoreOwn() {
  Label(4).text = m_parameters;
  Label(4).visible = m_parametersVisible != 0 ? 1 : 0;
}

// ---- switch -----------------------------------------------------------------------

namespace {

constexpr uint8_t kVoltageSwitchKind = 10;

// Kind 10 gives VT and VH, every other kind IT and IH. Reading and storing both take the names
// from these helpers, so they address the same parameters.
const char* ThresholdName(uint8_t kind) { return kind == kVoltageSwitchKind ? "VT" : "IT"; }
const char* HysteresisName(uint8_t kind) { return kind == kVoltageSwitchKind ? "VH" : "IH"; }

}  // namespace

void TCSwitchLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_SpiceValue(dx, kDeviceBox1, m_ron);
  DDX_Check(dx, kDeviceCheck1, m_visible[0]);
  DDX_SpiceValue(dx, kDeviceBox2, m_roff);
  DDX_Check(dx, kDeviceCheck2, m_visible[1]);
  DDX_SpiceValue(dx, kDeviceBox3, m_threshold);
  DDX_Check(dx, kDeviceCheck3, m_visible[2]);
  DDX_SpiceValue(dx, kDeviceBox4, m_hysteresis);
  DDX_Check(dx, kDeviceCheck4, m_visible[3]);
}

void TCSwitchLabelsDlg::ReadParameters() {
  TCSpiceParameters& model = m_pRecord->model;
  const uint8_t kind = m_pRecord->componentKind;
  model.GetValue("RON", m_ron);
  model.GetValue("ROFF", m_roff);
  model.GetValue(ThresholdName(kind), m_threshold);
  model.GetValue(HysteresisName(kind), m_hysteresis);
}

void TCSwitchLabelsDlg::LoadOwn() {
  ReadParameters();
  // Check marks 0 to 3 belong to labels 4 to 7, in the order resistance on, resistance off,
  // threshold, hysteresis.
  for (size_t i = 0; i < 4; ++i) m_visible[i] = Label(4 + i).visible;
}

void TCSwitchLabelsDlg::AfterInit() {
  TCLabelsPage::AfterInit();
  ApplyReadOnly(ids_.designator, Label(3).flagA);
}

void TCSwitchLabelsDlg::ReloadOwn() { ReadParameters(); }

void TCSwitchLabelsDlg::StoreOwn() {
  TCSpiceParameters& model = m_pRecord->model;
  const uint8_t kind = m_pRecord->componentKind;
  // The order must match labels 4 to 7 and m_visible. For kind 10, i = 2 writes the threshold to
  // label 6 and to VT.
  const std::pair<const char*, double> values[] = {
      {"RON", m_ron}, {"ROFF", m_roff}, {ThresholdName(kind), m_threshold},
      {HysteresisName(kind), m_hysteresis}};
  for (size_t i = 0; i < 4; ++i) {
    StoreLabelValue(Label(4 + i), FormatSpiceValue(values[i].second), m_visible[i]);
    // ReadParameters reads the numbers from the model and not from the labels, so without this
    // line an edit would be missing at the next load.
    model.SetValue(values[i].first, values[i].second);
  }
}

// ---- Laplace block ----------------------------------------------------------------

void TCLaplaceLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kDeviceBox1, m_numerator);
  DDX_Check(dx, kDeviceCheck1, m_visible[0]);
  DDX_Text(dx, kDeviceBox2, m_denominator);
  DDX_Check(dx, kDeviceCheck2, m_visible[1]);
  DDX_SpiceValue(dx, kDeviceBox3, m_gain);
  DDX_Check(dx, kDeviceCheck3, m_visible[2]);
  DDX_SpiceValue(dx, kDeviceBox4, m_referenceFrequency);
  DDX_Check(dx, kDeviceCheck4, m_visible[3]);
}

void TCLaplaceLabelsDlg::ReadParameters() {
  TCSpiceParameters& model = m_pRecord->model;
  std::string coefficients;
  m_numerator = model.GetText("num_coeff", coefficients) ? CoefficientsToPolynomial(coefficients)
                                                         : std::string();
  // The string is used for both lookups, so it is emptied to keep the numerator's list out of the
  // second one.
  coefficients.clear();
  m_denominator = model.GetText("den_coeff", coefficients)
                      ? CoefficientsToPolynomial(coefficients)
                      : std::string();
  model.GetValue("gain", m_gain);
  model.GetValue("denormalized_freq", m_referenceFrequency);
}

void TCLaplaceLabelsDlg::LoadOwn() {
  // Label 7 is skipped: the fourth check mark belongs to label 8, here as in StoreOwn.
  const size_t labels[] = {4, 5, 6, 8};
  for (size_t i = 0; i < 4; ++i) m_visible[i] = Label(labels[i]).visible;
  m_gain = ParseSpiceValue(std::string(Label(6).value));
  m_referenceFrequency = ParseSpiceValue(std::string(Label(8).value));
  // Runs after the labels are parsed so that a gain or frequency found in the model replaces the
  // label's number.
  ReadParameters();
}

void TCLaplaceLabelsDlg::ReloadOwn() { ReadParameters(); }

void TCLaplaceLabelsDlg::OnKillFocus(int id) {
  if (id != kDeviceBox1 && id != kDeviceBox2) return;
  std::string& text = id == kDeviceBox1 ? m_numerator : m_denominator;
  // Converting to coefficients and back shows the user the polynomial as it will be understood.
  // The text comes straight from the control, so the other boxes are not exchanged.
  text = CoefficientsToPolynomial(PolynomialToCoefficients(Controls()->GetText(id)));
  Controls()->SetText(id, text);
}

void TCLaplaceLabelsDlg::StoreOwn() {
  StoreLabelValue(Label(4), m_numerator, m_visible[0]);
  StoreLabelValue(Label(5), m_denominator, m_visible[1]);
  StoreLabelValue(Label(6), FormatSpiceValue(m_gain), m_visible[2]);
  StoreLabelValue(Label(8), FormatSpiceValue(m_referenceFrequency), m_visible[3]);
  TCSpiceParameters& model = m_pRecord->model;
  // The labels hold the polynomials as text, but the model needs coefficient lists, the form
  // ReadParameters converts back.
  model.SetText("num_coeff", PolynomialToCoefficients(m_numerator));
  model.SetText("den_coeff", PolynomialToCoefficients(m_denominator));
  model.SetValue("gain", m_gain);
  model.SetValue("denormalized_freq", m_referenceFrequency);
  // Comes last, when both the labels and the model hold the new values.
  m_pRecord->RefreshLabels();
}

}  // namespace vel
