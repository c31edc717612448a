// What a graph hands the runs it shows: its choice of traces, its display
// settings, its size and its mouse value. Every run of one simulation draws
// in the same graph, so each of them gets the same settings.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int32_t kHidden = -1;
constexpr int32_t kSmallestGraphSide = 16;

int16_t ToSide(int64_t value) {
  return int16_t(std::clamp<int64_t>(value, kSmallestGraphSide, std::numeric_limits<int16_t>::max()));
}

// The pitch of one minor division when `length` pixels hold `majors`
// divisions of `minors` each; never below one pixel.
int32_t MinorPitch(int32_t length, int32_t minors, int32_t majors) {
  return std::max<int32_t>(1, length / minors / majors);
}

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

void TCOutputWaveformDataHeader::SetGraphSize(int16_t& width, int16_t& height) {
  width = ToSide(width);
  height = ToSide(height);
  for (int32_t* count : {&XMinorDivisions, &XDivisions, &MagnitudeMinorDivisions,
                         &MagnitudeDivisions, &PhaseMinorDivisions, &PhaseDivisions}) {
    *count = std::max<int32_t>(1, *count);
  }
  // Whole divisions: each side becomes pitch x minors x majors.
  MagnitudeReserved = MinorPitch(height, MagnitudeMinorDivisions, MagnitudeDivisions);
  MagnitudePixelsPerDivision = MagnitudeReserved * MagnitudeMinorDivisions;
  XReserved = MinorPitch(width, XMinorDivisions, XDivisions);
  XPixelsPerDivision = XReserved * XMinorDivisions;
  width = ToSide(int64_t(XReserved) * XMinorDivisions * XDivisions);
  height = ToSide(int64_t(MagnitudeReserved) * MagnitudeMinorDivisions * MagnitudeDivisions);
  PhaseReserved = MinorPitch(height, PhaseMinorDivisions, PhaseDivisions);
  PhasePixelsPerDivision = PhaseReserved * PhaseMinorDivisions;
}

bool TCWaveformDataRuns::SetGraphMouseValueAllRuns(int32_t value) {
  if (Runs.empty()) return false;
  for (const auto& run : Runs) {
    for (TCOutputWaveformDataRecord& record : run->Records) record.Header.MouseValue = value;
  }
  return true;
}
