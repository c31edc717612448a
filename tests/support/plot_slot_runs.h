#pragma once
// Runs as a read leaves them: a record for every plot type, each record
// carrying its own plot type, so lookups by plot type find it.

#include <cstddef>

#include "results/model/waveform_data_runs.h"

namespace vel::test {

inline void MakeRunsWithEveryPlot(TCWaveformDataRuns& runs, int count, size_t plotTypes = 16) {
  runs.SetRunCount(count);
  for (const auto& run : runs.Runs) {
    run->Records.resize(plotTypes);
    for (size_t type = 0; type < plotTypes; ++type) run->Records[type].Header.PlotType = int(type);
    run->RebindRecords();
  }
}

}  // namespace vel::test
