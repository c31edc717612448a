#pragma once
// The symbol library sheet lives with the library panes, above the library
// object: it registers itself here at start-up (a test registers a double).
// Without one no symbol can be chosen for a model.

#include <functional>

class TCComponentDataBaseData;

// kOpenSchematic: the chosen symbol's schematic is to be opened, not the
// symbol placed.
enum class SymbolSheetAnswer { kCancel = 0, kOk = 1, kPlaceSymbol = 2, kOpenSchematic = 3 };

// Runs the sheet on `selection`; on any answer but kCancel the selection
// holds the chosen symbol file and symbol.
using SymbolLibrarySheet = std::function<SymbolSheetAnswer(TCComponentDataBaseData& selection)>;

// Installs `sheet` (an empty one removes it) and answers the one it
// replaces. UI thread only.
SymbolLibrarySheet RegisterSymbolLibrarySheet(SymbolLibrarySheet sheet);
const SymbolLibrarySheet& GetSymbolLibrarySheet();

// The sheet as the symbol editor's chooser: a symbol is chosen to be
// edited, not placed, and a source symbol is taken without the two-pin
// rule. Set while it lives, for the sheet the registered function runs.
class SymbolSheetEditMode {
 public:
  SymbolSheetEditMode();
  ~SymbolSheetEditMode();
  SymbolSheetEditMode(const SymbolSheetEditMode&) = delete;
  SymbolSheetEditMode& operator=(const SymbolSheetEditMode&) = delete;
  static bool IsOn();

 private:
  bool was_;
};
