// The floating cursor's read-out: the run, signal and x, y values of the
// trace point the cursor snapped to, with the caption that says what the
// y value is.

#include <vector>

#include "foundation/program_options_view.h"
#include "results/model/floating_cursor_data.h"
#include "results/model/output_waveform_data.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kSensitivityPlot = 8;
constexpr const char* kNothingSelected = "None selected";

const char* ReadoutCaption(int kind, int plotType) {
  if (plotType == kSensitivityPlot) return kind <= 1 ? "Sensitivity1: " : "Sensitivity2: ";
  switch (kind) {
    case 0: return "Mag. of ";
    case 1: return "Magnitude (DB) of ";
    case 2: return "Phase (Degs.) of ";
    case 3: return "Phase (Rad.) of ";
    default: return "Signal: ";
  }
}

bool IsMagnitudeKind(int kind) { return kind == TCSignal::kValue || kind == TCSignal::kDB; }

// What the record's indices name in one run; empty where the run's record
// is shorter than the one the indices were resolved on.
struct CursorPoint {
  const TCOutputWaveformData* run = nullptr;
  const TCOutputWaveformDataHeader* header = nullptr;
  const TCSignal* x = nullptr;
  const TCSignal* y = nullptr;
  int point = -1;
};

bool FindCursorPoint(const TCWaveformDataRuns& runs, const TCFloatingCursorData& cursor, CursorPoint& out) {
  const TCOutputWaveformData* run = runs.GetRun(cursor.runIndex);
  if (run == nullptr) return false;
  const int slot = run->FindRecord(cursor.plotType);
  if (slot < 0 || size_t(slot) >= run->Records.size()) return false;
  const TCOutputWaveformDataRecord& record = run->Records[size_t(slot)];
  const std::vector<TCSignal>& signals = record.Signals;
  const auto inside = [&](int32_t i) { return i >= 0 && size_t(i) < signals.size(); };
  if (!inside(cursor.signalIndex) || !inside(cursor.xAxisSignalIndex)) return false;
  out.run = run;
  out.header = &record.Header;
  out.x = &signals[size_t(cursor.xAxisSignalIndex)];
  out.y = &signals[size_t(cursor.signalIndex)];
  // The drawing fills the table per pixel column of the x-axis signal. A
  // column off the table reads nothing: the first column's point would
  // show a value the cursor is not at.
  const std::vector<int32_t>& table = out.x->PointIndex;
  const int32_t column = cursor.cursorColumn;
  if (column < 0 || size_t(column) >= table.size()) return false;
  out.point = table[size_t(column)];
  // -1: no trace point was drawn in that column.
  const size_t xCount = out.x->XFromImaginary ? out.x->Values2.Size() : out.x->Values.Size();
  return out.point >= 0 && size_t(out.point) < xCount && size_t(out.point) < out.y->Values.Size();
}

double XAt(const CursorPoint& at, const TCFloatingCursorData& cursor, bool interpolated) {
  const TCSignal& x = *at.x;
  const int kind = x.GetScaleKind();
  if (interpolated) {
    return at.header->XLogarithmic ? x.FromPixelLog(cursor.cursorColumn, kind)
                                   : x.FromPixelLinear(cursor.cursorColumn, kind);
  }
  const bool phase = x.XFromImaginary != 0;
  const double value = phase ? x.Values2.At(size_t(at.point)) : x.Values.At(size_t(at.point));
  return phase ? (value - x.PhaseOffset) / x.PhaseGain : (value - x.MagnitudeOffset) / x.MagnitudeGain;
}

double YAt(const CursorPoint& at, const TCFloatingCursorData& cursor, int kind, bool interpolated) {
  const TCSignal& y = *at.y;
  const bool magnitude = IsMagnitudeKind(kind);
  if (interpolated) {
    const bool log = magnitude ? at.header->MagnitudeLogarithmic != 0 : at.header->PhaseLogarithmic != 0;
    return log ? y.FromPixelLog(cursor.cursorRow, kind) : y.FromPixelLinear(cursor.cursorRow, kind);
  }
  const double value = y.GetDisplayValue(at.point, kind);
  return magnitude ? (value - y.MagnitudeOffset) / y.MagnitudeGain : (value - y.PhaseOffset) / y.PhaseGain;
}

}  // namespace

bool TCWaveformDataRuns::GetFloatingCursorReadout(TCFloatingCursorData& cursor) const {
  cursor.signalText = kNothingSelected;
  CursorPoint at;
  if (!FindCursorPoint(*this, cursor, at)) return false;
  const bool interpolated = GetProgramOptionsView().interpolatedPoints;
  cursor.runName = at.run->RunName;
  const double x = XAt(at, cursor, interpolated);
  const double y = YAt(at, cursor, cursor.displayKind, interpolated);
  cursor.signalText = at.y->Name;
  cursor.readoutLabel = ReadoutCaption(cursor.displayKind, cursor.plotType);
  if (cursor.selectedCursor == 0) {
    cursor.x1 = x;
    cursor.y1 = y;
  } else {
    cursor.x2 = x;
    cursor.y2 = y;
  }
  cursor.dx = cursor.x1 - cursor.x2;
  cursor.dy = cursor.y1 - cursor.y2;
  if (GetProgramOptionsView().x2CursorMode) {
    TCFloatingCursorData phase = cursor;
    GetCursorPhase(phase);
    cursor.x2 = x;
    cursor.y2 = phase.y2;
    cursor.dx = 0.0;
    cursor.dy = 0.0;
  }
  return true;
}

bool TCWaveformDataRuns::GetCursorPhase(TCFloatingCursorData& cursor) const {
  CursorPoint at;
  if (!FindCursorPoint(*this, cursor, at)) return false;
  // The stored point's phase: the interpolated row is the magnitude's.
  cursor.y2 = YAt(at, cursor, TCSignal::kPhaseDegrees, false);
  return true;
}
