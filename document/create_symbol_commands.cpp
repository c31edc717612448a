/*
 * Routes create-symbol command ids to the document's handlers, and logs the outcome of the
 * library's own command, which takes no document. For the routed ids, true means only that the id
 * belongs here.
 */
#include "document/create_symbol_commands.h"

#include "document/velmoranth_doc.h"
#include "document/view_commands.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"

namespace vel {

bool IsCreateSymbolCommand(int32_t id) {
  switch (id) {
    case view_command::kCreateSymbolFromSchematic:
    case view_command::kCreateSubcircuitModel:
    case view_command::kCreateModelAndSymbol: return true;
    default: return false;
  }
}

// Lists the same ids as IsCreateSymbolCommand; one added only there would be enabled yet run
// nothing. The handlers answer nothing here, so true does not mean a symbol was made.
bool RunCreateSymbolCommand(TCVelmoranthDoc& doc, int32_t id) {
  switch (id) {
    case view_command::kCreateSymbolFromSchematic: doc.OnCreateSymbolFromSchematic(); return true;
    case view_command::kCreateSubcircuitModel: doc.OnCreateSubcircuitModel(); return true;
    case view_command::kCreateModelAndSymbol: doc.OnCreateModelAndSymbol(); return true;
    default: return false;
  }
}

bool UpdateCreateSymbolCommand(int32_t id, CommandState& state) {
  // Another id leaves `state` untouched.
  if (!IsCreateSymbolCommand(id)) return false;
  state.enabled = true;
  return true;
}

void RunCreateSymbolForModelCommand() {
  using Outcome = TCVelmoranthDataBase::SymbolForModelOutcome;
  switch (GetVelmoranthDataBase().RunCreateSymbolForModel()) {
    case Outcome::kCreated: Ui().AddLogLine("Status", "Symbol created"); break;
    case Outcome::kFailed: Ui().AddLogLine("Status", "Unable to creating symbol"); break;
    case Outcome::kCancelled: break;
  }
}

}  // namespace vel
