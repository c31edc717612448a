#include "schematic/schematic_core_classes.h"

#include "platform/serializable.h"
#include "schematic/records/schematic_record_classes.h"

void RegisterSchematicCoreClasses() {
  RegisterSchematicRecordClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
}
