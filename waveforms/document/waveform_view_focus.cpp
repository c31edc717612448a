#include "waveforms/document/waveform_view_focus.h"

#include "document/velmoranth_doc.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/signals_list_link.h"

void OnWaveformViewFocus(TCOutputWaveformDoc& doc, int32_t plotType) {
  doc.SetFocusedPlotType(plotType);
  TCVelmoranthDoc* owner = doc.GetOwnerDocument();
  TCVelmoranthDoc* root = owner != nullptr ? owner->GetRootDocument() : nullptr;
  if (root == nullptr) return;
  FillSignalsList(&root->Data().m_runs, plotType);
}
