/*
 * Both functions climb from a waveform document to its owner schematic and on to that one's root,
 * whose runs feed the signals pane.
 */
#include "waveforms/document/waveform_view_focus.h"

#include "document/velmoranth_doc.h"
#include "schematic/cursor_readout.h"
#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/signals_list_link.h"

void OnWaveformViewFocus(TCOutputWaveformDoc& doc, int32_t plotType) {
  doc.SetFocusedPlotType(plotType);
  TCVelmoranthDoc* owner = doc.GetOwnerDocument();
  TCVelmoranthDoc* root = owner != nullptr ? owner->GetRootDocument() : nullptr;
  // Without a root the pane keeps its contents, though the plot type is already stored.
  if (root == nullptr) return;
  FillSignalsList(&root->Data().m_runs, plotType);
}

void FollowActiveDocument(TCVelmoranthDoc* schematic, TCOutputWaveformDoc* waveform, int32_t frontPlotType) {
  int plotType = -1;
  vel::ResetCursorReadout();
  if (waveform != nullptr) {
    // A front plot outside the range, such as -1, leaves the stored plot type alone, and the read
    // below falls back to it.
    if (frontPlotType >= 0 && frontPlotType < TCOutputWaveformDoc::kNoPlotType) {
      waveform->SetFocusedPlotType(frontPlotType);
    }
    schematic = waveform->GetOwnerDocument();
    const int32_t focused = waveform->GetFocusedPlotType();
    if (focused >= 0 && focused < TCOutputWaveformDoc::kNoPlotType) plotType = focused;
  }
  TCVelmoranthDoc* root = schematic != nullptr ? schematic->GetRootDocument() : nullptr;
  FollowSignalsList(root != nullptr ? &root->Data().m_runs : nullptr, plotType);
}
