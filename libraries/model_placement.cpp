// Placing a library model on the active schematic: through its own symbol,
// the built-in entry for its type, or a symbol the user picks for it.

#include <string>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/paths.h"
#include "libraries/active_schematic_link.h"
#include "libraries/symbol_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace {

constexpr const char* kNoAttachedSymbol = "This model has no attached symbol avalable";
constexpr const char* kSelectSymbolQuestion = "Cannot find the model's symbol, Do you wish to select one?";

}  // namespace

// Tries the model's own symbol, then the built-in entry for its type, then a symbol the user
// picks, and stops at the first that answers.
void TCVelmoranthDataBase::PlaceModel(int libraryIndex, int modelIndex) {
  TCSpiceParameters* model = Model(libraryIndex, modelIndex);
  if (model == nullptr) return;
  // The prefix test ignores case, so a name such as "QV_Note1" is turned away here, before any
  // symbol is looked up or changed.
  if (!IsVisibleModelName(model->identity.name)) {
    vel::Ui().ShowMessage(kNoAttachedSymbol, vel::MessageButtons::Ok, vel::MessageIcon::Information);
    return;
  }
  int fileIndex = 0;
  int symbolIndex = 0;
  // Success also copies the model into the listed symbol and sets its type defaults, so what is
  // placed next already carries this model.
  if (FindModelSymbol(*model, fileIndex, symbolIndex)) {
    PlaceSymbolInActiveView(fileIndex, symbolIndex, 0);
    return;
  }
  // Type "NPN" maps to entry 43, while "X" maps to 0 and goes on to the question below. A non-zero
  // answer means the built-in entry has already been filled from the model.
  if (const int entry = BuiltinEntryForModel(*model); entry != 0) {
    PlaceSymbolInActiveView(0, 0, entry);
    return;
  }
  if (vel::Ui().ShowMessage(kSelectSymbolQuestion, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
    return;
  }
  std::vector<std::string> pins;
  model->GetSubcktPins(pins);
  vel::Ui().AddLogLine("Status", "The model " + model->identity.name + " has " +
                                     std::to_string(pins.size()) + " pins");
  // Answers 1 and 2 both place the symbol here; only 0, where no symbol was obtained, places
  // nothing.
  if (SelectSymbolForModel(*model, fileIndex, symbolIndex) != 0) {
    PlaceSymbolInActiveView(fileIndex, symbolIndex, 0);
  }
}

// On failure both indices are 0, which could also be a real position, so callers must go by the
// return value.
bool TCVelmoranthDataBase::FindModelSymbol(const TCSpiceParameters& model, int& fileIndex,
                                           int& symbolIndex) {
  fileIndex = 0;
  symbolIndex = 0;
  // The path may be written as on another system ("C:\...\Basic.qvm"):
  // the path helpers read either separator, and the listing (whose files
  // were read) decides, not a look at the disk under that spelling.
  const std::string& stored = model.identity.symbolFile;
  const std::string folder = GetDirectory(stored);
  const std::string fileName = GetFileName(stored);
  if (fileName.empty()) return false;
  int file = FindSymbolLibrary(folder + fileName);
  // A folder from another machine falls back to the system folder: "D:\Old\Basic.qvm" is then
  // looked up there as "basic.qvm". When the stored folder already is the system folder, the
  // second lookup would only repeat the first.
  if (file < 0 && !SamePath(ToLowerAscii(folder), GetSystemFolder())) {
    file = FindSymbolLibrary(GetSystemFolder() + ToLowerAscii(fileName));
  }
  TCSymbolDataBaseData* symbols = SymbolFile(file);
  if (symbols == nullptr) return false;
  const int index = symbols->FindSymbol(model.identity.symbolName);
  if (index < 0) return false;
  fileIndex = file;
  symbolIndex = index;
  SetModelTypeDefaults(symbols->symbols[static_cast<size_t>(index)], &model);
  return true;
}

// Answers 0 when no symbol was obtained, 1 when one was attached, and 2 when the user also asked
// to place it. Neither the model nor the symbol is changed until the chosen symbol has been found.
int TCVelmoranthDataBase::SelectSymbolForModel(TCSpiceParameters& model, int& fileIndex,
                                               int& symbolIndex) {
  const SymbolLibrarySheet& sheet = GetSymbolLibrarySheet();
  if (!sheet) return 0;
  TCComponentDataBaseData selection;
  selection.modelName = model.identity.name;
  selection.modelLibraryFile = model.identity.fileName;
  selection.modelLibraryFolder = model.identity.folder;
  const SymbolSheetAnswer answer = sheet(selection);
  if (answer == SymbolSheetAnswer::kCancel) return 0;
  TCSymbolDataBaseData* file = SymbolFile(selection.symbolFileIndex);
  TCSchematicObjectData* symbol = Symbol(selection.symbolFileIndex, selection.symbolIndex);
  if (symbol == nullptr) return 0;
  fileIndex = selection.symbolFileIndex;
  symbolIndex = selection.symbolIndex;
  symbol->model.Copy(model);
  model.identity.symbolFile = selection.symbolFolder + selection.symbolFile;
  model.identity.symbolName = selection.symbolName;
  // Must come before SetModelTypeDefaults, which reads modelKind: a schematic model gets component
  // kind 0, and others go by their model type.
  symbol->modelKind = static_cast<uint8_t>(model.identity.kind & 0xFF);
  // Copies the model a second time, so the symbol also receives the symbol file and name just
  // written to it.
  SetModelTypeDefaults(*symbol, &model);
  // The annotation changes the library's model text: the library must be
  // written at the next save.
  model.WriteSymbolAnnotation();
  if (TCModelDataBaseData* library = ModelLibrary(FindModelLibrary(model.identity.folder + model.identity.fileName))) {
    library->text.MarkStored(model.identity.name);
    library->MarkChanged();
  }
  // The symbol file is saved at once, whereas the model library is only marked and waits for
  // SaveAllLibraryFiles.
  file->SaveSymbolFile();
  return answer == SymbolSheetAnswer::kPlaceSymbol ? 2 : 1;
}

// A non-zero builtinEntry takes precedence and the two indices are then ignored. The link receives
// either a symbol with entry 0 or a null symbol with an entry.
void TCVelmoranthDataBase::PlaceSymbolInActiveView(int fileIndex, int symbolIndex, int builtinEntry) {
  ActiveSchematicLink* active = GetActiveSchematicLink();
  if (active == nullptr || !active->HasActiveSchematic()) return;
  // A built-in entry needs no library symbol: with no symbol file loaded
  // it is still placed.
  if (builtinEntry != 0) {
    active->PlaceLibrarySymbol(nullptr, builtinEntry);
    return;
  }
  const TCSchematicObjectData* symbol = Symbol(fileIndex, symbolIndex);
  if (symbol == nullptr) return;
  active->PlaceLibrarySymbol(symbol, 0);
}

// Answers true even with no active schematic, so the result does not tell whether a document was
// opened.
bool TCVelmoranthDataBase::OpenCircuitFile(const std::string& folder, const std::string& fileName) {
  ActiveSchematicLink* active = GetActiveSchematicLink();
  if (active == nullptr || !active->HasActiveSchematic()) return true;
  // An empty folder counts as separated, so the file name is passed alone; a "/" in front would
  // make it a path from the root. "lib" and "a.sch" give "lib/a.sch".
  const bool separated = folder.empty() || IsPathSeparator(folder.back());
  active->OpenDocumentFile(separated ? folder + fileName : folder + "/" + fileName);
  return true;
}
