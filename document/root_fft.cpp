/*
 * Runs the FFT on the root document's runs; without a root it returns before touching the cursor.
 */
#include "document/root_fft.h"

#include "document/velmoranth_doc.h"
#include "platform/ui_services.h"
#include "results/model/waveform_data_runs.h"

namespace vel {

void CalculateRootFFT(TCVelmoranthDoc& doc) {
  TCVelmoranthDoc* root = doc.GetRootDocument();
  if (root == nullptr) return;
  Ui().SetWaitCursor(true);
  // The exception still reaches the caller, after the cursor is restored.
  try {
    root->Data().m_runs.CalculateFFT();
  } catch (...) {
    Ui().SetWaitCursor(false);
    throw;
  }
  Ui().SetWaitCursor(false);
}

}  // namespace vel
