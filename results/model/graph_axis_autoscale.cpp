// The ranges and divisions of a graph's three axes, found from the signals
// that the axes follow, and the graph size fitted to whole divisions.
//
// Every count that a pitch is later divided by leaves here at least 1, so
// a header read with zero or negative requested divisions still sizes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/signal.h"

namespace {

constexpr int32_t kSmallestGraphSide = 16;
// A fixed linear range never gets divisions narrower than this; fewer
// divisions are drawn instead.
constexpr int32_t kSmallestDivisionPitch = 10;
constexpr double kDecadeUnits = 10.0;

// The references of one axis block of a header, so that the x, magnitude
// and phase axes share one set of rules.
struct AxisFields {
  int32_t& pixelsPerDivision;
  int32_t& divisions;
  int32_t& minorDivisions;
  const int32_t& logarithmic;
  const int32_t& manualScale;
  double& unitsPerDivision;
  double& max;
  double& min;
  const int32_t& divisionsSetting;
  const int32_t& minorSetting;
};

AxisFields XAxis(TCOutputWaveformDataHeader& h) {
  return {h.XPixelsPerDivision, h.XDivisions,      h.XMinorDivisions,
          h.XLogarithmic,       h.XManualScale,    h.XUnitsPerDivision,
          h.XMax,               h.XMin,            h.XDivisionsSetting,
          h.XMinorSetting};
}

AxisFields MagnitudeAxis(TCOutputWaveformDataHeader& h) {
  return {h.MagnitudePixelsPerDivision, h.MagnitudeDivisions,      h.MagnitudeMinorDivisions,
          h.MagnitudeLogarithmic,       h.MagnitudeManualScale,    h.MagnitudeUnitsPerDivision,
          h.MagnitudeMax,               h.MagnitudeMin,            h.MagnitudeDivisionsSetting,
          h.MagnitudeMinorSetting};
}

AxisFields PhaseAxis(TCOutputWaveformDataHeader& h) {
  return {h.PhasePixelsPerDivision, h.PhaseDivisions,      h.PhaseMinorDivisions,
          h.PhaseLogarithmic,       h.PhaseManualScale,    h.PhaseUnitsPerDivision,
          h.PhaseMax,               h.PhaseMin,            h.PhaseDivisionsSetting,
          h.PhaseMinorSetting};
}

double UnitsPerDivision(double max, double min, int32_t divisions) {
  const double units = (max - min) / divisions;
  return units == 0.0 ? 1.0 : units;
}

// The requested divisions and the range rounded to readable steps for
// them; a fixed range is rounded only with quantisation on.
void FitLinearDivisions(const AxisFields& axis, bool phase) {
  axis.divisions = std::max<int32_t>(1, axis.divisionsSetting);
  const bool fit = axis.manualScale == 0 || IsAxisScaleQuantisationOn();
  if (phase) {
    FitPhaseAxisRangeRetry(axis.max, axis.min, axis.divisions, fit);
  } else {
    FitAxisRangeRetry(axis.max, axis.min, axis.divisions, fit);
  }
  axis.minorDivisions = std::max<int32_t>(1, axis.minorSetting);
  axis.unitsPerDivision = UnitsPerDivision(axis.max, axis.min, axis.divisions);
}

// Divisions for an axis `length` pixels long whose range is already set.
void ScaleAxis(const AxisFields& axis, int32_t length, bool phase) {
  length = std::max<int32_t>(0, length);
  if (axis.logarithmic != 0) {
    axis.divisions = std::max(1, std::abs(DecadesBetween(axis.max, axis.min)));
    axis.unitsPerDivision = kDecadeUnits;
    axis.pixelsPerDivision = length / axis.divisions;
    axis.minorDivisions = std::max<int32_t>(1, axis.minorSetting);
    return;
  }
  FitLinearDivisions(axis, phase);
  if (axis.manualScale == 0) return;
  axis.pixelsPerDivision = length / axis.divisions;
  if (axis.pixelsPerDivision >= kSmallestDivisionPitch) return;
  axis.pixelsPerDivision = kSmallestDivisionPitch;
  axis.divisions = std::max<int32_t>(1, length / kSmallestDivisionPitch);
  // The range stays; its divisions are fewer and so each spans more.
  axis.unitsPerDivision = UnitsPerDivision(axis.max, axis.min, axis.divisions);
}

const TCSignal* SignalAt(const std::vector<TCSignal>* signalList, int32_t index) {
  if (signalList == nullptr || index < 0 || size_t(index) >= signalList->size()) return nullptr;
  return &(*signalList)[size_t(index)];
}

int32_t ToSide(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, kSmallestGraphSide, std::numeric_limits<int16_t>::max()));
}

// The pitch of one minor division when `length` pixels hold `majors`
// divisions of `minors` each; never below one pixel.
int32_t MinorPitch(int32_t length, int32_t minors, int32_t majors) {
  return std::max<int32_t>(1, length / minors / majors);
}

// The length of `majors` divisions of `minors` pitches each, within a
// 16-bit side.
int32_t WholeDivisionsSide(int32_t pitch, int32_t minors, int32_t majors) {
  return int32_t(std::min<int64_t>(int64_t(pitch) * minors * majors,
                                   std::numeric_limits<int16_t>::max()));
}

}  // namespace

void TCOutputWaveformDataHeader::AutoScaleX(int16_t width, vel::OptionalXWindow xWindow) {
  const TCSignal* x = SignalAt(Signals.Get(), XAxisSignal);
  if (x == nullptr) return;
  // A signal that serves as x through its phase spans its phase values.
  const TCXArray& values = x->XFromImaginary ? x->Values2 : x->Values;
  if (XManualScale == 0) {
    ReportNonFiniteOnce(*x, values);
    if (xWindow) {
      XMin = xWindow->low;
      XMax = xWindow->high;
    } else if (const auto range = values.Range()) {
      XMax = range->second;
      XMin = range->first;
    }
  }
  ScaleAxis(XAxis(*this), width, false);
}

void TCOutputWaveformDataHeader::AutoScaleY1(int16_t height) {
  const TCSignal* y1 = SignalAt(Signals.Get(), MagnitudeAxisSignal);
  if (y1 == nullptr) return;
  if (MagnitudeManualScale == 0) {
    double max = 0.0;
    double min = 0.0;
    const bool overRuns = MultipleMagnitudes != 0 && Y1RangeOverRuns(max, min);
    if (overRuns) {
      MagnitudeMax = max;
      MagnitudeMin = min;
    } else {
      // Without a number in the signal the axis keeps the range it had.
      ReportNonFiniteOnce(*y1, y1->Values);
      const bool db = y1->MagnitudeDisplay == TCSignal::kDB;
      if (const auto range = db ? y1->Values.RangeDB() : y1->Values.Range()) {
        MagnitudeMax = range->second;
        MagnitudeMin = range->first;
      }
    }
  }
  ScaleAxis(MagnitudeAxis(*this), height, false);
}

void TCOutputWaveformDataHeader::AutoScaleY2(int16_t height) {
  const TCSignal* y2 = SignalAt(Signals.Get(), PhaseAxisSignal);
  if (y2 == nullptr) return;
  if (PhaseManualScale == 0) {
    double max = 0.0;
    double min = 0.0;
    bool found = MultiplePhases != 0 && Y2RangeOverRuns(max, min);
    if (!found) {
      ReportNonFiniteOnce(*y2, y2->Values2);
      if (const auto range = y2->Values2.Range()) {
        max = range->second;
        min = range->first;
        found = true;
      }
    }
    if (found) {
      // Phases are kept in radians; an axis that shows degrees spans
      // degrees. A fixed range is already in the units it is shown in.
      const double factor = y2->PhaseDisplay == 0 ? TCSignal::kDegreesPerRadian : 1.0;
      PhaseMax = max * factor;
      PhaseMin = min * factor;
    }
  }
  ScaleAxis(PhaseAxis(*this), height, true);
}

void TCOutputWaveformDataHeader::FitY1Divisions() { FitLinearDivisions(MagnitudeAxis(*this), false); }

void TCOutputWaveformDataHeader::FitY2Divisions() { FitLinearDivisions(PhaseAxis(*this), true); }

void TCOutputWaveformDataHeader::SetGraphSize(int16_t& width, int16_t& height, vel::OptionalXWindow xWindow) {
  int32_t across = ToSide(width);
  int32_t down = ToSide(height);
  for (int32_t* count : {&XMinorDivisions, &XDivisions, &MagnitudeMinorDivisions,
                         &MagnitudeDivisions, &PhaseMinorDivisions, &PhaseDivisions}) {
    *count = std::max<int32_t>(1, *count);
  }
  AutoScaleX(int16_t(across), xWindow);
  AutoScaleY1(int16_t(down));

  // Whole divisions: each side becomes pitch x minors x majors.
  MagnitudeReserved = MinorPitch(down, MagnitudeMinorDivisions, MagnitudeDivisions);
  MagnitudePixelsPerDivision = MagnitudeReserved * MagnitudeMinorDivisions;
  XReserved = MinorPitch(across, XMinorDivisions, XDivisions);
  XPixelsPerDivision = XReserved * XMinorDivisions;
  across = WholeDivisionsSide(XReserved, XMinorDivisions, XDivisions);
  down = WholeDivisionsSide(MagnitudeReserved, MagnitudeMinorDivisions, MagnitudeDivisions);

  // The phase axis shares the magnitude grid's height, even when that grid
  // is smaller than the smallest graph side.
  AutoScaleY2(int16_t(down));
  PhaseReserved = MinorPitch(down, PhaseMinorDivisions, PhaseDivisions);
  PhasePixelsPerDivision = PhaseReserved * PhaseMinorDivisions;
  width = int16_t(ToSide(across));
  height = int16_t(ToSide(down));
}
