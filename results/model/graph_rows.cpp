// What graphs read of the runs and their plot headers: the trace lists,
// the axis label texts, the zoom to a rectangle and the per-run records of
// a graph's plot type.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/axis_steps.h"
#include "foundation/spice_value.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/run_zero_signal.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kSensitivityPlot = 8;
constexpr const char* kNoData = "(NULL)";
// A zoom rectangle narrower or lower than this is a click.
constexpr int kSmallestZoom = 3;

}  // namespace

// Entries follow signal order, and a signal shown on both axes gives two neighbours, magnitude
// before phase. ApplyDisplayedSignals relies on that order when it matches the entries back to
// signals. With no signals the old list stays untouched.
void TCOutputWaveformDataHeader::RebuildDisplayedSignals() {
  std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr || signals->empty()) return;
  DisplayedSignals.clear();
  for (size_t i = 0; i < signals->size(); ++i) {
    TCSignal& s = (*signals)[i];
    if (s.Values.Size() == 0) continue;
    TCDisplayedSignals entry;
    entry.Signal = &s;
    entry.SignalIndex = int32_t(i);
    entry.MagnitudeDisplay = s.MagnitudeDisplay;
    entry.PhaseDisplay = s.PhaseDisplay;
    if (s.MagnitudeDisplay != -1) {
      // Kinds 0 and 1 are magnitude entries (mode 0, any other shown mode), kinds 2 and 3 the same
      // for phase. A signal with magnitude mode 1 and phase mode 0 thus gives kinds 1 and 2.
      entry.DisplayKind = s.MagnitudeDisplay == 0 ? 0 : 1;
      DisplayedSignals.push_back(entry);
    }
    if (s.PhaseDisplay != -1) {
      entry.DisplayKind = s.PhaseDisplay == 0 ? 2 : 3;
      DisplayedSignals.push_back(entry);
    }
  }
  if (DisplayedSignals.empty()) return;
  const int32_t count = int32_t(signals->size());
  const int32_t first = DisplayedSignals.front().SignalIndex;
  // An axis keeps its signal as long as the index is in range, even if that signal has no entry in
  // the list. An index of -1 counts as out of range and is replaced by the first displayed signal.
  if (MagnitudeAxisSignal < 0 || MagnitudeAxisSignal >= count) MagnitudeAxisSignal = first;
  if (PhaseAxisSignal < 0 || PhaseAxisSignal >= count) PhaseAxisSignal = first;
  // Without second values in the first displayed signal there is no phase axis. The -1 makes
  // SetGraphRect skip its phase part.
  if ((*signals)[size_t(first)].Values2.Size() == 0) PhaseAxisSignal = -1;
}

// The pixel is turned into a value, then moved to the nearest grid line, so the text names a
// division rather than the exact position.
std::string TCOutputWaveformDataHeader::FormatXAxisLabel(int pixel) const {
  const TCSignal* x = RunZeroSignal(*this, XAxisSignal);
  if (x == nullptr || pixel < 0) return kNoData;
  const int kind = x->XFromImaginary ? TCSignal::kPhaseDegrees : TCSignal::kValue;
  const double v = XLogarithmic ? x->FromPixelLogScaled(pixel, kind, 1.0, 0.0)
                                : x->FromPixelLinearScaled(pixel, kind, 1.0, 0.0);
  double value = v;
  // On a logarithmic axis the grid lines lie whole decades above XMin. With XMin 1 and v 40, log10
  // is 1.6, adding 0.5 and truncating gives 2, and the label reads 100.
  if (XLogarithmic) {
    // Decades from a start at or below zero are no grid: the value stands.
    if (XMin > 0.0) value = PowerOfTen(std::trunc(Log10Abs(v / XMin) + 0.5)) * XMin;
  } else if (XUnitsPerDivision != 0.0) {
    // With XMin 0, a step of 2 and v 5.2 the quotient is 2.6, which becomes 3 and gives 6. The
    // zero test above keeps an unset step from dividing.
    value = std::trunc((v - XMin) / XUnitsPerDivision + 0.5) * XUnitsPerDivision + XMin;
  }
  return FormatSpiceValue(value);
}

// Axis 0 is the magnitude axis and any other number the phase axis. Unlike the x label, the value
// is not moved to a grid line. A linear magnitude has no unit, so its text ends in the separating
// space.
std::string TCOutputWaveformDataHeader::FormatYAxisLabel(int pixel, int axis) const {
  const bool magnitude = axis == 0;
  const TCSignal* y = RunZeroSignal(*this, magnitude ? MagnitudeAxisSignal : PhaseAxisSignal);
  if (y == nullptr || pixel < 0) return kNoData;
  int kind = 0;
  std::string unit;
  if (magnitude) {
    kind = y->MagnitudeDisplay != 0 ? TCSignal::kDB : TCSignal::kValue;
    if (y->MagnitudeDisplay != 0) unit = "dB";
  } else {
    kind = y->PhaseDisplay == 1 ? TCSignal::kPhaseStored : TCSignal::kPhaseDegrees;
    if (PlotType != kSensitivityPlot) unit = y->PhaseDisplay == 1 ? "rad." : "deg.";
  }
  const bool log = magnitude ? MagnitudeLogarithmic != 0 : PhaseLogarithmic != 0;
  const double value = log ? y->FromPixelLog(pixel, kind) : y->FromPixelLinear(pixel, kind);
  return FormatSpiceValue(value) + " " + unit;
}

// Pixel edges become axis limits through the signal that each axis is bound to. A false return
// leaves the header unchanged. True means the rectangle was taken, even if an axis had no valid
// signal and kept its old limits.
bool TCOutputWaveformDataHeader::SetGraphRect(int left, int top, int right, int bottom) {
  // Absolute differences let the rectangle be dragged in either direction. A side of 2 pixels is
  // refused, one of 3 is accepted.
  if (std::abs(right - left) < kSmallestZoom || std::abs(top - bottom) < kSmallestZoom) return false;
  const std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr) return false;
  PlotRect = vel::Rect(left, top, right, bottom);
  // All three axes become manual before their signals are checked, so an axis that is skipped
  // below is marked manual too.
  XManualScale = 1;
  MagnitudeManualScale = 1;
  PhaseManualScale = 1;
  const bool fit = IsAxisScaleQuantisationOn();
  const int count = int(signals->size());
  if (MagnitudeAxisSignal >= 0 && MagnitudeAxisSignal < count) {
    const TCSignal& y = (*signals)[size_t(MagnitudeAxisSignal)];
    const int kind = y.MagnitudeDisplay > 0 ? TCSignal::kDB : TCSignal::kValue;
    double max = MagnitudeLogarithmic ? y.FromPixelLog(top, kind) : y.FromPixelLinear(top, kind);
    double min = MagnitudeLogarithmic ? y.FromPixelLog(bottom, kind) : y.FromPixelLinear(bottom, kind);
    // A rectangle dragged upwards has top and bottom exchanged, so the limits are put in order
    // before the range is fitted.
    if (max < min) std::swap(max, min);
    int majors = std::max(1, MagnitudeDivisionsSetting);
    if (MagnitudeLogarithmic) {
      majors = std::max(1, std::abs(DecadesBetween(max, min)));
      // A logarithmic axis takes its limits straight from the rectangle, with a factor of ten per
      // division.
      MagnitudeUnitsPerDivision = 10.0;
    } else {
      FitAxisRangeRetry(max, min, majors, fit);
      // The step is worked out after the fit, so that it agrees with the limits stored below.
      // Limits of 0 and 10 with 5 majors give 2.
      MagnitudeUnitsPerDivision = std::fabs((max - min) / majors);
    }
    MagnitudeMax = max;
    MagnitudeMin = min;
  }
  if (XAxisSignal >= 0 && XAxisSignal < count) {
    const TCSignal& x = (*signals)[size_t(XAxisSignal)];
    const int kind = x.GetScaleKind();
    double max = XLogarithmic ? x.FromPixelLogScaled(right, kind, 1.0, 0.0)
                              : x.FromPixelLinearScaled(right, kind, 1.0, 0.0);
    double min = XLogarithmic ? x.FromPixelLogScaled(left, kind, 1.0, 0.0)
                              : x.FromPixelLinearScaled(left, kind, 1.0, 0.0);
    if (max < min) std::swap(max, min);
    int majors = std::max(1, XDivisionsSetting);
    if (XLogarithmic) {
      majors = std::max(1, std::abs(DecadesBetween(max, min)));
      XUnitsPerDivision = 10.0;
    } else {
      FitAxisRangeRetry(max, min, majors, fit);
      // An empty range gets a step of 1, not 0, because FormatXAxisLabel divides by this step.
      XUnitsPerDivision = max == min ? 1.0 : std::fabs((max - min) / majors);
    }
    XMax = max;
    XMin = min;
  }
  if (PhaseAxisSignal >= 0 && PhaseAxisSignal < count) {
    const TCSignal& y = (*signals)[size_t(PhaseAxisSignal)];
    const int kind = y.PhaseDisplay == 1 ? TCSignal::kPhaseStored : TCSignal::kPhaseDegrees;
    double max = PhaseLogarithmic ? y.FromPixelLog(top, kind) : y.FromPixelLinear(top, kind);
    double min = PhaseLogarithmic ? y.FromPixelLog(bottom, kind) : y.FromPixelLinear(bottom, kind);
    if (max < min) std::swap(max, min);
    const int majors = std::max(1, PhaseDivisionsSetting);
    FitPhaseAxisRangeRetry(max, min, majors, fit);
    // The phase step is a linear difference for either scale. PhaseLogarithmic only decides how
    // the pixels are converted.
    PhaseUnitsPerDivision = std::fabs((max - min) / majors);
    PhaseMax = max;
    PhaseMin = min;
  }
  return true;
}

// Each run converts the same pixels with its own header and signals, so the resulting limits can
// differ from run to run. Runs without this plot are passed over.
void TCOutputWaveformDataHeader::SetGraphRectAllRuns(int left, int top, int right, int bottom) {
  TCWaveformDataRuns* runs = RunsLink.Get();
  if (runs == nullptr) return;
  for (int i = 0; i < runs->GetRunCount(); ++i) {
    TCOutputWaveformDataHeader* header = runs->GetRunRecordHeader(this, i);
    if (header == nullptr) continue;
    header->SetGraphRect(left, top, right, bottom);
  }
}

// The returned pointer refers into the run's Records and becomes invalid when that vector is
// resized.
TCOutputWaveformDataHeader* TCWaveformDataRuns::GetRunRecordHeader(
    const TCOutputWaveformDataHeader* header, int run) const {
  if (header == nullptr) return nullptr;
  // Each run's own record of the plot: a run that failed may hold it in
  // another slot, or not at all.
  TCOutputWaveformData* wanted = GetRun(run);
  if (wanted == nullptr) return nullptr;
  // For a header of plot type 15 FindRecord answers slot 0, so the run's first record is returned.
  const int slot = wanted->FindRecord(header->PlotType);
  if (slot < 0 || size_t(slot) >= wanted->Records.size()) return nullptr;
  return &wanted->Records[size_t(slot)].Header;
}

namespace {

// Whether the record of `plotType` of some run shows a trace, by the
// header's own test; a missing run or record ends the search.
template <class Shows>
bool AnyRunShows(const TCWaveformDataRuns& runs, int plotType, Shows shows) {
  for (int i = 0; i < runs.GetRunCount(); ++i) {
    const TCOutputWaveformData* run = runs.GetRun(i);
    if (run == nullptr) return false;
    const int slot = run->FindRecord(plotType);
    if (slot < 0 || size_t(slot) >= run->Records.size()) return false;
    if ((run->Records[size_t(slot)].Header.*shows)()) return true;
  }
  return false;
}

}  // namespace

bool TCWaveformDataRuns::AnyRunShowsMagnitude(int plotType) const {
  return AnyRunShows(*this, plotType, &TCOutputWaveformDataHeader::HasMagnitudeTrace);
}

bool TCWaveformDataRuns::AnyRunShowsPhase(int plotType) const {
  return AnyRunShows(*this, plotType, &TCOutputWaveformDataHeader::HasPhaseTrace);
}

// The given header is rebuilt first and directly, since it need not belong to one of these runs.
// The address test below keeps it from being rebuilt twice.
void TCWaveformDataRuns::RebuildDisplayedSignalsAllRuns(TCOutputWaveformDataHeader& header) {
  header.RebuildDisplayedSignals();
  for (int i = 0; i < GetRunCount(); ++i) {
    // A run without this plot (a failed one) is passed over.
    TCOutputWaveformDataHeader* run = GetRunRecordHeader(&header, i);
    if (run == nullptr) continue;
    if (run != &header) run->RebuildDisplayedSignals();
  }
}

bool TCWaveformDataRuns::ClearSignalSelectionAllRuns(TCOutputWaveformDataHeader& header) {
  if (GetRunCount() == 0 || GetRun(0) == nullptr) return false;
  // The caller's header goes first: if it has no signal array, nothing in the other runs has been
  // changed yet.
  if (!header.ClearSignalSelection()) return false;
  // Every plot of every run, not only the header's own plot type.
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    if (run == nullptr) continue;
    for (TCOutputWaveformDataRecord& record : run->Records) {
      if (&record.Header != &header) record.Header.ClearSignalSelection();
    }
  }
  // The modes must be hidden before this call, because the lists are built from them. Only lists
  // of the header's own plot type are rebuilt.
  RebuildDisplayedSignalsAllRuns(header);
  // The rebuild returns early for an empty signal array and would leave old entries in this list.
  header.DisplayedSignals.clear();
  return true;
}
