// The y ranges every run's graph of a plot shares: after a load each plot
// header of each run holds the extremes over all runs, so a graph asking
// for ranges over runs needs no second pass over the values.

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"

bool TCWaveformDataRuns::ComputeCommonRanges() {
  if (Runs.empty()) return false;
  RebuildShownLists();
  const TCOutputWaveformData* first = GetRun(0);
  if (first == nullptr) return false;
  for (const TCOutputWaveformDataRecord& record : first->Records) {
    const int plotType = record.Header.PlotType;
    // An unused slot names no plot (15 would look up the first slot again).
    if (plotType == TCOutputWaveformData::kCurrentPlotSlot) continue;
    double y1Max = 1.0, y1Min = 0.0, y2Max = 1.0, y2Min = 0.0;
    const TCOutputWaveformDataHeader* maxHeader = &record.Header;
    const TCOutputWaveformDataHeader* minHeader = &record.Header;
    // A plot with nothing shown keeps the header defaults on that axis.
    if (!Y1RangeOverRuns(maxHeader, minHeader, plotType, y1Max, y1Min)) {
      y1Max = 1.0;
      y1Min = 0.0;
    }
    maxHeader = minHeader = &record.Header;
    if (!Y2RangeOverRuns(maxHeader, minHeader, plotType, y2Max, y2Min)) {
      y2Max = 1.0;
      y2Min = 0.0;
    }
    for (const auto& run : Runs) {
      if (run == nullptr) continue;
      const int slot = run->FindRecord(plotType);
      if (slot < 0) continue;
      TCOutputWaveformDataHeader& header = run->Records[size_t(slot)].Header;
      header.CommonMagnitudeMax = y1Max;
      header.CommonMagnitudeMin = y1Min;
      header.CommonPhaseMax = y2Max;
      header.CommonPhaseMin = y2Min;
    }
  }
  return true;
}
