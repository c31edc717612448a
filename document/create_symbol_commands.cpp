#include "document/create_symbol_commands.h"

#include "document/velmoranth_doc.h"
#include "document/view_commands.h"

namespace vel {

bool IsCreateSymbolCommand(int32_t id) {
  switch (id) {
    case view_command::kCreateSymbolFromSchematic:
    case view_command::kCreateSymbolForModel:
    case view_command::kCreateSubcircuitModel:
    case view_command::kCreateModelAndSymbol: return true;
    default: return false;
  }
}

bool RunCreateSymbolCommand(TCVelmoranthDoc& doc, int32_t id) {
  switch (id) {
    case view_command::kCreateSymbolFromSchematic: doc.OnCreateSymbolFromSchematic(); return true;
    case view_command::kCreateSymbolForModel: doc.OnCreateSymbolForModel(); return true;
    case view_command::kCreateSubcircuitModel: doc.OnCreateSubcircuitModel(); return true;
    case view_command::kCreateModelAndSymbol: doc.OnCreateModelAndSymbol(); return true;
    default: return false;
  }
}

bool UpdateCreateSymbolCommand(int32_t id, CommandState& state) {
  if (!IsCreateSymbolCommand(id)) return false;
  state.enabled = true;
  return true;
}

}  // namespace vel
