// What a graph hands the runs it shows: its choice of traces, its display
// settings and its mouse value (its size is fitted in
// graph_axis_autoscale.cpp). Every run of one simulation draws in the same
// graph, so each of them gets the same settings.

#include <cstdint>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int32_t kHidden = -1;

}  // namespace

void TCOutputWaveformDataHeader::ApplyDisplayedSignals(const TCOutputWaveformDataHeader& source) {
  if (Signals == nullptr) return;
  // The source may be this header itself: read its list before the modes
  // change.
  const std::vector<TCDisplayedSignals> entries = source.DisplayedSignals;
  for (TCSignal& signal : *Signals) {
    signal.MagnitudeDisplay = kHidden;
    signal.PhaseDisplay = kHidden;
  }
  // Entries are matched by index in signal order, the order in which a
  // trace list is built: a signal on both axes has its magnitude entry
  // first and its phase entry right behind it.
  const size_t count = entries.size();
  size_t k = 0;
  for (size_t j = 0; j < Signals->size() && k < count; ++j) {
    if (entries[k].SignalIndex != int32_t(j)) continue;
    TCSignal& signal = (*Signals)[j];
    if (entries[k].MagnitudeDisplay != kHidden) {
      signal.MagnitudeDisplay = entries[k].MagnitudeDisplay;
      ++k;
    }
    if (k < count && entries[k].SignalIndex == int32_t(j) && entries[k].PhaseDisplay != kHidden) {
      signal.PhaseDisplay = entries[k].PhaseDisplay;
      ++k;
    }
  }
}

bool TCWaveformDataRuns::SetGraphMouseValueAllRuns(int32_t value) {
  if (Runs.empty()) return false;
  for (const auto& run : Runs) {
    for (TCOutputWaveformDataRecord& record : run->Records) record.Header.MouseValue = value;
  }
  return true;
}
