/*
 * Carries the texts common to both create-symbol pages between record, members and controls.
 * Filling goes from the record to the members, which a page then sends to its controls; reading
 * takes the reverse path and ends by parsing the sides. Apart from the pages, the symbol library
 * sheet can be run on a record, and the two dialog runners are registered here.
 */
#include "symbol_editor/create_symbol_dialog_parts.h"

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/paths.h"
#include "libraries/component_data_base_data.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/symbol_library_sheet_link.h"
#include "platform/dialog_exchange.h"
#include "symbol_editor/create_symbol_for_model_dialog.h"
#include "symbol_editor/create_symbol_from_schematic_dialog.h"

namespace vel {

namespace csd = create_symbol_dialog;

void TCCreateSymbolPageBase::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, csd::kSymbolName, m_symbolName);
  DDX_Text(dx, csd::kSymbolFile, m_symbolFile);
  // The id comes from the constructor, as the dialogs show this list in different controls: 1231
  // or 1236.
  DDX_Text(dx, allPinNamesId_, m_allPinNames);
  DDX_Text(dx, csd::kTopPinNames, m_topPinNames);
  DDX_Text(dx, csd::kBottomPinNames, m_bottomPinNames);
  DDX_Text(dx, csd::kLeftPinNames, m_leftPinNames);
  DDX_Text(dx, csd::kRightPinNames, m_rightPinNames);
}

void TCCreateSymbolPageBase::TakeRecordTexts() {
  m_symbolName = record_.symbolName;
  m_symbolFile = record_.symbolFilePath;
  m_allPinNames = record_.allPinNames;
  m_topPinNames = record_.topPinNames;
  m_bottomPinNames = record_.bottomPinNames;
  m_leftPinNames = record_.leftPinNames;
  m_rightPinNames = record_.rightPinNames;
}

void TCCreateSymbolPageBase::GiveSidesAndFile() {
  // Without controls the members count as they stand; with them, this must come first or older
  // texts would be stored.
  if (IsCreated()) UpdateData(true);
  record_.symbolFilePath = m_symbolFile;
  record_.topPinNames = m_topPinNames;
  record_.bottomPinNames = m_bottomPinNames;
  record_.leftPinNames = m_leftPinNames;
  record_.rightPinNames = m_rightPinNames;
  // Takes no arguments and works on the record, so the four side texts must be assigned before it.
  record_.ParseSidePinTexts();
}

bool ChooseSymbolFile(TCCreateSymbolFromSchematicData& record) {
  const SymbolLibrarySheet& sheet = GetSymbolLibrarySheet();
  if (!sheet) return false;
  TCComponentDataBaseData selection;
  // Found by name: the sheet opens on the record's file and symbol.
  selection.useIndices = 0;
  selection.symbolFolder = GetDirectory(record.symbolFilePath);
  selection.symbolFile = GetFileName(record.symbolFilePath);
  selection.symbolName = record.symbolName;
  const SymbolSheetAnswer answer = sheet(selection);
  // Placing a symbol counts as a choice just as OK does; other answers leave the record untouched.
  if (answer != SymbolSheetAnswer::kOk && answer != SymbolSheetAnswer::kPlaceSymbol) return false;
  if (selection.symbolFile.empty()) return false;
  record.symbolFilePath = selection.SymbolFilePath();
  return true;
}

void InstallCreateSymbolDialogs() {
  RegisterCreateSymbolForModelDialog(RunCreateSymbolForModelDialog);
  RegisterCreateSymbolFromSchematicDialog(RunCreateSymbolFromSchematicDialog);
}

}  // namespace vel
