/*
 * Keeps the registered sheet and the edit mode flag, one of each for the whole program.
 */
#include "libraries/symbol_library_sheet_link.h"

#include <utility>

namespace {

SymbolLibrarySheet& Sheet() {
  static SymbolLibrarySheet sheet;
  return sheet;
}

bool g_editMode = false;

}  // namespace

// The earlier value is kept, so the end of an inner scope leaves an outer one's mode on.
SymbolSheetEditMode::SymbolSheetEditMode() : was_(std::exchange(g_editMode, true)) {}
SymbolSheetEditMode::~SymbolSheetEditMode() { g_editMode = was_; }
bool SymbolSheetEditMode::IsOn() { return g_editMode; }

SymbolLibrarySheet RegisterSymbolLibrarySheet(SymbolLibrarySheet sheet) {
  return std::exchange(Sheet(), std::move(sheet));
}

const SymbolLibrarySheet& GetSymbolLibrarySheet() { return Sheet(); }
