#include "libraries/model_library_sheet_link.h"

#include <utility>

namespace {

ModelLibrarySheet& Sheet() {
  static ModelLibrarySheet sheet;
  return sheet;
}

}  // namespace

ModelLibrarySheet RegisterModelLibrarySheet(ModelLibrarySheet sheet) {
  return std::exchange(Sheet(), std::move(sheet));
}

const ModelLibrarySheet& GetModelLibrarySheet() { return Sheet(); }
