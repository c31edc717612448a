// The schematic view's simulation commands: they act on the run road of
// the root schematic, whichever of its windows issued them.

#include "document/analysis_switches.h"
#include "document/document_links.h"
#include "document/run_commands.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view.h"

// Analysis switches are looked up first, then run commands. Either kind answers true even when no
// root document or runner exists, so false means only that the id is neither.
bool TCVelmoranthView::RunSimulationCommand(int32_t id) {
  if (const vel::AnalysisSwitch* entry = vel::FindAnalysisSwitch(id)) {
    TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
    if (root != nullptr) vel::ApplyAnalysisSwitch(*entry, *root);
    return true;
  }
  if (!vel::IsRunCommand(id)) return false;
  TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
  // The runner comes from the root document, but this view is passed along as the one that issued
  // the command.
  if (TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr) vel::RunRunCommand(*runner, this, id);
  return true;
}

bool TCVelmoranthView::UpdateSimulationCommand(int32_t id, vel::CommandState& state) {
  if (const vel::AnalysisSwitch* entry = vel::FindAnalysisSwitch(id)) {
    TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
    // Both flags are cleared first, so a switch without a root document shows as disabled and
    // unchecked.
    state.enabled = false;
    state.checked = false;
    if (root != nullptr) vel::UpdateAnalysisSwitchState(*entry, *root, state);
    return true;
  }
  if (!vel::IsRunCommand(id)) return false;
  TCVelmoranthDoc* root = doc_ != nullptr ? doc_->GetRootDocument() : nullptr;
  TCDocumentRunner* runner = root != nullptr ? root->GetRunner() : nullptr;
  // Without a runner only enabled is written; checked keeps the value the caller passed in.
  if (runner == nullptr) {
    state.enabled = false;
    return true;
  }
  vel::UpdateRunCommandState(*runner, id, state);
  return true;
}
