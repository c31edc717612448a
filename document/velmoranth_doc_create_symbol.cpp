// The schematic made into a part other schematics place: a block symbol of
// its sub-circuit connectors, a subcircuit model netlisted from it, or both
// with the symbol standing for the model; and a block symbol for a
// library subcircuit.

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "document/create_symbol_commands.h"
#include "document/velmoranth_doc.h"
#include "foundation/data_folders.h"
#include "foundation/database_id_info.h"
#include "foundation/paths.h"
#include "libraries/create_symbol_dialog_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"

namespace {

constexpr const char* kStatus = "Status";
constexpr const char* kSymbolCreated = "Symbol created";
constexpr const char* kUnableToCreateSymbol = "Unable to creating symbol";
constexpr const char* kUserSymbolFile = "UserSymbols.qvm";
constexpr const char* kUserModelFile = "UserModels.lib";
constexpr uint8_t kSubcircuitComponentKind = 20;

}  // namespace

std::string TCVelmoranthDoc::PathForCreateSymbol() const {
  return m_pathName.empty() ? m_schematicPath : m_pathName;
}

void TCVelmoranthDoc::PrepareCreateSymbolData(TCCreateSymbolFromSchematicData& data) {
  const std::string path = PathForCreateSymbol();
  data.schematicPath = path;
  data.symbolName = RemoveExtension(GetFileName(path));
  if (data.symbolFilePath.empty()) data.symbolFilePath = GetSystemFolder() + kUserSymbolFile;
  m_data.m_symbolLibraryPath = data.symbolFilePath;
}

int TCVelmoranthDoc::CreateSymbolFromSchematic() {
  PrepareCreateSymbolData(m_createSymbolData);
  if (!CollectSymbolPins(m_createSymbolData)) return -1;
  const CreateSymbolFromSchematicDialog& dialog = GetCreateSymbolFromSchematicDialog();
  if (!dialog) return -1;
  TCCreateSymbolFromSchematicData answers;
  answers.Copy(m_createSymbolData);
  if (!dialog(answers)) return -1;
  m_createSymbolData.Copy(answers);
  // The record stays this schematic's whatever the dialog did to it.
  m_createSymbolData.schematicPath = PathForCreateSymbol();
  m_data.m_symbolLibraryPath = m_createSymbolData.symbolFilePath;
  if (!GetVelmoranthDataBase().CreateSymbolFromSchematic(m_createSymbolData)) {
    vel::ShowMessage(kUnableToCreateSymbol);
    return -1;
  }
  ReportMessage(kStatus, kSymbolCreated);
  return 1;
}

void TCVelmoranthDoc::OnCreateModelAndSymbol() {
  if (CreateSymbolFromSchematic() != 1) return;
  if (CreateSubcircuitModel() != 1) return;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCCreateSymbolFromSchematicData& data = m_createSymbolData;
  TCSchematicObjectData part;
  part.symbol.symbolName = data.symbolName;
  part.symbol.libraryFile = GetFileName(data.symbolFilePath);
  part.symbol.libraryFolder = GetDirectory(data.symbolFilePath);
  if (!db.symbolDataBase.FindSymbol(part)) return;
  part.componentKind = kSubcircuitComponentKind;
  part.modelKind = TCSchematicObjectData::kSubcircuitModel;
  TCDataBaseIdInfo& model = part.model.identity;
  model.kind = TCDataBaseIdInfo::kSubcircuit;
  model.keyword = "SUBCKT";
  model.modelType = "X";
  model.name = data.symbolName + "_XN";
  model.fileName = kUserModelFile;
  // The model went into the user model library of the System folder; a
  // symbol file chosen elsewhere must not send the part looking for it
  // beside the symbol.
  model.folder = GetSystemFolder();
  part.symbol.schematicPath.clear();
  // A symbol stored with fewer labels than the part needs gets them.
  if (part.LabelCount() < 3) part.SetLabelCount(3);
  part.LabelAt(1).text = data.symbolName;
  part.LabelAt(1).visible = 1;
  part.LabelAt(2).text = model.name;
  part.LabelAt(2).visible = 0;
  part.SyncValueLabelFromModel();
  part.SyncModelLabels();
  db.StoreObjectAsLibraryDefault(part, false);
}

void TCVelmoranthDoc::OnCreateSymbolForModel() { vel::RunCreateSymbolForModelCommand(); }
