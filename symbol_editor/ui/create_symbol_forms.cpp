/*
 * Passes the form tables of the two create-symbol dialogs, from schematic and for model, to
 * RegisterPageFormTable one after the other.
 */
#include "symbol_editor/ui/create_symbol_forms.h"

#include "platform/qt/page_form_builder.h"
#include "symbol_editor/create_symbol_for_model_dialog.h"
#include "symbol_editor/create_symbol_from_schematic_dialog.h"

namespace vel {

void RegisterCreateSymbolForms() {
  for (const PageFormTable* table : {&CreateSymbolFromSchematicForm(), &CreateSymbolForModelForm()}) {
    RegisterPageFormTable(*table);
  }
}

}  // namespace vel
