/*
 * Keeps one slot per dialog kind, which registering swaps and the getters expose by reference.
 */
#include "libraries/create_symbol_dialog_link.h"

#include <utility>

namespace {

// The slot is built on first call, so registering during another file's static initialisation
// still finds it constructed.
CreateSymbolForModelDialog& Dialog() {
  static CreateSymbolForModelDialog dialog;
  return dialog;
}

CreateSymbolFromSchematicDialog& SchematicDialog() {
  static CreateSymbolFromSchematicDialog dialog;
  return dialog;
}

}  // namespace

CreateSymbolForModelDialog RegisterCreateSymbolForModelDialog(CreateSymbolForModelDialog dialog) {
  // Handing back the former dialog lets a test restore it afterwards.
  return std::exchange(Dialog(), std::move(dialog));
}

const CreateSymbolForModelDialog& GetCreateSymbolForModelDialog() { return Dialog(); }

CreateSymbolFromSchematicDialog RegisterCreateSymbolFromSchematicDialog(
    CreateSymbolFromSchematicDialog dialog) {
  return std::exchange(SchematicDialog(), std::move(dialog));
}

const CreateSymbolFromSchematicDialog& GetCreateSymbolFromSchematicDialog() {
  return SchematicDialog();
}
