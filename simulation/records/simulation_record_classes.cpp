#include "simulation/records/simulation_record_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"

void RegisterSimulationRecordClasses() {
  RegisterFoundationClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
}
