/*
 * Passes the three pin dialog form tables to RegisterPageFormTable, looping over their addresses
 * to avoid copying them.
 */
#include "symbol_editor/ui/symbol_pin_forms.h"

#include "platform/qt/page_form_builder.h"
#include "symbol_editor/symbol_pin_dialogs.h"

namespace vel {

void RegisterSymbolPinForms() {
  for (const PageFormTable* table : {&SymEdPinForm(), &SymEdPinStartForm(), &SymbolEditorPinsForm()}) {
    RegisterPageFormTable(*table);
  }
}

}  // namespace vel
