#include "design_tools/records/design_tools_classes.h"

#include "design_tools/records/electronic_formulars.h"

void RegisterDesignToolsClasses() { RegisterElectronicFormularsClasses(); }
