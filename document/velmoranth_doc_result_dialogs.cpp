/*
 * Shows the pole-zero and sensitivity result dialogs over the document's run list, each only when
 * the first run holds a record of its plot type.
 */
#include "document/velmoranth_doc.h"
#include "results/model/output_waveform_data.h"
#include "waveforms/result_list_dialogs.h"

namespace {
constexpr int kSensitivityPlot = 8;
constexpr int kPoleZeroPlot = 9;
}  // namespace

// A null first run counts as having no record, and a record held only by a later run is not seen.
bool TCVelmoranthDoc::HasFirstRunRecord(int plotType) {
  const TCOutputWaveformData* run = GetFirstRunData();
  return run != nullptr && run->HasRecord(plotType);
}

void TCVelmoranthDoc::ShowPoleZeroResults(TCVelmoranthViewPort* /*view*/) {
  if (!HasFirstRunRecord(kPoleZeroPlot)) return;
  TCPoleZeroDialog dialog;
  ShowResultListDialog(dialog, &m_data.m_runs);
}

void TCVelmoranthDoc::ShowSensitivityResults(TCVelmoranthViewPort* /*view*/) {
  if (!HasFirstRunRecord(kSensitivityPlot)) return;
  TCSensitivityDialog dialog;
  ShowResultListDialog(dialog, &m_data.m_runs);
}
