/*
 * Edits two names and two netlist switches that live in the record's extension lists. The members
 * are loaded on opening and on each activation, and written back when the page is left.
 */
#include "dialogs/sheets/pcb_component_page.h"

#include "schematic/records/schematic_object_data.h"

namespace vel {

void TCPCBComponentDlg::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kPackage, m_package);
  DDX_Text(dx, kComponentName, m_componentName);
  DDX_Check(dx, kInPcb, m_inPcb);
  DDX_Check(dx, kInSpice, m_inSpice);
}

void TCPCBComponentDlg::LoadFromRecord() {
  // A record with no texts keeps the members as they are, at first both switches on. Otherwise
  // each list needs at least two entries.
  if (m_pRecord == nullptr || m_pRecord->extension.Texts.empty()) return;
  const TCReserved& reserved = m_pRecord->extension;
  m_package = reserved.Texts.at(0);
  m_componentName = reserved.Texts.at(1);
  m_inPcb = int32_t(reserved.Values.at(0));
  m_inSpice = int32_t(reserved.Values.at(1));
}

bool TCPCBComponentDlg::OnInitDialog() {
  LoadFromRecord();
  return TCPropertyPage::OnInitDialog();
}

bool TCPCBComponentDlg::OnSetActive() {
  SetLastSheetPage(SheetGroup::kComponent, kSymbolOrPcbPageIndex);
  LoadFromRecord();
  return TCPropertyPage::OnSetActive();
}

bool TCPCBComponentDlg::OnKillActive() {
  // A failed exchange keeps the page open, with or without a record.
  if (!UpdateData(true)) return false;
  if (m_pRecord == nullptr || m_pRecord->extension.Texts.empty()) return true;
  TCReserved& reserved = m_pRecord->extension;
  reserved.Texts.at(0) = m_package;
  reserved.Texts.at(1) = m_componentName;
  // The switches are stored as floats, exactly 1 or 0.
  reserved.Values.at(0) = m_inPcb != 0 ? 1.0f : 0.0f;
  reserved.Values.at(1) = m_inSpice != 0 ? 1.0f : 0.0f;
  return true;
}

}  // namespace vel
