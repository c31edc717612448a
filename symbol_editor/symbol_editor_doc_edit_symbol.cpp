// Choosing the symbol to edit and drawing it: from the library's stored
// symbol when it has lines, else from the `.sym` file beside it, else an
// empty page ready for a new drawing.

#include <exception>

#include "document/velmoranth_doc.h"
#include "foundation/file_helpers.h"
#include "foundation/object_file.h"
#include "foundation/paths.h"
#include "libraries/symbol_library_sheet_link.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/schematic_manager.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_strings.h"
#include "symbol_editor/symbol_editor_view_port.h"

namespace {

namespace text = vel::symbol_text;

// The chooser in edit mode on `selection`: true when a symbol was chosen.
bool ChooseSymbolToEdit(TCComponentDataBaseData& selection) {
  const SymbolLibrarySheet& sheet = GetSymbolLibrarySheet();
  if (!sheet) return false;
  SymbolSheetEditMode editing;
  return sheet(selection) == SymbolSheetAnswer::kPlaceSymbol;
}

}  // namespace

void TCSymbolEditorDoc::EditSymbol(TCSymbolEditorViewPort* view, const std::string& libraryPath,
                                   const std::string& symbolName) {
  if (view == nullptr || view->GetManager() == nullptr) return;
  if (!symbolName.empty()) {
    selection_.symbolFile = GetFileName(libraryPath);
    selection_.symbolFolder = GetDirectory(libraryPath);
    selection_.symbolName = symbolName;
  }
  TCComponentDataBaseData chosen = selection_;
  GetVelmoranthDataBase().SelectSymbol(chosen);
  if (symbolName.empty()) {
    if (!ChooseSymbolToEdit(chosen)) return;
    selection_ = chosen;
  }

  TCSchematicObjectData symbol;
  symbol.symbol.symbolName = selection_.symbolName;
  symbol.symbol.libraryFile = selection_.symbolFile;
  symbol.symbol.libraryFolder = selection_.symbolFolder;
  if (!GetVelmoranthDataBase().symbolDataBase.FindSymbol(symbol)) {
    vel::Ui().ShowMessage(text::kSelectOrCreateSymbol, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return;
  }
  if (!symbol.SymbolHasNoArcs()) {
    vel::Ui().AddLogLine(text::kErrorTitle, text::kNoCurves);
    return;
  }
  if (!SymbolFitsDrawing(symbol)) {
    std::string refusal = text::kSymbolTooFarOut;
    refusal.replace(refusal.find("%s"), 2, selection_.symbolName);
    refusal.replace(refusal.find("%s"), 2, selection_.symbolFolder + selection_.symbolFile);
    vel::Ui().ShowMessage(refusal, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return;
  }

  // A symbol name from a library file may hold anything: the file name
  // made of it never leads out of the library's folder.
  const std::string path = SymbolFilePath();
  TCSchematicManager* page = view->GetManager();
  if (!SamePath(path_, path)) {
    page->PinNumberPool().Reset();
    SetPathName(path);
  }
  const std::string noteA = std::string(text::kUnableToFindOrLoad) + path + text::kCreatingNewOne;
  if (LoadSymbolIntoDrawing(page, selection_)) {
    SetPathName(path);
  } else if (FileExists(path)) {
    SetPathName(path);
    bool loaded = false;
    try {
      loaded = LoadObjectFromFile(*this, path);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (loaded) {
      // The library's names win over what the file stored.
      selection_ = chosen;
    } else if (TCVelmoranthDoc* parent = GetParentSchematic()) {
      parent->ReportMessage(text::kNetlistError, noteA);
    }
  } else if (TCVelmoranthDoc* parent = GetParentSchematic()) {
    parent->ReportMessage(text::kNetlistError, noteA);
    parent->ReportMessage(text::kHelpNote, text::kErrorUncompiling);
  }
  for (TCSymbolEditorViewPort* each : views_) each->OnUpdate();
  if (TCSchematicManager* shown = view->GetManager()) shown->Redraw();
}
