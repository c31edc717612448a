// The loop gain, impedance and power at a source placed in the circuit,
// computed after the AC plot of a run is read.
//
// Every input is checked before anything is written, so a failure leaves
// the record exactly as the engine output gave it. The result goes after
// the engine's signals rather than over the last of them: the last engine
// vector is often the very source current that impedance and power read.

#include <cmath>
#include <complex>
#include <stdexcept>

#include "results/model/output_waveform_data.h"
#include "results/model/signal.h"

namespace {

// The pi of the derived phases; these digits are what stored results have
// always been computed with.
constexpr double kDerivedPi = 3.141592654;
// Stands in for a zero divisor.
constexpr double kZeroStandIn = 1e-37;

enum DerivedKind : int { kLoopGain = 0, kImpedance = 1, kPower = 2 };

const char* DerivedName(int kind) {
  switch (kind) {
    case kLoopGain:
      return "Loop Gain";
    case kImpedance:
      return "Impedance";
    default:
      return "Power";
  }
}

// Signal k of the record as a complex value; index 0 (a node not found,
// or ground) counts as zero.
std::complex<double> NodeValue(const std::vector<TCSignal>& signals, int index, size_t k) {
  if (index <= 0) return {};
  const TCSignal& s = signals[size_t(index)];
  return std::polar(s.Values.values[k], s.Values2.values[k]);
}

bool HoldsPoints(const TCSignal& s, size_t n) { return s.Values.Size() == n && s.Values2.Size() == n; }

}  // namespace

bool TCOutputWaveformData::AddDerivedSignals() {
  TCWaveformAnalyisisData& d = Analysis;
  if (d.DerivedSignalsEnabled == 0) return true;
  const int kind = d.DerivedSignalKind;
  if (d.DerivedSignalA.empty() || d.DerivedSignalB.empty()) return false;
  if (Records.size() <= size_t(kACSlot)) throw std::invalid_argument("the run has no AC record slot");
  TCOutputWaveformDataRecord& record = Records[kACSlot];
  std::vector<TCSignal>& signals = record.Signals;
  // The engine's signals: all but a derived one from an earlier computation.
  size_t engineCount = signals.size();
  if (engineCount > 0 && signals.back().Derived != 0) --engineCount;
  if (engineCount < 2) return false;
  // Other kinds compute nothing.
  if (kind != kLoopGain && kind != kImpedance && kind != kPower) return true;

  auto engineIndex = [&](const std::string& name) {
    const int i = record.Header.FindSignal(name);
    return (i < 0 || size_t(i) >= engineCount) ? 0 : i;
  };
  const int a = engineIndex(d.DerivedSignalA);
  const int b = engineIndex(d.DerivedSignalB);
  if (kind == kLoopGain && (a == 0 || b == 0)) return false;
  const size_t n = signals[0].Values.Size();
  if (!HoldsPoints(signals[size_t(a)], n) || !HoldsPoints(signals[size_t(b)], n)) return false;
  int p = -1;
  if (kind != kLoopGain) {
    p = record.Header.FindSignal(d.Text1 + "[i]");
    if (p < 0 || size_t(p) >= engineCount || !HoldsPoints(signals[size_t(p)], n)) return false;
  }

  TCSignal derived;
  derived.Name = DerivedName(kind);
  derived.IsComplex = 1;
  derived.Derived = 1;
  derived.Owner = signals[0].Owner;
  derived.Values.values.resize(n);
  derived.Values2.values.resize(n);
  std::vector<double>& first = derived.Values.values;
  std::vector<double>& second = derived.Values2.values;
  for (size_t k = 0; k < n; ++k) {
    if (kind == kLoopGain) {
      const TCSignal& sa = signals[size_t(a)];
      const TCSignal& sb = signals[size_t(b)];
      double magA = sa.Values.values[k];
      if (magA == 0.0) magA = kZeroStandIn;
      first[k] = sb.Values.values[k] / magA;
      second[k] = sb.Values2.values[k] - sa.Values2.values[k] - kDerivedPi;
      continue;
    }
    const TCSignal& sp = signals[size_t(p)];
    const double magP = sp.Values.values[k];
    const double phiP = sp.Values2.values[k];
    const std::complex<double> v = NodeValue(signals, a, k) - NodeValue(signals, b, k);
    const double argV = std::atan2(v.imag(), v.real());
    // The source current flows into its positive node: the current into the
    // circuit is its negative, hence the extra pi.
    const double angle = argV - phiP - kDerivedPi;
    if (kind == kImpedance) {
      const double h = magP == 0.0 ? kZeroStandIn : magP;
      first[k] = std::abs(v) / h;
      second[k] = std::asin(std::sin(angle));
    } else {
      // Complex power is V times the conjugate of the current.
      const double h = (magP == 0.0 && phiP == 0.0) ? kZeroStandIn : magP;
      const double magnitude = std::abs(v) * h;
      first[k] = magnitude * std::cos(angle);
      second[k] = magnitude * std::sin(angle);
    }
  }

  const bool replacing = engineCount < signals.size();
  if (replacing) {
    // The signal keeps its colours and pixel mapping; its values change.
    TCSignal& old = signals.back();
    old.Name = derived.Name;
    old.IsComplex = 1;
    old.Values = std::move(derived.Values);
    old.Values2 = std::move(derived.Values2);
  } else {
    signals.push_back(std::move(derived));
    record.BindHeader();
  }
  TCSignal& result = signals.back();
  if (kind == kLoopGain) {
    MeasureLoopGain(result.Name, d);
    result.MagnitudeDisplay = 1;
    result.PhaseDisplay = 0;
  } else {
    result.MagnitudeDisplay = 0;
    result.PhaseDisplay = 0;
  }
  return true;
}
