/*
 * Hands registration on to each record group's own function, filter first, calculators second.
 */
#include "design_tools/records/design_tools_classes.h"

#include "design_tools/records/electronic_formulars.h"
#include "design_tools/records/glorvanic_filter.h"

void RegisterDesignToolsClasses() {
  RegisterGlorvanicFilterClasses();
  RegisterElectronicFormularsClasses();
}
