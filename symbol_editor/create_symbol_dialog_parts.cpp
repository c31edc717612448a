#include "symbol_editor/create_symbol_dialog_parts.h"

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/paths.h"
#include "libraries/component_data_base_data.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/symbol_library_sheet_link.h"
#include "symbol_editor/create_symbol_for_model_dialog.h"
#include "symbol_editor/create_symbol_from_schematic_dialog.h"

namespace vel {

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
