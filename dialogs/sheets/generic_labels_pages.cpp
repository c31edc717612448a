#include "dialogs/sheets/generic_labels_pages.h"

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

void TCGenericLabelsDlg::StoreOwn() {
  if (ParseSpiceValue(std::string(m_value)) == 0.0) Label(2).text = "1m";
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
