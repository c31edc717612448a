#include "simulation/records/simulation_record_classes.h"

#include "foundation/foundation_classes.h"
#include "platform/serializable.h"
#include "simulation/records/reserved.h"
#include "simulation/records/velmoranth_color_data.h"
#include "simulation/records/velmoranth_draw_data.h"
#include "simulation/records/velmoranth_font_data.h"
#include "simulation/records/velmoranth_generic.h"
#include "simulation/records/version_info.h"

void RegisterSimulationRecordClasses() {
  RegisterFoundationClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCReserved>();
  registry.Register<TCVersionInfo>();
  registry.Register<TCVelmoranthGeneric>();
  registry.Register<TCVelmoranthDrawData>();
  registry.Register<TCVelmoranthColorData>();
  registry.Register<TCVelmoranthFontData>();
}
