/*
 * Supplies the default after-read steps, handing each on to the run or the run set and leaving
 * alone a run that holds too few records for the step.
 */
#include "results/reader/raw_read_services.h"

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

void TCRawReadServices::MeasureTransientFrequency(TCOutputWaveformData& run) {
  // A record without the transient slot has nothing to measure.
  if (run.Records.size() > 3) run.MeasureTransientFrequency();
}

void TCRawReadServices::AddDerivedSignals(TCOutputWaveformData& run) {
  if (run.Records.size() > size_t(TCOutputWaveformData::kACSlot)) run.AddDerivedSignals();
}

int TCRawReadServices::PostProcessRuns(TCWaveformDataRuns& runs, int grew) {
  const int result = runs.PostProcessRuns(grew);
  // A 0 stops here, before any spectrum is computed, and FinishRunFilesRead turns it into false.
  if (result == 0) return 0;
  if (runs.IsAutoFFTEnabled() != 0) runs.CalculateFFT();
  return result;
}

void TCRawReadServices::CollateTestPoints(TCWaveformDataRuns& runs) { runs.CollateTestPoints(runs.Owner.Get()); }
