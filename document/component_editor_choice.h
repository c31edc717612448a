#pragma once
// Which editor a double click on a part's body opens, from the part's
// object kind, component kind, model kind, pin count and source record:
// the first row of the table that matches wins.

#include <cstdint>

#include "dialogs/sheets/component_sheets.h"

class TCSchematicObjectData;

namespace vel {

enum class ComponentEditorKind : uint8_t {
  kNothing,            // solder blobs and component kind 46
  kMissingSourceData,  // a source without its source record: the user is told of an internal error
  kSourceWithoutSheet, // a source shape without a sheet: the steps after OK at once
  kSheet,              // one of the component sheets
  kConnector,          // page connectors and ground
  kSubcircuitConnector,
  kTestPoint,
  kTitleBlock,
};

struct ComponentEditorChoice {
  ComponentEditorKind kind = ComponentEditorKind::kNothing;
  ComponentSheet sheet = ComponentSheet::kGenericModel;  // for kSheet
  friend bool operator==(const ComponentEditorChoice&, const ComponentEditorChoice&) = default;
};

ComponentEditorChoice ChooseComponentEditor(const TCSchematicObjectData& record);

// Whether an edited part's model goes into its library with the default.
bool StoresModelInLibrary(const TCSchematicObjectData& record);

}  // namespace vel
