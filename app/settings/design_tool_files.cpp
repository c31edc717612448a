#include "app/settings/design_tool_files.h"

#include "design_tools/records/glorvanic_filter.h"
#include "simulation/settings/velmoranth_global_data.h"

void RegisterDesignToolFiles() {
  static const bool registered = [] {
    RegisterDesignToolsClasses();
    RegisterSettingsCompanion(kFilterDesignerFileName, GetGlorvanicFilter(),
                              [] { GetGlorvanicFilter().Copy(TCGlorvanicFilter()); });
    return true;
  }();
  (void)registered;
}
