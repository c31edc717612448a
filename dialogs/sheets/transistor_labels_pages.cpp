/*
 * Moves the multiplier, parameters and, for MOSFETs, geometry and designer choices between a
 * transistor's record and its label page. LoadOwn fills the members from fixed label positions,
 * ExchangeOwn links them to the controls, and StoreOwn writes them back to the same positions. The
 * two label maps differ, so an index changed in one of these methods must change in its
 * counterpart. For MOSFETs, the default-geometry flag and the model's Level also decide which
 * controls can be used.
 */
#include "dialogs/sheets/transistor_labels_pages.h"

#include "dialogs/sheets/designer_values.h"
#include "dialogs/sheets/device_labels_pages.h"
#include "foundation/spice_value.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

// The highest label used is 10, so the list needs 11 entries.
constexpr size_t kMosLabelCount = 11;

}  // namespace

// ---- MOSFET -----------------------------------------------------------------------

void TCMOSFETLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kMosWidth, m_width);
  DDX_Check(dx, kMosWidthVisible, m_widthVisible);
  DDX_Text(dx, kMosLength, m_length);
  DDX_Check(dx, kMosLengthVisible, m_lengthVisible);
  DDX_Text(dx, kMosMultiplier, m_multiplier);
  DDX_Check(dx, kMosMultiplierVisible, m_multiplierVisible);
  DDX_Check(dx, kMosEnableAd, m_enableAd);
  DDX_Check(dx, kMosEnableAs, m_enableAs);
  DDX_Check(dx, kMosDefaultLw, m_defaultLw);
  DDX_Text(dx, kMosParameters, m_parameters);
  DDX_Check(dx, kMosParametersVisible, m_parametersVisible);
  ExchangeDesigner(dx, {m_designerSource, m_drainCurrent, m_designerMode});
}

void TCMOSFETLabelsDlg::LoadOwn() {
  LoadDesigner(*m_pRecord, {m_designerSource, m_drainCurrent, m_designerMode});
  // A record saved with a shorter list still opens: grow it before any read.
  if (m_pRecord->LabelCount() < kMosLabelCount) m_pRecord->SetLabelCount(kMosLabelCount);
  m_widthVisible = Label(4).visible;
  m_lengthVisible = Label(5).visible;
  m_multiplierVisible = Label(6).visible;
  m_parametersVisible = Label(10).visible;
  // Labels 7 to 9 serve as switches: their visible flag holds the setting itself, and their text
  // is not read here.
  m_enableAd = Label(7).visible;
  m_enableAs = Label(8).visible;
  m_defaultLw = Label(9).visible;
  m_width = TrimmedText(Label(4).value);
  m_length = TrimmedText(Label(5).value);
  m_multiplier = TrimmedText(Label(6).value);
  m_parameters = TrimmedText(Label(10).value);
  // This needs the width, length and m_defaultLw loaded above.
  ApplyDefaultGeometry();
  // Level starts at 2.0, so mode 1 is forced only when the model supplies 8; otherwise the mode
  // loaded by LoadDesigner stands.
  double level = 2.0;
  m_pRecord->model.GetValue("Level", level);
  if (level == 8.0) m_designerMode = 1;
}

// Takes W and L from the model when the text is empty, is exactly "0", or the default flag is set.
// With the flag off, a width of "10u" stays as it is. If the model has no such value, the text is
// left alone even with the flag set.
void TCMOSFETLabelsDlg::ApplyDefaultGeometry() {
  const auto fromModel = [&](std::string& text, const char* name) {
    if (!text.empty() && text != "0" && m_defaultLw == 0) return;
    double value = 0.0;
    if (m_pRecord->model.GetValue(name, value)) text = FormatSpiceValueWithMeg(value);
  };
  fromModel(m_width, "W");
  fromModel(m_length, "L");
}

void TCMOSFETLabelsDlg::SetCaptions() {
  Controls()->SetText(kCaption1, "Width:");
  Controls()->SetText(kCaption2, "Length:");
  Controls()->SetText(kCaption3, "Multiplier:");
}

void TCMOSFETLabelsDlg::AfterInit() {
  // The base class goes first, so the control states set below are the ones that remain.
  TCLabelsPage::AfterInit();
  PageControls& c = *Controls();
  c.SetEnabled(kDrainCurrentId, m_designerSource == 3);
  c.SetReadOnly(kMosLength, false);
  const bool fixed = m_defaultLw != 0;
  // With default geometry on, the three boxes can be read but not edited, and the AD and AS
  // switches are disabled.
  for (int id : {kMosWidth, kMosLength, kMosMultiplier}) c.SetReadOnly(id, fixed);
  c.SetEnabled(kMosEnableAd, !fixed);
  c.SetEnabled(kMosEnableAs, !fixed);
  c.SetEnabled(kMosDefaultLw, true);
  ApplyLevel();
}

// At level 8 the width button is checked and both design buttons are disabled, so the user cannot
// choose the length. At other levels both are enabled and m_designerMode is left as it was.
void TCMOSFETLabelsDlg::ApplyLevel() {
  double level = 2.0;
  m_pRecord->model.GetValue("Level", level);
  const bool level8 = level == 8.0;
  if (level8) {
    m_designerMode = 1;
    Controls()->SetCheck(kDesignWidthId, true);
    Controls()->SetCheck(kDesignLengthId, false);
  }
  Controls()->SetEnabled(kDesignLengthId, !level8);
  Controls()->SetEnabled(kDesignWidthId, !level8);
}

bool TCMOSFETLabelsDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kSource, kLabelsPageIndex);
  return TCLabelsPage::OnSetActive();
}

void TCMOSFETLabelsDlg::ReloadOwn() {
  // The labels are reloaded first, so ApplyLevel reads Level from the model the record then holds.
  ReloadModelLabels();
  ApplyLevel();
}

void TCMOSFETLabelsDlg::OnKillFocus(int id) {
  // Leaving any other box does nothing here.
  if (id == ids_.model) ApplyTypedModelName();
}

void TCMOSFETLabelsDlg::OnCommand(int id) {
  PageControls& c = *Controls();
  // The drain current can be typed only while it is the chosen source, the same rule AfterInit
  // applies with m_designerSource == 3.
  if (id == kDesignerDrainCurrentId) {
    c.SetEnabled(kDrainCurrentId, true);
  } else if (id == kDesignerNoneId || id == kDesignerDrainVoltageId ||
             id == kDesignerSourceVoltageId) {
    c.SetEnabled(kDrainCurrentId, false);
  } else if (id == kMosDefaultLw) {
    // The flag is taken from the check box at once, without a full exchange, and the controls
    // follow the same rule as in AfterInit.
    const bool fixed = c.GetCheck(kMosDefaultLw);
    m_defaultLw = fixed ? 1 : 0;
    for (int box : {kMosWidth, kMosLength, kMosMultiplier}) c.SetReadOnly(box, fixed);
    c.SetEnabled(kMosEnableAd, !fixed);
    c.SetEnabled(kMosEnableAs, !fixed);
  }
}

bool TCMOSFETLabelsDlg::OnKillActive() {
  // Once the base class has accepted the page nothing more is done; on refusal the label list is
  // rebuilt and the page stays active.
  if (TCLabelsPage::OnKillActive()) return true;
  m_pRecord->BuildLabelList();
  return false;
}

// Mirrors LoadOwn label by label. The three switches go back into the visible flags as 0 or 1.
void TCMOSFETLabelsDlg::StoreOwn() {
  StoreLabelValue(Label(4), m_width, m_widthVisible);
  StoreLabelValue(Label(5), m_length, m_lengthVisible);
  StoreLabelValue(Label(6), m_multiplier, m_multiplierVisible);
  Label(7).visible = m_enableAd != 0 ? 1 : 0;
  Label(8).visible = m_enableAs != 0 ? 1 : 0;
  Label(9).visible = m_defaultLw != 0 ? 1 : 0;
  StoreLabelValue(Label(10), m_parameters, m_parametersVisible);
  StoreDesigner(*m_pRecord, {m_designerSource, m_drainCurrent, m_designerMode});
}

// ---- bipolar ----------------------------------------------------------------------

void TCBipolarLabelsDlg::ExchangeOwn(DataExchange& dx) {
  DDX_Text(dx, kBipolarMultiplier, m_multiplier);
  DDX_Check(dx, kBipolarMultiplierVisible, m_multiplierVisible);
  DDX_Text(dx, kBipolarParameters, m_parameters);
  DDX_Check(dx, kBipolarParametersVisible, m_parametersVisible);
}

// Bipolar parts keep their parameters in label 8, where a MOSFET has its AS switch.
void TCBipolarLabelsDlg::LoadOwn() {
  LoadLabelValue(Label(4), m_multiplier, m_multiplierVisible);
  LoadLabelValue(Label(8), m_parameters, m_parametersVisible);
}

void TCBipolarLabelsDlg::SetCaptions() {
  Controls()->SetText(kCaption1, "Multiplier:");
  // The parameters take the third caption because their box has the id that the MOSFET form uses
  // for its multiplier, 1069.
  Controls()->SetText(kCaption3, "Parameters:");
}

bool TCBipolarLabelsDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kSource, kLabelsPageIndex);
  return TCLabelsPage::OnSetActive();
}

void TCBipolarLabelsDlg::ReloadOwn() { ReloadModelLabels(); }

void TCBipolarLabelsDlg::OnKillFocus(int id) {
  if (id == ids_.model) ApplyTypedModelName();
}

bool TCBipolarLabelsDlg::OnKillActive() {
  if (TCLabelsPage::OnKillActive()) return true;
  // The labels rebuild whether or not the page could be read.
  StoreOwn();
  // The list is rebuilt after StoreOwn so that it is made from the values just stored.
  m_pRecord->BuildLabelList();
  return false;
}

void TCBipolarLabelsDlg::StoreOwn() {
  StoreLabelValue(Label(4), m_multiplier, m_multiplierVisible);
  StoreLabelValue(Label(8), m_parameters, m_parametersVisible);
}

}  // namespace vel
