#include "libraries/symbol_library_sheet_link.h"

#include <utility>

namespace {

SymbolLibrarySheet& Sheet() {
  static SymbolLibrarySheet sheet;
  return sheet;
}

}  // namespace

SymbolLibrarySheet RegisterSymbolLibrarySheet(SymbolLibrarySheet sheet) {
  return std::exchange(Sheet(), std::move(sheet));
}

const SymbolLibrarySheet& GetSymbolLibrarySheet() { return Sheet(); }
