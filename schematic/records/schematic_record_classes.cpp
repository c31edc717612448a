#include "schematic/records/schematic_record_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"
#include "schematic/records/test_point_data.h"
#include "schematic/records/wire_info.h"
#include "simulation/records/simulation_record_classes.h"

void RegisterSchematicRecordClasses() {
  RegisterFoundationClasses();
  RegisterSimulationRecordClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCTestPointData>();
  registry.Register<TCWireInfo>();
}
