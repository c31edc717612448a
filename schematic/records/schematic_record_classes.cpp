/*
 * Makes the record types of schematic pages known to the class registry in a single call. It first
 * runs the registration functions of the foundation, simulation, dialogs and results model code,
 * then adds its own types to the one registry object that Instance() hands out.
 */
#include "schematic/records/schematic_record_classes.h"

#include "dialogs/records/dialogs_record_classes.h"
#include "foundation/foundation_classes.h"
#include "platform/serializable.h"
#include "results/model/results_model_classes.h"
#include "schematic/records/graphic_bitmap_vector_object.h"
#include "schematic/records/graphic_object.h"
#include "schematic/records/graphic_object_data.h"
#include "schematic/records/line_data.h"
#include "schematic/records/schematic_object_data.h"
#include "schematic/records/schematic_page_data.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/records/symbol_data.h"
#include "schematic/records/test_point_data.h"
#include "schematic/records/wire_info.h"
#include "simulation/records/simulation_record_classes.h"

void RegisterSchematicRecordClasses() {
  RegisterFoundationClasses();
  RegisterSimulationRecordClasses();
  RegisterDialogsRecordClasses();
  RegisterResultsModelClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
  // Each type is named by hand: a new persistent record class needs its own line here, or this
  // call leaves it unregistered.
  registry.Register<TCTestPointData>();
  registry.Register<TCWireInfo>();
  registry.Register<TCGraphicObject>();
  registry.Register<TCGraphicBitMapVectorObject>();
  registry.Register<TCGraphicObjectData>();
  registry.Register<TCLableLocations>();
  registry.Register<TCGraphicPinObjectData>();
  registry.Register<TCLineData>();
  registry.Register<TCWaveFormDrawData>();
  registry.Register<TCSymbolData>();
  registry.Register<TCSchematicPinData>();
  registry.Register<TCSchematicObjectData>();
  registry.Register<TCSchematicPageData>();
}
