#pragma once
// "Edit Symbol" of the library panes: a library symbol opened in the
// symbol editor of the first top-level schematic. The editor and the
// schematics live above the library panes; the application registers the
// opening at start-up (a test registers a double). Without one no symbol
// can be edited from the panes.

#include <functional>
#include <string>

// Opens symbol `symbolName` of the symbol file `folder` + `fileName`;
// false when nothing opened (no schematic, a symbol with curves, ...).
using SymbolEditorOpening =
    std::function<bool(const std::string& folder, const std::string& fileName, const std::string& symbolName)>;

// Installs `opening` (empty removes it) and answers the one it replaces.
SymbolEditorOpening RegisterSymbolEditorOpening(SymbolEditorOpening opening);
const SymbolEditorOpening& GetSymbolEditorOpening();
