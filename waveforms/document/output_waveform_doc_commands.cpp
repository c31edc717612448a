// The window's own commands that change the owner schematic's setup.

#include <vector>

#include "document/velmoranth_doc.h"
#include "waveforms/document/output_waveform_doc.h"

// The switch belongs to the owner schematic: the window asks the owner, so
// both windows flip and show the one value.
bool TCOutputWaveformDoc::CanToggleLoopGain() const {
  TCVelmoranthDoc* owner = owner_.Get();
  return owner != nullptr && owner->LoopGainPlotState() >= 0;
}

bool TCOutputWaveformDoc::IsLoopGainChecked() const {
  TCVelmoranthDoc* owner = owner_.Get();
  return owner != nullptr && owner->LoopGainPlotState() == 1;
}

void TCOutputWaveformDoc::ToggleLoopGain() {
  if (TCVelmoranthDoc* owner = owner_.Get()) owner->OnEnableLoopGainPlot();
}
