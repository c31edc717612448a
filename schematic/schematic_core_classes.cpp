/*
 * Enters the page, wire, cursor and library classes in the registry shared through
 * ClassRegistry::Instance(), so one call makes them known to the archive code. It does nothing but
 * register, and it neither makes nor loads a page or a library.
 */
#include "schematic/schematic_core_classes.h"

#include "libraries/circuits_data_base.h"
#include "libraries/component_data_base_data.h"
#include "libraries/data_base_clipboard.h"
#include "libraries/model_data_base.h"
#include "libraries/symbol_data_base.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/serializable.h"
#include "results/model/floating_cursor_data.h"
#include "schematic/records/schematic_record_classes.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_manager_data.h"
#include "schematic/wire_list.h"
#include "schematic/rubber_band_pin_data.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_pin_object.h"

void RegisterSchematicCoreClasses() {
  // The record classes have a registration function of their own, called from here so that callers
  // need only this one. A new persistent class of the page or library cores needs its own line in
  // the list below.
  RegisterSchematicRecordClasses();
  [[maybe_unused]] auto& registry = vel::ClassRegistry::Instance();
  registry.Register<TCVelmoranthDataBase>();
  registry.Register<TCComponentDataBaseData>();
  registry.Register<TCDataBaseClipboard>();
  registry.Register<TCSymbolDataBase>();
  registry.Register<TCSymbolDataBaseData>();
  registry.Register<TCSymbolDataBaseDataList>();
  registry.Register<TCModelDataBase>();
  registry.Register<TCModelDataBaseData>();
  registry.Register<TCCircuitsDataBase>();
  registry.Register<TCCircuitsDataBaseData>();
  registry.Register<TCCircuitsNameData>();
  registry.Register<TCSchematicManagerData>();
  registry.Register<TCSchematicManager>();
  registry.Register<TCWireTags>();
  registry.Register<TCWireList>();
  registry.Register<TCFloatingCursorData>();
  registry.Register<TCSchematicObject>();
  registry.Register<TCSchematicPinObject>();
  registry.Register<TCRubberBandPinData>();
}
