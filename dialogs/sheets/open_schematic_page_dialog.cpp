/*
 * Shows the page names as a list and reports the index picked. DoModal clears the last choice,
 * OnOK records the new one, and any result but OK withdraws it.
 */
#include "dialogs/sheets/open_schematic_page_dialog.h"

namespace vel {

bool TCOpenSchematicPagePage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  std::vector<PageControls::ListRow> rows;
  rows.reserve(m_names.size());
  for (const std::string& name : m_names) rows.push_back({name});
  Controls()->SetListRows(kPages, rows);
  if (!rows.empty()) Controls()->SetListSelection(kPages, 0);
  return true;
}

void TCOpenSchematicPagePage::OnOK() {
  m_chosen = 1;
  m_selected = Controls()->GetListSelection(kPages);
  // With three names, 0 to 2 are accepted; -1 or 3 counts as no choice.
  if (m_selected < 0 || size_t(m_selected) >= m_names.size()) {
    m_chosen = 0;
    m_selected = -1;
  }
}

int TCOpenSchematicPage::DoModal() {
  page_.m_chosen = 0;
  page_.m_selected = -1;
  const int result = TCPropertySheet::DoModal();
  if (result != kIdOk) page_.m_chosen = 0;
  return result;
}

}  // namespace vel
