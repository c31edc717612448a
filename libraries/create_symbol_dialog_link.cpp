#include "libraries/create_symbol_dialog_link.h"

#include <utility>

namespace {

CreateSymbolForModelDialog& Dialog() {
  static CreateSymbolForModelDialog dialog;
  return dialog;
}

}  // namespace

CreateSymbolForModelDialog RegisterCreateSymbolForModelDialog(CreateSymbolForModelDialog dialog) {
  return std::exchange(Dialog(), std::move(dialog));
}

const CreateSymbolForModelDialog& GetCreateSymbolForModelDialog() { return Dialog(); }
