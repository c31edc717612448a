// The post-run measurements of one run: frequency, pulse timing, averages
// and power on the transient record, gain and phase margins on the AC
// record. Every time reported is the time of a sample (the centre time the
// mean of two); levels are crossed by the rule of TCXArray::FindCrossing.

#include <cmath>
#include <stdexcept>
#include <string>

#include "results/model/loop_margins.h"
#include "results/model/output_waveform_data.h"

namespace {

constexpr int kTransientSlot = TCOutputWaveformData::kTransientSlot;
constexpr int kACSlot = TCOutputWaveformData::kACSlot;
constexpr double kDegreesPerRadian = 57.29577951;
// The gain a loop that never reaches the reference phase is read with.
constexpr double kNoPhaseCrossingGain = 100000.0;

// Tiny magnitudes read at the measurement floor: the decibels of a zero
// are not 0.
double MagnitudeDB(double magnitude) {
  return TCXArray::MagnitudeDB(magnitude, TCXArray::kMeasuredMagnitudeFloor, TCXArray::kMeasuredFloorDB);
}
// How many later edges a second-edge search tries after its first.
constexpr int kEdgeRetries = 10;

// The transient record's time and one named signal of the same length.
struct MeasureSeries {
  const TCXArray* time = nullptr;
  const TCXArray* values = nullptr;
};

const TCOutputWaveformDataRecord& TransientRecord(const TCOutputWaveformData& run) {
  if (run.Records.size() <= size_t(kTransientSlot))
    throw std::invalid_argument("the run has no transient record slot");
  return run.Records[kTransientSlot];
}

// False when the record has fewer than two signals, the name is not found
// or the signal's length differs from the time's.
bool FindTransientSeries(const TCOutputWaveformDataRecord& record, const std::string& name,
                         MeasureSeries& out) {
  if (record.Signals.size() < 2) return false;
  const int index = record.Header.FindSignal(name);
  if (index < 0 || size_t(index) >= record.Signals.size()) return false;
  const TCXArray& time = record.Signals[0].Values;
  const TCXArray& values = record.Signals[size_t(index)].Values;
  if (values.Size() != time.Size()) return false;
  out.time = &time;
  out.values = &values;
  return true;
}

double TimeAt(const MeasureSeries& s, int index) { return s.time->values[size_t(index)]; }

// The first crossing later than `after` among crossings number first,
// first + 1, ... (at most kEdgeRetries more); -1 when none is later. An edge
// that is found but not later is no result: the time between the two edges
// would be zero or negative.
int LaterEdge(const TCXArray& values, double level, int first, int direction, int after) {
  for (int n = first; n <= first + kEdgeRetries; ++n) {
    const int index = values.FindCrossing(level, n, direction);
    if (index > after) return index;
  }
  return -1;
}

// The direction of the edge that ends at `index`: rising when the sample
// there is above the level.
int EdgeDirection(const TCXArray& values, int index, double level) {
  return values.values[size_t(index)] > level ? 1 : -1;
}

double L10(const TCWaveformAnalyisisData& d) {
  return d.PulseMinLevel + 0.1 * (d.PulseMaxLevel - d.PulseMinLevel);
}
double L90(const TCWaveformAnalyisisData& d) {
  return d.PulseMinLevel + 0.9 * (d.PulseMaxLevel - d.PulseMinLevel);
}

}  // namespace

bool TCOutputWaveformData::MeasureTransientFrequency() {
  TCWaveformAnalyisisData& d = Analysis;
  if (d.FrequencyEnabled == 0) return true;
  MeasureSeries s;
  if (!FindTransientSeries(TransientRecord(*this), d.FrequencySignal, s)) return false;
  const int i1 = s.values->FindCrossing(d.FrequencyLevel, d.FirstCrossing, d.FrequencyEdge);
  if (i1 < 0) return false;
  const int i2 = s.values->FindCrossing(d.FrequencyLevel, d.LastCrossing, d.FrequencyEdge);
  if (i2 < 0) return false;
  const double t1 = TimeAt(s, i1);
  const double t2 = TimeAt(s, i2);
  if (t2 - t1 == 0.0) return false;
  int k = d.LastCrossing - d.FirstCrossing;
  if (k < 1) k = 1;
  // Counting both edges, k crossings span k/2 periods.
  const double periods = d.FrequencyEdge == 0 ? 0.5 * k : double(k);
  d.Frequency = periods / (t2 - t1);
  d.LastCrossingTime = t2;
  d.FirstCrossingTime = t1;
  return true;
}

bool TCOutputWaveformData::MeasureRiseTime(TCWaveformAnalyisisData& d) {
  MeasureSeries s;
  if (!FindTransientSeries(TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const int low = s.values->FindCrossing(L10(d), n, 1);
  if (low < 0) return false;
  const int high = LaterEdge(*s.values, L90(d), n, 1, low);
  if (high < 0) return false;
  const int mid = s.values->FindCrossing(d.PulseMidLevel, n, 1);
  if (mid < 0) return false;
  d.RiseTime = TimeAt(s, high) - TimeAt(s, low);
  d.RiseMidTime = TimeAt(s, mid);
  return true;
}

bool TCOutputWaveformData::MeasureFallTime(TCWaveformAnalyisisData& d) {
  d.FallMidTime = 0.0;
  d.FallTime = 0.0;
  MeasureSeries s;
  if (!FindTransientSeries(TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const int high = s.values->FindCrossing(L90(d), n, -1);
  if (high < 0) return false;
  const int low = LaterEdge(*s.values, L10(d), n, -1, high);
  if (low < 0) return false;
  const int mid = s.values->FindCrossing(d.PulseMidLevel, n, -1);
  if (mid < 0) return false;
  d.FallTime = TimeAt(s, low) - TimeAt(s, high);
  d.FallMidTime = TimeAt(s, mid);
  return true;
}

bool TCOutputWaveformData::MeasurePulseWidth(TCWaveformAnalyisisData& d) {
  d.PulseCentreTime = 0.0;
  d.PulseWidth = 0.0;
  MeasureSeries s;
  if (!FindTransientSeries(TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const int first = s.values->FindCrossing(d.PulseMidLevel, n, d.PulsePolarity);
  if (first < 0) return false;
  const int second = LaterEdge(*s.values, d.PulseMidLevel, n, -d.PulsePolarity, first);
  if (second < 0) return false;
  const double t1 = TimeAt(s, first);
  const double t2 = TimeAt(s, second);
  d.PulseWidth = t2 - t1;
  d.PulseCentreTime = (t1 + t2) * 0.5;
  return true;
}

bool TCOutputWaveformData::MeasurePulsePeriod(TCWaveformAnalyisisData& d) {
  d.PulsePeriod = 0.0;
  d.PeriodStartTime = 0.0;
  MeasureSeries s;
  if (!FindTransientSeries(TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const double level = d.PulseMidLevel;
  const int first = s.values->FindCrossing(level, n, d.PulsePolarity);
  if (first < 0) return false;
  int second = -1;
  if (d.PulsePolarity == 0) {
    // Counting either edge, the edges alternate: the next edge of the
    // first one's direction is two further on.
    const int direction = EdgeDirection(*s.values, first, level);
    second = LaterEdge(*s.values, level, n + 2, 0, first);
    if (second >= 0 && EdgeDirection(*s.values, second, level) != direction)
      second = LaterEdge(*s.values, level, n + 3, 0, first);
  } else {
    second = LaterEdge(*s.values, level, n + 1, d.PulsePolarity, first);
  }
  if (second < 0) return false;
  d.PulsePeriod = TimeAt(s, second) - TimeAt(s, first);
  d.PeriodStartTime = TimeAt(s, first);
  return true;
}

bool TCOutputWaveformData::MeasurePulseDelay(TCWaveformAnalyisisData& d) {
  d.PulseDelay = 0.0;
  const TCOutputWaveformDataRecord& record = TransientRecord(*this);
  MeasureSeries pulse;
  if (!FindTransientSeries(record, d.PulseSignal, pulse)) return false;
  const int index = pulse.values->FindCrossing(d.PulseMidLevel, d.PulseCount, d.PulsePolarity);
  if (index < 0) return false;
  // The reference is read on the same time axis, so it needs its length.
  MeasureSeries reference;
  if (!FindTransientSeries(record, d.PulseReferenceSignal, reference)) return false;
  const int referenceIndex =
      reference.values->FindCrossing(d.PulseMidLevel, d.ReferencePulseCount, d.PulsePolarity);
  if (referenceIndex < 0) return false;
  d.PulseDelay = TimeAt(pulse, index) - TimeAt(reference, referenceIndex);
  return true;
}

bool TCOutputWaveformData::MeasureTransientAverages(TCWaveformAnalyisisData& d) {
  d.Rms = 0.0;
  d.PeakToPeak = 0.0;
  d.Average = 0.0;
  d.RmsRipple = 0.0;
  const double t0 = d.AveragesStartTime;
  const double tEnd = d.AveragesEndTime;
  MeasureSeries s;
  if (!FindTransientSeries(TransientRecord(*this), d.AveragesSignal, s)) return false;
  const TCXArray& x = *s.time;
  const TCXArray& y = *s.values;

  // The sample at or before the window's start and the last sample inside it.
  int start = x.FindCrossing(t0, -1, 1);
  // A window opening before the data starts at its first sample.
  if (start < 0 && !x.IsEmpty() && x.values[0] > t0) start = 0;
  if (start < 0) return false;
  if (start > 0 && x.values[size_t(start)] > t0) --start;
  int end = int(x.Size()) - 1;
  if (tEnd != 0.0) {
    end = x.FindCrossing(tEnd, -1, 1);
    if (end < 0) return false;
    if (end > 0 && x.values[size_t(end)] > tEnd) --end;
  }
  const double average = y.Average(x, t0, tEnd);
  d.Average = average;
  if (end > start) {
    d.PeakToPeak = y.Max(start, end) - y.Min(start, end);
  }
  d.Rms = y.RMS(x, t0, tEnd, false);
  d.RmsRipple = y.RMS(x, t0, tEnd, true);
  return true;
}

bool TCOutputWaveformData::MeasureTransientPower(TCWaveformAnalyisisData& d) {
  d.ScaledPower = 0.0;
  d.AveragePower = 0.0;
  const TCOutputWaveformDataRecord& record = TransientRecord(*this);
  MeasureSeries voltage;
  if (!FindTransientSeries(record, d.PowerVoltageSignal, voltage)) return false;
  MeasureSeries current;
  if (!FindTransientSeries(record, d.PowerCurrentSignal, current)) return false;
  double power =
      voltage.time->AverageProduct(*voltage.values, *current.values, d.PowerStartTime, d.PowerEndTime);
  // A current named with a minus sign flows the other way.
  if (d.PowerCurrentSignal.find('-') != std::string::npos) power = -power;
  d.AveragePower = power;
  d.ScaledPower = d.PowerScale * power;
  return true;
}

bool TCOutputWaveformData::MeasureLoopGain(std::string signalName, TCWaveformAnalyisisData& d) {
  d.GainMargin = kUndefinedGainMargin;
  d.PhaseMargin = kUndefinedPhaseMargin;
  d.UnityGainFrequency = 0.0;
  d.ZeroPhaseFrequency = 0.0;
  if (Records.size() <= size_t(kACSlot)) throw std::invalid_argument("the run has no AC record slot");
  const TCOutputWaveformDataRecord& record = Records[kACSlot];
  if (record.Signals.empty()) return false;
  const int index = record.Header.FindSignal(signalName);
  if (index < 0 || size_t(index) >= record.Signals.size()) return false;
  const TCXArray& frequency = record.Signals[0].Values;
  const TCXArray& magnitude = record.Signals[size_t(index)].Values;
  const TCXArray& phase = record.Signals[size_t(index)].Values2;
  const size_t points = magnitude.Size();
  if (points < 2 || phase.Size() != points || frequency.Size() != points) return false;

  double gain = kNoPhaseCrossingGain;
  const int crossing = phase.FindCrossing(d.LoopGainPhaseReference / kDegreesPerRadian, -1, -1);
  if (crossing >= 0) {
    gain = magnitude.values[size_t(crossing)];
    d.ZeroPhaseFrequency = frequency.values[size_t(crossing)];
  }
  d.LowFrequencyGain = MagnitudeDB(magnitude.values[0]);
  d.GainMargin = -MagnitudeDB(gain);

  const int unity = magnitude.FindCrossingFromEnd(1.0, -1, 1);
  if (unity >= 0) {
    d.PhaseMargin = phase.values[size_t(unity)] * kDegreesPerRadian - d.LoopGainPhaseReference;
    d.UnityGainFrequency = frequency.values[size_t(unity)];
  }
  return true;
}
