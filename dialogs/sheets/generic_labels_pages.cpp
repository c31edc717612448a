#include "dialogs/sheets/generic_labels_pages.h"

#include "dialogs/sheets/device_labels_pages.h"
#include "foundation/spice_value.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {

namespace {

constexpr int kValueCaption = 1211;

}  // namespace

bool TCGenericLabelsDlg::OnSetActive() {
  const int component = GetLastSheetPage(SheetGroup::kComponent);
  const bool done = TCLabelsPage::OnSetActive();
  // A source's labels page counts in the source sheets only.
  SetLastSheetPage(SheetGroup::kComponent, component);
  SetLastSheetPage(SheetGroup::kSource, kLabelsPageIndex);
  return done;
}

void TCGenericLabelsDlg::SetCaptions() { Controls()->SetText(kValueCaption, "Spice value"); }

void TCGenericLabelsDlg::AfterInit() {
  TCLabelsPage::AfterInit();
  ApplyReadOnly(ids_.designator, Label(3).flagA);
}

// An empty or zero value would write a source of nothing. A text that is
// no number is the source's SPICE text (the sheet makes it again after
// the run): it stays, so a sheet without that text maker cannot turn the
// source into 1m.
void TCGenericLabelsDlg::StoreOwn() {
  double number = 0.0;
  const std::string typed = TrimmedText(m_value);
  if (typed.empty() || (ParseValueFromWindow(typed, number) && number == 0.0)) {
    Label(2).text = "1m";
  }
}

bool TCWaveformLabelsDlg::OnSetActive() {
  GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] =
      kLabelsPageIndex;
  if (m_pRecord != nullptr) {
    m_symbolName = Label(0).text;
    m_symbolVisible = Label(0).visible;
    m_modelName = Label(1).text;
    m_modelVisible = Label(1).visible;
    m_value = Label(2).text;
    m_valueVisible = Label(2).visible;
    m_designator = Label(3).text;
    m_designatorVisible = Label(3).visible;
  }
  // Written on every activation, the first too.
  UpdateData(false);
  return true;
}

void TCWaveformLabelsDlg::AfterInit() {
  TCLabelsPage::AfterInit();
  ApplyReadOnly(ids_.designator, Label(3).flagA);
}

}  // namespace vel
