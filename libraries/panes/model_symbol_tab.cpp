#include "libraries/panes/model_symbol_tab.h"

#include "libraries/velmoranth_data_base.h"

void TCModelSymbolTab::ShowModel(const std::string& libraryPath, const std::string& modelName,
                                 bool /*showSymbol*/) {
  modelPreview_.SetModel(libraryPath, modelName);
  TellModelShown();
}

void TCModelSymbolTab::ShowSymbol(const std::string& filePath, const std::string& symbolName,
                                  bool showModel) {
  if (!showModel) return;
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  TCSymbolDataBaseData* file = db.SymbolFile(db.FindSymbolLibrary(filePath));
  if (file == nullptr) return;
  const TCSchematicObjectData* symbol = file->Symbol(file->FindSymbol(symbolName));
  if (symbol == nullptr) return;
  const TCDataBaseIdInfo& model = symbol->model.identity;
  if (model.name.empty()) return;
  modelPreview_.SetModel(model.folder + model.fileName, model.name);
  TellModelShown();
}

void TCModelSymbolTab::ShowCircuit(const std::string& /*folder*/, const std::string& /*fileName*/) {}
