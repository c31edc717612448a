/*
 * Shows which symbol and schematic a part uses and carries changes back to the part's record.
 * LoadAll copies the record into the members, and an exchange or SetText puts them into the boxes.
 * Leaving the name box renames through the record and attaching goes through the data base, after
 * which members are read again from the record. OnKillActive stores only the library folder and
 * file.
 */
#include "dialogs/sheets/symbol_property_page.h"

#include "foundation/ascii_text.h"
#include "foundation/paths.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

// How two schematic paths are compared: in any letter case, blanks
// around cut.
bool SamePath(std::string_view a, std::string_view b) {
  // "C:\Amp.qvs" and " c:\amp.qvs " count as the same path.
  return EqualsNoCase(TrimAscii(a), TrimAscii(b));
}

}  // namespace

void TCSymbolPropertyPage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kSymbolName, m_symbolName);
  DDX_Text(dx, kSymbolFileName, m_symbolFileName);
  DDX_Text(dx, kSymbolFilePath, m_symbolFilePath);
  DDX_Text(dx, kSchematicName, m_schematicName);
  DDX_Text(dx, kSchematicPath, m_schematicPath);
}

void TCSymbolPropertyPage::LoadAll() {
  const TCSymbolData& symbol = m_pRecord->symbol;
  m_symbolFilePath = symbol.libraryFolder;
  m_symbolFileName = symbol.libraryFile;
  m_symbolName = symbol.symbolName;
  m_schematicName = GetFileName(symbol.schematicPath);
  m_schematicPath = GetDirectory(symbol.schematicPath);
}

bool TCSymbolPropertyPage::OnInitDialog() {
  // The members are loaded ahead of the base call, so they already hold the record's values when
  // the dialog is set up.
  if (m_pRecord != nullptr) LoadAll();
  TCPropertyPage::OnInitDialog();
  // The schematic path is shown, never written back: it changes only by
  // attaching, so its box is read-only too.
  for (int id : {kSymbolName, kSchematicName, kSymbolFileName, kSymbolFilePath, kSchematicPath}) {
    Controls()->SetReadOnly(id, true);
  }
  return true;
}

bool TCSymbolPropertyPage::OnSetActive() {
  // Without a record the page refuses to become active.
  if (m_pRecord == nullptr) return false;
  SetLastSheetPage(SheetGroup::kComponent, kSymbolOrPcbPageIndex);
  m_symbolName = m_pRecord->symbol.symbolName;
  m_schematicName = GetFileName(m_pRecord->symbol.schematicPath);
  Controls()->SetText(kSymbolName, m_symbolName);
  Controls()->SetText(kSchematicName, m_schematicName);
  return TCPropertyPage::OnSetActive();
}

bool TCSymbolPropertyPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  if (m_pRecord != nullptr) {
    // The texts come straight from the boxes, and only once the exchange has succeeded.
    m_pRecord->symbol.libraryFolder = Controls()->GetText(kSymbolFilePath);
    m_pRecord->symbol.libraryFile = Controls()->GetText(kSymbolFileName);
  }
  return true;
}

void TCSymbolPropertyPage::OnCommand(int id) {
  if (id == kAttach) OnAttach();
}

void TCSymbolPropertyPage::OnKillFocus(int id) {
  if (id == kSymbolName) OnSymbolNameKillFocus();
}

void TCSymbolPropertyPage::OnSymbolNameKillFocus() {
  // The exchange comes first so that m_symbolName holds the typed name; if it fails, the record
  // keeps its old one.
  if (m_pRecord == nullptr || !UpdateData(true)) return;
  m_pRecord->SetSubcircuitName(m_symbolName);
  m_schematicName = GetFileName(m_pRecord->symbol.schematicPath);
  UpdateData(false);
}

void TCSymbolPropertyPage::OnAttach() {
  if (m_pRecord == nullptr) return;
  const std::string current = m_pRecord->symbol.schematicPath;
  FileChooserRequest request;
  request.filter = "Schematic Files  (*.qvs)| *.qvs||";
  request.initialPath = m_pRecord->symbol.schematicPath;
  request.defaultExtension = "qvs";
  const std::optional<std::string> chosen = Ui().ChooseFileToOpen(request);
  // A cancelled chooser, an empty path or the schematic already attached ends here with the record
  // unchanged.
  if (!chosen || chosen->empty() || SamePath(*chosen, current)) return;
  GetVelmoranthDataBase().AttachSchematicToSymbol(*chosen, *m_pRecord);
  // Reload before logging, as the log line names m_symbolName, which until then is the name from
  // before the attach.
  LoadAll();
  Ui().AddLogLine("Status", "Copying existing symbol to new symbol named " + m_symbolName);
  UpdateData(false);
}

}  // namespace vel
