/*
 * Hands two design tool records to the settings code, each with its file name and a callback that
 * copies a default-made record over it.
 */
#include "app/settings/design_tool_files.h"

#include "design_tools/records/design_tools_classes.h"
#include "design_tools/records/glorvanic_filter.h"
#include "design_tools/records/electronic_formulars.h"
#include "simulation/settings/velmoranth_global_data.h"

// The static's initialiser runs on the first call only, so later calls register nothing twice.
void RegisterDesignToolFiles() {
  static const bool registered = [] {
    RegisterDesignToolsClasses();
    RegisterSettingsCompanion(kFilterDesignerFileName, GetGlorvanicFilter(),
                              [] { GetGlorvanicFilter().Copy(TCGlorvanicFilter()); });
    RegisterSettingsCompanion(kFormulaCalculatorsFileName, GetElectronicFormulars(),
                              [] { GetElectronicFormulars().Copy(TCElectronicFormulars()); });
    return true;
  }();
  (void)registered;
}
