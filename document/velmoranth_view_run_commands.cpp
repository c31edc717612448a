// The schematic view's simulation commands: they act on the run road of
// the root schematic, whichever of its windows issued them.

#include "document/analysis_switches.h"
#include "document/document_links.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view.h"

namespace {

namespace cmd = vel::view_command;

}  // namespace

bool TCVelmoranthView::RunSimulationCommand(int32_t id) {
  if (const vel::AnalysisSwitch* entry = vel::FindAnalysisSwitch(id)) {
    TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
    TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : nullptr;
    if (setup == nullptr) return true;
    vel::ApplyAnalysisSwitch(*entry, *setup);
    // The setup is saved with the schematic: a switch is a change of it.
    root->SetModifiedFlag(true);
    return true;
  }
  switch (id) {
    case cmd::kRun:
    case cmd::kRunCurrentNetlist:
    case cmd::kRunDebug:
    case cmd::kStopSimulation:
    case cmd::kTerminateEngine:
    case cmd::kPauseContinue:
    case cmd::kCreateNetlist:
    case cmd::kRunDeviceDesigner:
    case cmd::kLoadResults: break;
    default: return false;
  }
  TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
  TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
  if (runner == nullptr) return true;
  switch (id) {
    case cmd::kRun: runner->Run(this, true); break;
    case cmd::kRunCurrentNetlist: runner->Run(this, false); break;
    case cmd::kRunDebug: runner->RunDebugMode(this, true); break;
    case cmd::kStopSimulation: runner->OnStopSimulation(); break;
    case cmd::kTerminateEngine: runner->TerminateEngine(); break;
    case cmd::kPauseContinue: runner->OnPauseContinueSimulation(); break;
    case cmd::kCreateNetlist: runner->OnCreateNetlist(); break;
    case cmd::kRunDeviceDesigner: runner->OnRunDeviceDesigner(); break;
    case cmd::kLoadResults: runner->LoadResults(); break;
    default: break;
  }
  return true;
}

bool TCVelmoranthView::UpdateSimulationCommand(int32_t id, vel::CommandState& state) {
  if (const vel::AnalysisSwitch* entry = vel::FindAnalysisSwitch(id)) {
    TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
    const TCAnalysisSetup* setup = root != nullptr ? root->GetAnalysisSetup() : nullptr;
    state.enabled = setup != nullptr;
    state.checked = setup != nullptr && entry->checked(*setup);
    return true;
  }
  switch (id) {
    case cmd::kRun:
    case cmd::kRunCurrentNetlist:
    case cmd::kRunDebug:
    case cmd::kStopSimulation:
    case cmd::kTerminateEngine:
    case cmd::kPauseContinue:
    case cmd::kCreateNetlist:
    case cmd::kRunDeviceDesigner:
    case cmd::kLoadResults: break;
    default: return false;
  }
  TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
  TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
  if (runner == nullptr) {
    state.enabled = false;
    return true;
  }
  const bool active = runner->IsRunActive();
  const bool engine = active || runner->HasLiveEngine();
  switch (id) {
    // A second engine on the same files is never started.
    case cmd::kRun:
    case cmd::kRunCurrentNetlist:
    case cmd::kRunDebug:
    case cmd::kCreateNetlist:
    case cmd::kRunDeviceDesigner:
    case cmd::kLoadResults: state.enabled = !engine; break;
    case cmd::kStopSimulation:
    case cmd::kTerminateEngine: state.enabled = engine; break;
    case cmd::kPauseContinue:
      state.enabled = active;
      state.checked = runner->IsPaused();
      break;
    default: break;
  }
  return true;
}
