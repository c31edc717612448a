#include "document/run_commands.h"

#include "document/document_links.h"

namespace vel {

bool IsRunCommand(int32_t id) {
  using namespace run_command;
  switch (id) {
    case kRun:
    case kRunCurrentNetlist:
    case kRunDebug:
    case kStopSimulation:
    case kTerminateEngine:
    case kPauseContinue:
    case kCreateNetlist:
    case kRunDeviceDesigner:
    case kLoadResults:
    case kEngineProgressRate: return true;
    default: return false;
  }
}

void RunRunCommand(TCDocumentRunner& runner, TCVelmoranthViewPort* view, int32_t id) {
  using namespace run_command;
  switch (id) {
    case kRun: runner.Run(view, true); break;
    case kRunCurrentNetlist: runner.Run(view, false); break;
    case kRunDebug: runner.RunDebugMode(view, true); break;
    case kStopSimulation: runner.OnStopSimulation(); break;
    case kTerminateEngine: runner.TerminateEngine(); break;
    case kPauseContinue: runner.OnPauseContinueSimulation(); break;
    case kCreateNetlist: runner.OnCreateNetlist(); break;
    case kRunDeviceDesigner: runner.OnRunDeviceDesigner(); break;
    case kLoadResults: runner.LoadResults(); break;
    case kEngineProgressRate: runner.OnEngineProgressRate(); break;
    default: break;
  }
}

void UpdateRunCommandState(TCDocumentRunner& runner, int32_t id, CommandState& state) {
  using namespace run_command;
  const bool active = runner.IsRunActive();
  const bool engine = active || runner.HasLiveEngine();
  switch (id) {
    case kStopSimulation:
    case kTerminateEngine: state.enabled = engine; break;
    // The rates go to a running engine too: that is when they matter.
    case kEngineProgressRate: state.enabled = true; break;
    case kPauseContinue:
      state.enabled = active;
      state.checked = runner.IsPaused();
      break;
    default: state.enabled = !engine; break;
  }
}

}  // namespace vel
