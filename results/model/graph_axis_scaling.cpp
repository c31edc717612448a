// The y ranges of a plot over every run and the pixel mappings of its
// traces: a graph draws the same plot of all runs on one set of axes, so
// run 0's mapping, built from the range over all runs, is every run's.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kUnusedPlotType = 15;
// On, as in a new settings record; the settings set it at start-up.
bool gQuantiseFixedRanges = true;

// The range of one record on one axis: the extremes of every signal shown
// there (magnitudes, or decibels for a signal shown in decibels; phases on
// the phase axis). False when nothing with a number is shown.
bool AxisRange(const TCOutputWaveformDataHeader& header, bool phaseAxis, double& max, double& min) {
  if (header.Signals == nullptr) return false;
  bool any = false;
  for (const TCSignal& signal : *header.Signals) {
    const int32_t kind = phaseAxis ? signal.PhaseDisplay : signal.MagnitudeDisplay;
    const TCXArray& values = phaseAxis ? signal.Values2 : signal.Values;
    if (kind < 0) continue;
    const bool db = !phaseAxis && kind == TCSignal::kDB;
    // A signal without a single number has no place to claim on the axis.
    const auto range = db ? values.RangeDB() : values.Range();
    if (!range) continue;
    if (!any || range->second > max) max = range->second;
    if (!any || range->first < min) min = range->first;
    any = true;
  }
  return any;
}

TCOutputWaveformDataHeader* RecordHeader(TCOutputWaveformData* run, int plotType) {
  if (run == nullptr) return nullptr;
  const int at = run->FindRecord(plotType);
  return at < 0 ? nullptr : &run->Records[size_t(at)].Header;
}

// The common extremes over the runs, starting from the two headers given
// and moving each to the header that holds a wider end. The two headers
// given are records of the runs as a rule (run 0's, both): each record's
// values are walked once, however many of these roles it has.
bool RangeOverRuns(const TCWaveformDataRuns& runs, bool phaseAxis,
                   const TCOutputWaveformDataHeader*& maxHeader,
                   const TCOutputWaveformDataHeader*& minHeader, int plotType, double& max,
                   double& min) {
  if (runs.GetRunCount() == 0 || RecordHeader(runs.GetRun(0), plotType) == nullptr) return false;
  if (maxHeader == nullptr || minHeader == nullptr) return false;
  struct Found {
    const TCOutputWaveformDataHeader* header = nullptr;
    bool any = false;
    double high = 0.0;
    double low = 0.0;
  };
  const auto find = [&](const TCOutputWaveformDataHeader* header) {
    Found found{header};
    found.any = AxisRange(*header, phaseAxis, found.high, found.low);
    return found;
  };
  const Found givenMax = find(maxHeader);
  const Found givenMin = minHeader == maxHeader ? givenMax : find(minHeader);
  bool haveMax = false;
  bool haveMin = false;
  if (givenMax.any) {
    max = givenMax.high;
    haveMax = true;
  }
  if (givenMin.any) {
    min = givenMin.low;
    haveMin = true;
  }
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    const TCOutputWaveformDataHeader* header = RecordHeader(runs.GetRun(i), plotType);
    if (header == nullptr) continue;
    const Found found = header == givenMax.header ? givenMax : header == givenMin.header ? givenMin : find(header);
    if (!found.any) continue;
    if (!haveMax || found.high > max) {
      max = found.high;
      maxHeader = header;
      haveMax = true;
    }
    if (!haveMin || found.low < min) {
      min = found.low;
      minHeader = header;
      haveMin = true;
    }
  }
  return haveMax && haveMin;
}

// A side scaled for the traces, truncated toward zero; 0 for one that a
// 16-bit side cannot hold (the traces then keep their mapping).
int16_t ScaledSide(int16_t side, double scale) {
  const double scaled = std::trunc(double(side) * scale);
  if (!(scaled >= 1.0 && scaled <= std::numeric_limits<int16_t>::max())) return 0;
  return int16_t(scaled);
}

}  // namespace

void SetAxisScaleQuantisation(bool on) { gQuantiseFixedRanges = on; }
bool IsAxisScaleQuantisationOn() { return gQuantiseFixedRanges; }

bool TCWaveformDataRuns::Y1RangeOverRuns(const TCOutputWaveformDataHeader*& maxHeader,
                                         const TCOutputWaveformDataHeader*& minHeader,
                                         int plotType, double& max, double& min) const {
  return RangeOverRuns(*this, false, maxHeader, minHeader, plotType, max, min);
}

bool TCWaveformDataRuns::Y2RangeOverRuns(const TCOutputWaveformDataHeader*& maxHeader,
                                         const TCOutputWaveformDataHeader*& minHeader,
                                         int plotType, double& max, double& min) const {
  return RangeOverRuns(*this, true, maxHeader, minHeader, plotType, max, min);
}

bool TCOutputWaveformDataHeader::Y1RangeOverRuns(double& max, double& min) {
  const TCOutputWaveformDataHeader* first =
      RunsLink == nullptr ? nullptr : RecordHeader(RunsLink->GetRun(0), PlotType);
  if (first == nullptr) return AxisRange(*this, false, max, min);
  const TCOutputWaveformDataHeader* maxHeader = first;
  const TCOutputWaveformDataHeader* minHeader = first;
  if (!RunsLink->Y1RangeOverRuns(maxHeader, minHeader, PlotType, max, min)) return false;
  CommonMagnitudeMax = max;
  CommonMagnitudeMin = min;
  return true;
}

bool TCOutputWaveformDataHeader::Y2RangeOverRuns(double& max, double& min) {
  const TCOutputWaveformDataHeader* first =
      RunsLink == nullptr ? nullptr : RecordHeader(RunsLink->GetRun(0), PlotType);
  if (first == nullptr) return AxisRange(*this, true, max, min);
  const TCOutputWaveformDataHeader* maxHeader = first;
  const TCOutputWaveformDataHeader* minHeader = first;
  if (!RunsLink->Y2RangeOverRuns(maxHeader, minHeader, PlotType, max, min)) return false;
  CommonPhaseMax = max;
  CommonPhaseMin = min;
  return true;
}

void TCOutputWaveformDataHeader::CopyPixelMapping(const TCOutputWaveformDataHeader& other) {
  if (Signals == nullptr || other.Signals == nullptr || Signals == other.Signals) return;
  const size_t count = std::min(Signals->size(), other.Signals->size());
  for (size_t i = 0; i < count; ++i) (*Signals)[i].CopyPixelMapping((*other.Signals)[i]);
}

bool TCOutputWaveformDataHeader::RebuildTraces(int16_t width, int16_t height, vel::OptionalXWindow xWindow) {
  if (Signals == nullptr) return false;
  std::vector<TCSignal>& signals = *Signals;
  if (signals.empty()) return true;
  const uint16_t across = uint16_t(std::max<int16_t>(width, 0));
  const uint16_t down = uint16_t(std::max<int16_t>(height, 0));

  // The x axis: its own extremes unless the range is fixed.
  if (XAxisSignal < 0 || size_t(XAxisSignal) >= signals.size()) XAxisSignal = 0;
  TCSignal& x = signals[size_t(XAxisSignal)];
  // A window given for the rescale was fitted into the limits already:
  // the points are mapped onto it, not onto their own extremes.
  const uint8_t xAuto = XManualScale == 0 && !xWindow ? 1 : 0;
  if (x.XFromImaginary) {
    x.AutoScalePhase(across, xAuto, XMax, XMin, XLogarithmic);
  } else {
    x.AutoScaleMagnitude(across, xAuto, XMax, XMin, XLogarithmic, XDivisions);
  }

  // The magnitude axis: the fixed range, or the range over every run,
  // rounded to whole divisions (a fixed range only with quantisation on).
  double max = MagnitudeMax;
  double min = MagnitudeMin;
  if (MagnitudeManualScale != 0 || Y1RangeOverRuns(max, min)) {
    if (MagnitudeLogarithmic == 0) {
      const bool fit = MagnitudeManualScale == 0 || gQuantiseFixedRanges;
      FitAxisRangeRetry(max, min, std::max(1, MagnitudeDivisions), fit);
    }
    for (size_t i = 0; i < signals.size(); ++i) {
      TCSignal& signal = signals[i];
      if (signal.MagnitudeDisplay < 0 || int(i) == XAxisSignal) continue;
      signal.AutoScaleMagnitude(down, 0, max, min, MagnitudeLogarithmic, MagnitudeDivisions);
    }
  }

  // The phase axis the same way, in degrees for a trace shown in degrees.
  max = PhaseMax;
  min = PhaseMin;
  if (PhaseManualScale != 0 || Y2RangeOverRuns(max, min)) {
    // Phases are kept in radians; the y2 signal shown in degrees puts the
    // range found over the runs in degrees (a fixed range already is).
    const bool degrees = PhaseManualScale == 0 && PhaseAxisSignal >= 0 &&
                         size_t(PhaseAxisSignal) < signals.size() &&
                         signals[size_t(PhaseAxisSignal)].PhaseDisplay == 0;
    if (degrees) {
      max *= TCSignal::kDegreesPerRadian;
      min *= TCSignal::kDegreesPerRadian;
    }
    if (PhaseLogarithmic == 0) {
      const bool fit = PhaseManualScale == 0 || gQuantiseFixedRanges;
      FitPhaseAxisRangeRetry(max, min, std::max(1, PhaseDivisions), fit);
    }
    for (size_t i = 0; i < signals.size(); ++i) {
      TCSignal& signal = signals[i];
      if (signal.PhaseDisplay < 0 || int(i) == XAxisSignal) continue;
      signal.AutoScalePhase(down, 0, max, min, PhaseLogarithmic);
    }
  }
  return true;
}

void TCWaveformDataRuns::SetGraphSizeAllRuns(int16_t width, int16_t height, int plotType,
                                             double scale, vel::OptionalXWindow xWindow) {
  TCOutputWaveformDataHeader* first = RecordHeader(GetRun(0), plotType);
  if (first == nullptr) return;
  double max = 0.0;
  double min = 0.0;
  if (!first->Y1RangeOverRuns(max, min)) return;
  first->SetGraphSize(width, height, xWindow);
  const int16_t across = ScaledSide(width, scale);
  const int16_t down = ScaledSide(height, scale);
  if (across == 0 || down == 0) return;
  first->RebuildTraces(across, down, xWindow);
  for (int i = 1; i < GetRunCount(); ++i) {
    TCOutputWaveformDataHeader* header = RecordHeader(GetRun(i), plotType);
    if (header == nullptr || header->PlotType == kUnusedPlotType) continue;
    header->CopyPixelMapping(*first);
  }
}
