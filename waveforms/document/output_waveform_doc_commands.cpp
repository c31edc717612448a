// The window's own commands that change the owner schematic's setup.

#include <vector>

#include "document/velmoranth_doc.h"
#include "simulation/records/analysis_setup.h"
#include "waveforms/document/output_waveform_doc.h"

TCAnalysisSetup* TCOutputWaveformDoc::RootAnalysisSetup() const {
  TCVelmoranthDoc* owner = owner_.Get();
  TCVelmoranthDoc* root = owner == nullptr ? nullptr : owner->GetRootDocument();
  return root == nullptr ? nullptr : root->GetAnalysisSetup();
}

bool TCOutputWaveformDoc::CanToggleLoopGain() const {
  const TCAnalysisSetup* setup = RootAnalysisSetup();
  return setup != nullptr && setup->ReRun.Reserved.Values.size() > kLoopGainSlot;
}

bool TCOutputWaveformDoc::IsLoopGainChecked() const {
  return CanToggleLoopGain() && RootAnalysisSetup()->ReRun.Reserved.Values[kLoopGainSlot] == 1.0f;
}

void TCOutputWaveformDoc::ToggleLoopGain() {
  if (!CanToggleLoopGain()) return;
  float& value = RootAnalysisSetup()->ReRun.Reserved.Values[kLoopGainSlot];
  value = value == 1.0f ? 2.0f : 1.0f;
  // The switch is part of the schematic's setup: it must reach its file.
  owner_.Get()->GetRootDocument()->SetModifiedFlag(true);
}
