// One measurement on one run, as the document's commands and the signal
// analysis sheet ask for it.

#include "results/model/waveform_data_runs.h"

namespace {

// Used both as the plot type to look up and, in MeasurableRun, as a position that the run's
// Records must reach.
constexpr int kMeasuredACPlot = 1;
constexpr int kMeasuredTransientPlot = 3;

}  // namespace

// A missing run and a run without such a record both give null. The result points into the run's
// own Records, so it must not be kept across a resize of that vector.
TCOutputWaveformDataRecord* TCWaveformDataRuns::GetRunRecord(int run, int plotType) const {
  TCOutputWaveformData* r = GetRun(run);
  if (r == nullptr) return nullptr;
  const int slot = r->FindRecord(plotType);
  return slot < 0 ? nullptr : &r->Records[size_t(slot)];
}

namespace {

// The run when it can be measured on `plotType`: run 0 and run `index`
// exist and run `index` has that record.
TCOutputWaveformData* MeasurableRun(const TCWaveformDataRuns& runs, int index, int plotType) {
  // GetRunRecord gives null for a missing run too, so the run fetched next needs no null check of
  // its own.
  if (runs.GetRun(0) == nullptr || runs.GetRunRecord(index, plotType) == nullptr) return nullptr;
  TCOutputWaveformData* run = runs.GetRun(index);
  // Finding the record is not enough: Records must also be long enough to be indexed by the plot
  // type itself, so type 3 needs at least four entries.
  return run->Records.size() > size_t(plotType) ? run : nullptr;
}

}  // namespace

bool TCWaveformDataRuns::MeasureTransientFrequency(TCWaveformAnalyisisData& record, int run) {
  TCOutputWaveformData* r = MeasurableRun(*this, run, kMeasuredTransientPlot);
  if (r == nullptr) return false;
  // This measurement works on the run's own Analysis, so the caller's settings go in first and the
  // outcome is copied back, also when it failed.
  r->Analysis = record;
  const bool ok = r->MeasureTransientFrequency();
  record = r->Analysis;
  return ok;
}

bool TCWaveformDataRuns::MeasureLoopGain(TCWaveformAnalyisisData& record, int run) {
  TCOutputWaveformData* r = MeasurableRun(*this, run, kMeasuredACPlot);
  if (r == nullptr) return false;
  // The run keeps this Analysis afterwards, and the loop gain summaries over all runs read their
  // margins from there.
  r->Analysis = record;
  const bool ok = r->AddDerivedSignals();
  record = r->Analysis;
  return ok;
}

namespace {

using TransientMeasurement = bool (TCOutputWaveformData::*)(TCWaveformAnalyisisData&);

// Unlike the two measurements above, these work directly on the caller's record and do not replace
// the run's Analysis here. When the run cannot be measured, the record stays as it was.
bool MeasureTransient(const TCWaveformDataRuns& runs, int index, TCWaveformAnalyisisData& record,
                      TransientMeasurement measure) {
  TCOutputWaveformData* r = MeasurableRun(runs, index, kMeasuredTransientPlot);
  return r != nullptr && (r->*measure)(record);
}

}  // namespace

bool TCWaveformDataRuns::MeasureRiseTime(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasureRiseTime);
}

bool TCWaveformDataRuns::MeasureFallTime(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasureFallTime);
}

bool TCWaveformDataRuns::MeasurePulseWidth(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasurePulseWidth);
}

bool TCWaveformDataRuns::MeasurePulsePeriod(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasurePulsePeriod);
}

bool TCWaveformDataRuns::MeasurePulseDelay(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasurePulseDelay);
}

bool TCWaveformDataRuns::MeasureTransientAverages(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasureTransientAverages);
}

bool TCWaveformDataRuns::MeasureTransientPower(TCWaveformAnalyisisData& record, int run) {
  return MeasureTransient(*this, run, record, &TCOutputWaveformData::MeasureTransientPower);
}


bool TCWaveformDataRuns::MeasurePulse(TCWaveformAnalyisisData& record, int run) {
  // All five always run, so each result is fresh.
  const bool rise = MeasureRiseTime(record, run);
  const bool fall = MeasureFallTime(record, run);
  const bool width = MeasurePulseWidth(record, run);
  const bool period = MeasurePulsePeriod(record, run);
  const bool delay = MeasurePulseDelay(record, run);
  // Five separate results are combined here because a chain of calls joined by && would stop at
  // the first failure. False means that at least one failed; the others may still have given good
  // values.
  return rise && fall && width && period && delay;
}
