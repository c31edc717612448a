/*
 * Copies thirteen title block labels into edit boxes and back, using kFields to pair each box with
 * its label. HasBlockLabels guards both directions, so texts move only when the record has the
 * expected shape.
 */
#include "dialogs/sheets/title_block_dialog.h"

#include <stdexcept>

namespace vel {

bool TCTitleBlockPage::HasBlockLabels() const {
  // With 25 labels this throws, with 26 it is true, with 27 false.
  const size_t count = m_pRecord->LabelCount();
  if (count < kLabelCount) throw std::invalid_argument("title block record with too few labels");
  return count == kLabelCount;
}

void TCTitleBlockPage::DoDataExchange(DataExchange& dx) {
  for (size_t i = 0; i < kFields.size(); ++i) DDX_Text(dx, kFields[i].control, m_texts[i]);
  DDX_Check(dx, kUnlockPosition, m_unlocked);
}

bool TCTitleBlockPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  if (HasBlockLabels()) {
    for (size_t i = 0; i < kFields.size(); ++i) m_texts[i] = Label(kFields[i].label).text;
    m_unlocked = m_pRecord->valueC;
    // The texts were loaded after the base call, so a further exchange is needed to show them.
    UpdateData(false);
  }
  return true;
}

void TCTitleBlockPage::OnOK() {
  if (HasBlockLabels()) {
    for (size_t i = 0; i < kFields.size(); ++i) Label(kFields[i].label).text = m_texts[i];
    m_pRecord->valueC = m_unlocked != 0 ? 1 : 0;
  }
  // No label of the block is left empty: an empty one would draw nothing
  // where the block's grid expects a cell.
  for (size_t i = 0; i < m_pRecord->LabelCount(); ++i) {
    // This covers captions too, and records with more than 26 labels.
    if (m_pRecord->LabelAt(i).text.empty()) m_pRecord->LabelAt(i).text = " ";
  }
}

TCTitleBlockDlg::TCTitleBlockDlg() : TCPropertySheet("Title Block") {
  page_.SetRecord(&m_record);
  AddPage(page_);
}

}  // namespace vel
