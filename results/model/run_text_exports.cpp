// The data files of "Save Waveforms in Text Data Files (Excel)" and the
// node-set files of every run.

#include <string>

#include "results/model/waveform_data_runs.h"

// Walks the runs and hands each record found to its header to write, under a path built from the
// base and the run index; one failed write makes the result false but the remaining files are
// still attempted.
bool TCWaveformDataRuns::ExportTextFiles(const std::string& base) {
  if (GetRun(0) == nullptr) return false;
  bool all = true;
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    if (run == nullptr) continue;
    for (int t = 0; t < int(run->Records.size()); ++t) {
      if (t == TCOutputWaveformData::kCurrentPlotSlot) continue;
      const TCOutputWaveformDataRecord* record = GetRunRecord(i, t);
      if (record == nullptr) continue;
      // Both numbers are slot indices, so skipped records leave gaps: base "out", run 1, record 2
      // gives "outR1T2".
      const std::string path = base + "R" + std::to_string(i) + "T" + std::to_string(t);
      if (!record->Header.ExportRecordText(path, run->RunName)) all = false;
    }
  }
  return all;
}

bool TCWaveformDataRuns::WriteNodesetFiles(const std::string& base) {
  bool all = true;
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    // A run without a transient slot doesn't count as a failure, so true can also mean that
    // nothing was written.
    if (run == nullptr || run->Records.size() <= size_t(TCOutputWaveformData::kTransientSlot)) continue;
    const TCOutputWaveformDataRecord* record = GetRunRecord(i, TCOutputWaveformData::kTransientSlot);
    if (record == nullptr) continue;
    if (!record->Header.WriteNodesetFile(base + std::to_string(i) + ".tns")) all = false;
  }
  return all;
}
