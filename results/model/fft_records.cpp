// Spectra of plot records: the FFT record of a run's transient record and
// the inverse-FFT record (a time signal) of its AC record.
//
// The bins read amplitudes: bin 0 (and bin m/2 of an even length) is
// scaled by 1/m, the bins between by 2/m; a spectrum holds the bins 0 to
// m/2, from zero to half the sampling rate. The inverse is the inverse DFT (x 1/m). Records whose steps
// are not equal are first resampled linearly onto m equal steps over their
// span, since the transform takes its samples as equally spaced.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui_services.h"
#include "results/model/fft_transform.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"
#include "simulation/records/analysis_setup.h"

namespace {

constexpr int kACSlot = TCOutputWaveformData::kACSlot;
constexpr int kTransientSlot = TCOutputWaveformData::kTransientSlot;
constexpr int kFFTSlot = TCOutputWaveformData::kFFTSlot;
constexpr int kInverseFFTSlot = TCOutputWaveformData::kInverseFFTSlot;
// The transient page's "Calculate FFT for testpoints only" and "Auto
// Calculate FFT" among the analysis setup's spare values.
constexpr size_t kTestpointsOnlySpare = 39;
constexpr size_t kAutoFFTSpare = 38;
// Steps that differ from their mean by more than this part of it are
// unequal.
constexpr double kEqualStepTolerance = 1e-6;

const TCAnalysisSetup* SetupOf(const TCWaveformOwnerLink& owner) {
  const TCWaveformOwner* o = owner.Get();
  return o == nullptr ? nullptr : o->GetAnalysisSetup();
}

// A spare value of the owner's analysis setup as an int; 0 when there is none.
int SpareValue(const TCWaveformOwnerLink& owner, size_t slot) {
  const TCAnalysisSetup* setup = SetupOf(owner);
  if (setup == nullptr) return 0;
  const std::vector<float>& values = setup->ReRun.Reserved.Values;
  if (values.size() <= slot) return 0;
  const float v = values[slot];
  if (!(std::fabs(v) < 2e9f)) return 0;
  return int(v);
}

void Warn(const TCWaveformOwnerLink& owner, const std::string& text) {
  if (TCWaveformOwner* o = owner.Get()) o->ReportMessage("Warning", text);
}

// The x axis of a record: whether its steps are equal, and the mean step.
struct AxisSteps {
  double step = 0.0;
  bool equal = true;
};

AxisSteps MeasureSteps(const std::vector<double>& x) {
  AxisSteps a;
  const size_t m = x.size();
  if (m < 2) return a;
  a.step = (x[m - 1] - x[0]) / double(m - 1);
  const double tolerance = std::fabs(a.step) * kEqualStepTolerance;
  for (size_t i = 1; i < m && a.equal; ++i) {
    if (std::fabs((x[i] - x[i - 1]) - a.step) > tolerance) a.equal = false;
  }
  return a;
}

// `y` over the axis `x`, linearly resampled in place onto m equal steps
// from x[0] to x[m-1]. The axis rises (the engine writes it so); where it
// does not, the sample at or after the target is taken.
void ResampleOntoEqualSteps(const std::vector<double>& x, std::vector<double>& y) {
  const size_t m = x.size();
  if (m < 3 || y.size() != m) return;
  std::vector<double> out(m);
  const double x0 = x[0];
  const double step = (x[m - 1] - x0) / double(m - 1);
  size_t j = 1;
  for (size_t k = 0; k < m; ++k) {
    const double t = k + 1 == m ? x[m - 1] : x0 + double(k) * step;
    while (j < m - 1 && x[j] < t) ++j;
    const double left = x[j - 1];
    const double width = x[j] - left;
    if (width > 0.0) {
      double f = (t - left) / width;
      if (f < 0.0) f = 0.0;
      if (f > 1.0) f = 1.0;
      out[k] = y[j - 1] + f * (y[j] - y[j - 1]);
    } else {
      out[k] = y[j];
    }
  }
  y.swap(out);
}

// Magnitude and phase of point k from its real and imaginary parts, as
// TCSignal::ToPolar does (an exact zero keeps its zero phase).
inline void PolarPoint(double re, double im, double& magnitude, double& phase) {
  if (re == 0.0 && im == 0.0) {
    magnitude = 0.0;
    phase = 0.0;
    return;
  }
  magnitude = std::sqrt(re * re + im * im);
  phase = std::atan2(im, re);
}

// The display kinds an FFT or inverse-FFT signal gets the first time.
void ApplyDisplayDefaults(TCSignal& d, const TCSignal& s, bool fromAC) {
  d.PhaseDisplay = -1;
  if (s.MagnitudeDisplay != -1) d.MagnitudeDisplay = fromAC ? 0 : 1;
}

// A signal that could not be transformed is left empty, not holding an old
// or half-written result, and says why in one warning line.
void LeaveWithoutResult(const TCOutputWaveformDataHeader& destination, TCSignal& d, const TCSignal& s,
                        bool fromAC, const std::string& why) {
  d.Values.values.clear();
  d.Values2.values.clear();
  Warn(destination.Owner, "Signal " + s.Name + " " + why + "; no " + (fromAC ? "inverse FFT" : "FFT") + " computed");
  if (destination.DefaultsPending != 0) ApplyDisplayDefaults(d, s, fromAC);
}

}  // namespace

void TCOutputWaveformDataHeader::ComputeFFT(TCOutputWaveformDataHeader& destination,
                                            const TCOutputWaveformDataHeader& source) {
  TCFFT fft(TCFFT::kDefaultMaxPrimeFactor);
  ComputeFFT(destination, source, fft);
}

void TCOutputWaveformDataHeader::ComputeFFT(TCOutputWaveformDataHeader& destination,
                                            const TCOutputWaveformDataHeader& source, TCFFT& fft) {
  const std::vector<TCSignal>* sourceSignals = source.Signals.Get();
  std::vector<TCSignal>* targetSignals = destination.Signals.Get();
  if (sourceSignals == nullptr || targetSignals == nullptr || sourceSignals == targetSignals) return;
  const std::vector<TCSignal>& from = *sourceSignals;
  std::vector<TCSignal>& to = *targetSignals;
  if (from.empty()) return;
  to.resize(from.size());

  const bool fromAC = source.PlotType == kACSlot;
  const bool testpointsOnly = SpareValue(destination.Owner, kTestpointsOnlySpare) != 0;
  const bool defaultsPending = destination.DefaultsPending != 0;

  const std::vector<double>& axis = from[0].Values.values;
  const size_t m = axis.size();
  if (m == 0) return;
  const AxisSteps steps = MeasureSteps(axis);

  if (!fft.AllocateWorkArrays(m)) {
    vel::Ui().ShowMessage("Out of memory", vel::MessageButtons::Ok, vel::MessageIcon::Error);
    return;
  }

  // A spectrum ends at half the sampling rate: the bins above it are the
  // mirror images of those below (a real signal's negative frequencies),
  // and shown above it they would read as a spectrum rising again. An
  // inverse gives a time signal of all m points.
  const size_t count = fromAC ? m : m / 2 + 1;

  // Signal 0: frequencies k / (m dt) from 0, or times k / (m df) from 0.
  {
    TCSignal& d = to[0];
    const double span = m > 1 ? axis[m - 1] - axis[0] : 0.0;
    const double step = m > 1 ? span / double(m - 1) : 0.0;
    const double pitch = step != 0.0 ? 1.0 / (double(m) * step) : 0.0;
    d.Values.values.resize(count);
    for (size_t k = 0; k < count; ++k) d.Values.values[k] = double(k) * std::fabs(pitch);
    d.Values2.values = d.Values.values;
    d.PolarForm = 1;
  }

  // Working arrays, sized when a signal first needs them.
  std::vector<double> re;
  std::vector<double> im;
  std::vector<double> outRe;
  std::vector<double> outIm;
  const double scale = 1.0 / double(m);
  for (size_t i = 1; i < from.size(); ++i) {
    const TCSignal& s = from[i];
    TCSignal& d = to[i];
    if (testpointsOnly && d.MagnitudeDisplay < 0 && d.PhaseDisplay < 0) continue;
    const size_t n = s.Values.Size();
    const bool hasPhase = !s.Values2.IsEmpty();
    if (n != m || (hasPhase && s.Values2.Size() != m)) {
      LeaveWithoutResult(destination, d, s, fromAC,
                         "has " + std::to_string(n) + " points where its axis has " + std::to_string(m));
      continue;
    }
    // Every bin sums every point: one NaN or infinity would leave no bin
    // with a number in it.
    const size_t nonFinite =
        s.Values.CountNonFinite(0, int(m) - 1) + (hasPhase ? s.Values2.CountNonFinite(0, int(m) - 1) : 0);
    if (nonFinite != 0) {
      LeaveWithoutResult(destination, d, s, fromAC,
                         "holds " + TCXArray::NonFiniteCountText(nonFinite));
      continue;
    }
    // The source holds magnitudes and phases (an AC record) or plain values;
    // plain values on equal steps are transformed where they are.
    const std::vector<double>& mag = s.Values.values;
    bool realInput = true;
    const double* realSource = mag.data();
    if (hasPhase) {
      const std::vector<double>& ph = s.Values2.values;
      re.resize(m);
      im.resize(m);
      for (size_t k = 0; k < m; ++k) {
        re[k] = mag[k] * std::cos(ph[k]);
        im[k] = mag[k] * std::sin(ph[k]);
        if (im[k] != 0.0) realInput = false;
      }
      realSource = re.data();
    }
    if (!steps.equal) {
      if (!hasPhase) {
        re.assign(mag.begin(), mag.end());
        realSource = re.data();
      }
      ResampleOntoEqualSteps(axis, re);
      if (!realInput) ResampleOntoEqualSteps(axis, im);
      // Resampling replaces the array.
      realSource = re.data();
    }
    if (fromAC || !realInput) {
      if (realSource != re.data()) re.assign(mag.begin(), mag.end());
      if (realInput) im.assign(m, 0.0);
      outRe.resize(m);
      outIm.resize(m);
    }

    d.Values.values.resize(count);
    d.Values2.values.resize(count);
    double* dm = d.Values.values.data();
    double* dp = d.Values2.values.data();
    bool transformed = true;
    if (fromAC) {
      // The inverse DFT as the conjugate of the forward DFT of the conjugate.
      for (size_t k = 0; k < m; ++k) im[k] = -im[k];
      transformed = fft.Transform(m, re.data(), im.data(), outRe.data(), outIm.data());
    } else if (realInput) {
      transformed = fft.TransformReal(m, realSource, nullptr, nullptr, false);
    } else {
      transformed = fft.Transform(m, re.data(), im.data(), outRe.data(), outIm.data());
    }
    if (!transformed) {
      LeaveWithoutResult(destination, d, s, fromAC, "could not be transformed");
      continue;
    }
    if (fromAC) {
      for (size_t k = 0; k < m; ++k) PolarPoint(outRe[k] * scale, -outIm[k] * scale, dm[k], dp[k]);
    } else if (realInput) {
      const double* bins = fft.LastHalfSpectrum();
      const size_t half = m / 2;
      for (size_t k = 0; k <= half; ++k) {
        const double factor = (k == 0 || 2 * k == m) ? scale : 2.0 * scale;
        PolarPoint(bins[2 * k] * factor, bins[2 * k + 1] * factor, dm[k], dp[k]);
      }
    } else {
      for (size_t k = 0; k < count; ++k) {
        const size_t mirror = k == 0 ? 0 : m - k;
        const double factor = (k == 0 || k == mirror) ? scale : 2.0 * scale;
        PolarPoint(outRe[k] * factor, outIm[k] * factor, dm[k], dp[k]);
      }
    }
    d.PolarForm = 1;
    if (defaultsPending) ApplyDisplayDefaults(d, s, fromAC);
  }
  fft.FreeWorkArrays();
  to[0].Name = fromAC ? "IFFT Time" : "FFT Frequency";
}

bool TCOutputWaveformData::ComputeFFT(int targetSlot, int sourceSlot) {
  if (targetSlot < 0 || sourceSlot < 0) return false;
  if (size_t(targetSlot) >= Records.size() || size_t(sourceSlot) >= Records.size()) return false;
  // A slot whose plot was not read holds another plot type (or none).
  if (Records[size_t(sourceSlot)].Header.PlotType != sourceSlot) return false;
  TCOutputWaveformDataHeader::ComputeFFT(Records[size_t(targetSlot)].Header, Records[size_t(sourceSlot)].Header);
  return true;
}

void TCWaveformDataRuns::ComputeFFTAllRuns(int targetSlot, int sourceSlot) {
  if (targetSlot < 0 || sourceSlot < 0 || GetRun(0) == nullptr) return;
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    if (run == nullptr || !run->ComputeFFT(targetSlot, sourceSlot)) return;
  }
}

void TCWaveformDataRuns::ComputeFFTAllRuns(const TCOutputWaveformDataHeader& target,
                                           const TCOutputWaveformDataHeader& source) {
  ComputeFFTAllRuns(target.SlotIndex, source.PlotType);
}

void TCWaveformDataRuns::CalculateFFT() {
  const TCOutputWaveformData* first = GetRun(0);
  if (first == nullptr) return;
  if (first->HasRecord(kTransientSlot)) {
    if (first->Records.size() <= size_t(kFFTSlot)) throw std::invalid_argument("the run has no FFT record slot");
    ComputeFFTAllRuns(kFFTSlot, kTransientSlot);
  }
  if (first->HasRecord(kACSlot)) {
    if (first->Records.size() <= size_t(kInverseFFTSlot))
      throw std::invalid_argument("the run has no inverse-FFT record slot");
    ComputeFFTAllRuns(kInverseFFTSlot, kACSlot);
  }
}

int TCWaveformDataRuns::IsAutoFFTEnabled() const { return SpareValue(Owner, kAutoFFTSpare); }
