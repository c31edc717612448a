/*
 * Keeps a model preview and a symbol preview on matching library entries, whichever of the two the
 * user picked. A show call fills its own preview, tells the widget through a handler and then, if
 * asked, finds the counterpart. The counterpart is put straight into the other preview and not
 * through another public show call with its flag set, so a model leads to its symbol, or a symbol
 * to its model, and the chain ends there.
 */
#include "libraries/panes/model_symbol_tab.h"

#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"

// False means both places failed. The callers here do not look at the answer: the symbol handler
// runs after a miss too.
bool TCModelSymbolTab::ShowSymbolOrSystemCopy(const std::string& filePath, const std::string& symbolName) {
  if (symbolPreview_->ShowLibrarySymbol(filePath, symbolName)) return true;
  return symbolPreview_->ShowLibrarySymbol(GetSystemFolder() + GetFileName(filePath), symbolName);
}

void TCModelSymbolTab::ShowModel(const std::string& libraryPath, const std::string& modelName, bool showSymbol) {
  modelPreview_.SetModel(libraryPath, modelName);
  // Told before the symbol is considered, because the ways out below must not leave the widget
  // with the old text.
  TellModelShown();
  if (!showSymbol || symbolPreview_ == nullptr) return;
  const TCDataBaseIdInfo& identity = modelPreview_.ShownModel().identity;
  std::string symbolName = identity.symbolName;
  std::string symbolFile = identity.symbolFile;
  if (symbolName.empty()) {
    // A model without a symbol of its own shows as the built-in part that
    // would stand for it on a schematic.
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    const int entry = db.BuiltinEntryForModel(modelPreview_.ShownModel());
    const TCSchematicObjectData* builtin = db.BuiltinEntry(entry);
    // Entry 0 means that no built-in part suits, just as objectKind 0 marks a library symbol in
    // ShowSchematicObject; the symbol preview is then left alone.
    if (entry == 0 || builtin == nullptr) return;
    symbolName = builtin->symbol.symbolName;
    symbolFile = TCVelmoranthDataBase::BuiltinSymbolFileOfType(entry);
  }
  ShowSymbolOrSystemCopy(GetDirectory(symbolFile) + GetFileName(symbolFile), symbolName);
  TellSymbolShown();
}

void TCModelSymbolTab::ShowModelOfShownSymbol() {
  // The model is taken from the symbol really shown, so a System folder copy brings its own model.
  // Callers must have tested symbolPreview_ for null.
  const TCDataBaseIdInfo& model = symbolPreview_->ShownSymbol().model.identity;
  if (model.name.empty()) return;
  modelPreview_.SetModel(model.folder + model.fileName, model.name);
  TellModelShown();
}

void TCModelSymbolTab::ShowSymbol(const std::string& filePath, const std::string& symbolName, bool showModel) {
  if (symbolPreview_ == nullptr) {
    // Without a symbol preview the symbol's model comes from the library.
    if (!showModel) return;
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    TCSymbolDataBaseData* file = db.SymbolFile(db.FindSymbolLibrary(filePath));
    // An unlisted file, an unknown symbol and a symbol that names no model all leave by the test
    // below, with the model preview unchanged.
    const TCSchematicObjectData* symbol = file == nullptr ? nullptr : file->Symbol(file->FindSymbol(symbolName));
    if (symbol == nullptr || symbol->model.identity.name.empty()) return;
    modelPreview_.SetModel(symbol->model.identity.folder + symbol->model.identity.fileName,
                           symbol->model.identity.name);
    TellModelShown();
    return;
  }
  ShowSymbolOrSystemCopy(filePath, symbolName);
  TellSymbolShown();
  if (showModel) ShowModelOfShownSymbol();
}

void TCModelSymbolTab::ShowBuiltinSymbol(int builtinEntry, bool showModel) {
  if (symbolPreview_ == nullptr) return;
  const TCSchematicObjectData* entry = GetVelmoranthDataBase().BuiltinEntry(builtinEntry);
  if (entry == nullptr) return;
  const std::string file = TCVelmoranthDataBase::BuiltinSymbolFileOfType(builtinEntry);
  symbolPreview_->ShowLibrarySymbol(GetSystemFolder() + GetFileName(file), entry->symbol.symbolName);
  TellSymbolShown();
  if (showModel) ShowModelOfShownSymbol();
}

void TCModelSymbolTab::ShowCircuit(const std::string& folder, const std::string& fileName) {
  if (symbolPreview_ == nullptr) return;
  symbolPreview_->ShowCircuitFile(folder, fileName);
  TellSymbolShown();
}

void TCModelSymbolTab::ShowSchematicObject(const TCSchematicObjectData& record) {
  if (record.objectKind != 0) {
    // The flag is false in both branches because the record's own model, shown further down,
    // counts here and not the one its symbol names.
    ShowBuiltinSymbol(record.objectKind, false);
  } else {
    ShowSymbol(record.symbol.libraryFolder + record.symbol.libraryFile, record.symbol.symbolName, false);
  }
  const TCDataBaseIdInfo& model = record.model.identity;
  if (!model.name.empty()) ShowModel(model.folder + model.fileName, model.name, false);
}
