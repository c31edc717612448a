// What a plot header can say of its signals: whether anything is shown,
// the ranges of the shown traces, and clearing the choice. Links are owned
// or weak, so a signal or array that exists is readable: the checks here
// are for links that are gone.

#include <optional>
#include <utility>
#include <vector>

#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"

namespace {

constexpr int32_t kHidden = -1;

using Range = std::optional<std::pair<double, double>>;

Range MagnitudeRangeOf(const TCSignal& s) {
  return s.MagnitudeDisplay != 0 ? s.Values.RangeDB() : s.Values.Range();
}

Range PhaseRangeOf(const TCSignal& s) {
  Range range = s.Values2.Range();
  if (range && s.PhaseDisplay == 0) {
    range->first *= TCSignal::kDegreesPerRadian;
    range->second *= TCSignal::kDegreesPerRadian;
  }
  return range;
}

// The extremes over every displayed trace's signal, both kinds of entry
// alike; the first trace's signal sets the start.
template <class RangeOf>
bool TraceRange(const TCOutputWaveformDataHeader& header, double& max, double& min, RangeOf rangeOf) {
  max = 0.0;
  min = 0.0;
  const std::vector<TCSignal>* signals = header.Signals.Get();
  if (signals == nullptr || header.DisplayedSignals.empty()) return false;
  auto signalOf = [&](const TCDisplayedSignals& entry) -> const TCSignal* {
    const int32_t i = entry.SignalIndex;
    return i >= 0 && size_t(i) < signals->size() ? &(*signals)[size_t(i)] : nullptr;
  };
  const TCSignal* first = signalOf(header.DisplayedSignals.front());
  if (!header.IsSignalValid(first)) return false;
  if (const Range r = rangeOf(*first)) {
    max = r->second;
    min = r->first;
  }
  for (const TCDisplayedSignals& entry : header.DisplayedSignals) {
    const TCSignal* s = signalOf(entry);
    if (s == nullptr) continue;
    if (const Range r = rangeOf(*s)) {
      if (r->second > max) max = r->second;
      if (r->first < min) min = r->first;
    }
  }
  return true;
}

}  // namespace

bool TCOutputWaveformDataHeader::ClearSignalSelection() {
  std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr) return false;
  for (TCSignal& s : *signals) {
    s.MagnitudeDisplay = kHidden;
    s.PhaseDisplay = kHidden;
  }
  return true;
}

void TCOutputWaveformDataHeader::ResetSignalSelection() { ClearSignalSelection(); }

bool TCOutputWaveformDataHeader::HasMagnitudeTrace() const {
  const std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr) return false;
  for (const TCSignal& s : *signals) {
    if (s.MagnitudeDisplay != kHidden) return true;
  }
  return false;
}

bool TCOutputWaveformDataHeader::HasPhaseTrace() const {
  const std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr) return false;
  for (const TCSignal& s : *signals) {
    if (s.PhaseDisplay != kHidden) return true;
  }
  return false;
}

bool TCOutputWaveformDataHeader::HasBadSignalArray() const { return Signals.Get() == nullptr; }

bool TCOutputWaveformDataHeader::IsSignalValid(const TCSignal* signal) const { return signal != nullptr; }

bool TCOutputWaveformDataHeader::GetMagnitudeRange(double& max, double& min) const {
  return TraceRange(*this, max, min, MagnitudeRangeOf);
}

bool TCOutputWaveformDataHeader::GetPhaseRange(double& max, double& min) const {
  return TraceRange(*this, max, min, PhaseRangeOf);
}
