#include "dialogs/records/create_symbol_from_schematic_data.h"

#include "foundation/ascii_text.h"

int TCCreateSymbolFromSchematicData::GetPinId(std::string_view name) const {
  if (pinNames.size() != pinIds.size()) return -1;
  for (size_t i = 0; i < pinNames.size(); ++i) {
    if (EqualsNoCase(pinNames[i], name)) return pinIds[i];
  }
  return -1;
}

TCCreateSymbolFromSchematicData& GetCreateSymbolRecord() {
  static TCCreateSymbolFromSchematicData record;
  return record;
}
