/*
 * Registers the two settings record classes with the process-wide class registry, after calling
 * the function that registers the schematic record classes.
 */
#include "simulation/settings/settings_record_classes.h"

#include "platform/serializable.h"
#include "schematic/records/schematic_record_classes.h"
#include "simulation/settings/velmoranth_config_data.h"
#include "simulation/settings/velmoranth_global_data.h"

void RegisterSimulationSettingsClasses() {
  RegisterSchematicRecordClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCVelmoranthConfigData>();
  registry.Register<TCVelmoranthGlobalData>();
}
