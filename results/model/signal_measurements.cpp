// The post-run measurements of one run: frequency, pulse timing, averages
// and power on the transient record, gain and phase margins on the AC
// record. Every time reported is the time of a sample (the centre time the
// mean of two); levels are crossed by the rule of TCXArray::FindCrossing,
// but a crossing that is not in the data fails the measurement rather than
// reading the last sample. The margins are read between the samples either
// side of each crossing: at ten points a decade a margin read at a sample
// is off by degrees, always on the safe-looking side.

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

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
// The log title of a measurement's notes.
constexpr int kWarningTitle = 40228;
// How many later edges a second-edge search tries after its first.
constexpr int kEdgeRetries = 10;

void ReportSkippedSamples(const TCOutputWaveformData& run, const std::string& signal, size_t count);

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

// The same for a measurement that crosses levels on the whole signal: the
// crossing search passes over values that are no number, and the log
// says how many there were.
bool FindCrossedSeries(const TCOutputWaveformData& run, const TCOutputWaveformDataRecord& record,
                       const std::string& name, MeasureSeries& out) {
  if (!FindTransientSeries(record, name, out)) return false;
  ReportSkippedSamples(run, name, out.values->CountNonFinite(0, int(out.values->Size()) - 1));
  return true;
}

double TimeAt(const MeasureSeries& s, int index) { return s.time->values[size_t(index)]; }

int Crossing(const TCXArray& values, double level, int n, int direction) {
  return values.FindExistingCrossing(level, n, direction);
}

// The first crossing later than `after` among crossings number first,
// first + 1, ... (at most kEdgeRetries more); -1 when none is later. An edge
// that is found but not later is no result: the time between the two edges
// would be zero or negative. With `sameSampleCounts` a crossing at `after`
// itself is the same edge: the 10 % and 90 % levels of an edge faster than
// one step are crossed at one sample, and the next pulse is not this one.
int LaterEdge(const TCXArray& values, double level, int first, int direction, int after,
              bool sameSampleCounts = false) {
  for (int n = first; n <= first + kEdgeRetries; ++n) {
    const int index = Crossing(values, level, n, direction);
    if (index < 0) return -1;
    if (index > after || (sameSampleCounts && index == after)) return index;
  }
  return -1;
}

// The direction of the edge that ends at `index`: rising when the sample
// there is above the level.
int EdgeDirection(const TCXArray& values, int index, double level) {
  return values.values[size_t(index)] > level ? 1 : -1;
}

// One line in the log for the samples of a signal that are no finite
// number and that a measurement left out.
void ReportSkippedSamples(const TCOutputWaveformData& run, const std::string& signal, size_t count) {
  if (count == 0) return;
  run.PostStatus(kWarningTitle,
                 "Signal " + signal + ": " + TCXArray::NonFiniteCountText(count) +
                     (count == 1 ? " was" : " were") + " left out of the measurement",
                 0);
}

// A level crossing read between two samples of a frequency sweep.
struct CrossingPoint {
  double frequency = 0.0;
  double other = 0.0;    // the other series there
  double otherDB = 0.0;  // the other series' decibels there
};

// The nearest sample from `index` going by `step` whose value is a finite
// number in both series; -1 when there is none.
int FiniteNeighbour(const TCXArray& a, const TCXArray& b, int index, int step) {
  const int size = int(a.Size());
  for (int i = index; i >= 0 && i < size; i += step) {
    if (std::isfinite(a.values[size_t(i)]) && std::isfinite(b.values[size_t(i)])) return i;
  }
  return -1;
}

// The crossing of `level` by `crossed` (read in decibels when `inDB`)
// between sample `index` and its neighbour `index + step` going back across
// the crossing. Along the sweep the curves of a loop are close to straight
// against log frequency, so the point is placed there by that
// straight line, and the other series (magnitude in decibels, or phase) is
// read on the same line. Without a usable neighbour the sample itself is
// the answer.
CrossingPoint ReadCrossing(const TCXArray& frequency, const TCXArray& crossed, const TCXArray& other,
                           int index, int step, double level, bool inDB) {
  const auto read = [inDB](const TCXArray& series, int i) {
    return inDB ? MagnitudeDB(series.values[size_t(i)]) : series.values[size_t(i)];
  };
  const auto otherDB = [&other](int i) { return MagnitudeDB(other.values[size_t(i)]); };
  CrossingPoint at;
  at.frequency = frequency.values[size_t(index)];
  at.other = other.values[size_t(index)];
  at.otherDB = otherDB(index);
  // `index` is the sample on one side; the neighbour lies on the other.
  const int neighbour = FiniteNeighbour(crossed, other, index + step, step);
  if (neighbour < 0 || !std::isfinite(crossed.values[size_t(index)])) return at;
  const double y0 = read(crossed, neighbour);
  const double y1 = read(crossed, index);
  if (!(y0 != y1)) return at;
  const double w = (level - y0) / (y1 - y0);
  if (!(w >= 0.0 && w <= 1.0)) return at;
  const double f0 = frequency.values[size_t(neighbour)];
  const double f1 = frequency.values[size_t(index)];
  if (f0 > 0.0 && f1 > 0.0) {
    at.frequency = std::exp(std::log(f0) + w * (std::log(f1) - std::log(f0)));
  } else {
    at.frequency = f0 + w * (f1 - f0);
  }
  const double other0 = other.values[size_t(neighbour)];
  at.other = other0 + w * (at.other - other0);
  // A zero magnitude reads at the measurement floor, not on a line: the
  // loop is far below unity there and the floor stands.
  const double db0 = otherDB(neighbour);
  if (db0 != TCXArray::kMeasuredFloorDB && at.otherDB != TCXArray::kMeasuredFloorDB) {
    at.otherDB = db0 + w * (at.otherDB - db0);
  }
  return at;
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
  if (!FindCrossedSeries(*this, TransientRecord(*this), d.FrequencySignal, s)) return false;
  const int i1 = s.values->FindExistingCrossing(d.FrequencyLevel, d.FirstCrossing, d.FrequencyEdge);
  if (i1 < 0) return false;
  const int i2 = s.values->FindExistingCrossing(d.FrequencyLevel, d.LastCrossing, d.FrequencyEdge);
  if (i2 < 0) return false;
  const double t1 = TimeAt(s, i1);
  const double t2 = TimeAt(s, i2);
  // No time between the crossings, or a time axis that runs backwards,
  // has no frequency to give.
  if (!(t2 - t1 > 0.0)) return false;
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
  if (!FindCrossedSeries(*this, TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const int low = s.values->FindExistingCrossing(L10(d), n, 1);
  if (low < 0) return false;
  const int high = LaterEdge(*s.values, L90(d), n, 1, low, true);
  if (high < 0) return false;
  const int mid = s.values->FindExistingCrossing(d.PulseMidLevel, n, 1);
  if (mid < 0) return false;
  d.RiseTime = TimeAt(s, high) - TimeAt(s, low);
  d.RiseMidTime = TimeAt(s, mid);
  return true;
}

bool TCOutputWaveformData::MeasureFallTime(TCWaveformAnalyisisData& d) {
  d.FallMidTime = 0.0;
  d.FallTime = 0.0;
  MeasureSeries s;
  if (!FindCrossedSeries(*this, TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const int high = s.values->FindExistingCrossing(L90(d), n, -1);
  if (high < 0) return false;
  const int low = LaterEdge(*s.values, L10(d), n, -1, high, true);
  if (low < 0) return false;
  const int mid = s.values->FindExistingCrossing(d.PulseMidLevel, n, -1);
  if (mid < 0) return false;
  d.FallTime = TimeAt(s, low) - TimeAt(s, high);
  d.FallMidTime = TimeAt(s, mid);
  return true;
}

bool TCOutputWaveformData::MeasurePulseWidth(TCWaveformAnalyisisData& d) {
  d.PulseCentreTime = 0.0;
  d.PulseWidth = 0.0;
  MeasureSeries s;
  if (!FindCrossedSeries(*this, TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const int first = s.values->FindExistingCrossing(d.PulseMidLevel, n, d.PulsePolarity);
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
  if (!FindCrossedSeries(*this, TransientRecord(*this), d.PulseSignal, s)) return false;
  const int n = d.PulseCount;
  const double level = d.PulseMidLevel;
  const int first = s.values->FindExistingCrossing(level, n, d.PulsePolarity);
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
  if (!FindCrossedSeries(*this, record, d.PulseSignal, pulse)) return false;
  const int index = pulse.values->FindExistingCrossing(d.PulseMidLevel, d.PulseCount, d.PulsePolarity);
  if (index < 0) return false;
  // The reference is read on the same time axis, so it needs its length.
  MeasureSeries reference;
  if (!FindCrossedSeries(*this, record, d.PulseReferenceSignal, reference)) return false;
  const int referenceIndex =
      reference.values->FindExistingCrossing(d.PulseMidLevel, d.ReferencePulseCount, d.PulsePolarity);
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
  // One point spans no time, and a window that closes before it opens
  // holds none: neither has an average.
  if (x.Size() < 2) return false;
  if (tEnd != 0.0 && !(tEnd > t0)) return false;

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
  // The window must cover some time of the data (a window that opens at
  // or after the last sample covers none).
  const double windowEnd = tEnd != 0.0 ? tEnd : x.values.back();
  if (!(std::min(windowEnd, x.values.back()) - std::max(t0, x.values.front()) > 0.0)) return false;
  ReportSkippedSamples(*this, d.AveragesSignal, y.CountNonFinite(start, end));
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
  const int last = int(voltage.time->Size()) - 1;
  ReportSkippedSamples(*this, d.PowerVoltageSignal, voltage.values->CountNonFinite(0, last));
  ReportSkippedSamples(*this, d.PowerCurrentSignal, current.values->CountNonFinite(0, last));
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

  ReportSkippedSamples(*this, signalName,
                       magnitude.CountNonFinite(0, int(points) - 1) + phase.CountNonFinite(0, int(points) - 1));

  // The first point where the phase falls to the reference, read between
  // the last sample above it and the first at or below.
  const double reference = d.LoopGainPhaseReference / kDegreesPerRadian;
  double gainDB = MagnitudeDB(kNoPhaseCrossingGain);
  const int crossing = phase.FindExistingCrossing(reference, -1, -1);
  if (crossing >= 0) {
    const CrossingPoint at = ReadCrossing(frequency, phase, magnitude, crossing, -1, reference, false);
    gainDB = at.otherDB;
    d.ZeroPhaseFrequency = at.frequency;
  }
  d.LowFrequencyGain = MagnitudeDB(magnitude.values[0]);
  d.GainMargin = -gainDB;

  // The last point whose magnitude is above unity, read between it and the
  // next sample, at 0 dB.
  const int unity = magnitude.FindExistingCrossingFromEnd(1.0, -1, 1);
  if (unity >= 0) {
    const CrossingPoint at = ReadCrossing(frequency, magnitude, phase, unity, +1, 0.0, true);
    d.PhaseMargin = at.other * kDegreesPerRadian - d.LoopGainPhaseReference;
    d.UnityGainFrequency = at.frequency;
  }
  return true;
}
