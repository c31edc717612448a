/*
 * Recognises, dispatches and enables the run commands by id. The PCB netlist ids are first mapped
 * to a format code and share one runner call, while the others each have their own. A command
 * added here needs its case in IsRunCommand and in RunRunCommand, and one in UpdateRunCommandState
 * unless a live engine should disable it.
 */
#include "document/run_commands.h"

#include "document/document_links.h"

namespace vel {

int PcbFormatOfCommand(int32_t id) {
  using namespace run_command;
  switch (id) {
    case kCreateGenericPcb: return 1;
    case kCreateOrcadPcb: return 2;
    case kCreateEaglePcb: return 4;
    case kCreateProtelPcb: return 5;
    case kCreateTangoPcb: return 6;
    case kCreatePCLogicPcb: return 9;
    default: return 0;
  }
}

bool IsRunCommand(int32_t id) {
  using namespace run_command;
  if (PcbFormatOfCommand(id) != 0) return true;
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
  // Zero means "not a PCB command", so no format can use it as its code. Id 33229 gives 2 and ends
  // in CreateOtherNetlist(2).
  if (const int code = PcbFormatOfCommand(id); code != 0) {
    runner.CreateOtherNetlist(code);
    return;
  }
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
  // An engine can be live with no run active: stop and terminate are then enabled, but pause is
  // not.
  const bool engine = active || runner.HasLiveEngine();
  // While the output is read the engine has ended: there is nothing to
  // stop, end, pause or continue.
  const bool loading = runner.IsLoading();
  switch (id) {
    case kStopSimulation:
    case kTerminateEngine: state.enabled = engine && !loading; break;
    // The rates go to a running engine too: that is when they matter.
    case kEngineProgressRate: state.enabled = true; break;
    case kPauseContinue:
      state.enabled = active && !loading;
      state.checked = runner.IsPaused();
      break;
    // Takes in the PCB commands, netlist creation and loading results as well as the runs. It
    // would also answer for an id that is no run command, so IsRunCommand has to be asked first.
    default: state.enabled = !engine; break;
  }
}

}  // namespace vel
