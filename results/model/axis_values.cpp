// The values under a pixel of a graph's axes, read through the pixel
// mapping of run 0's signals (every run shares it), and the point of the
// x-axis signal that an x value falls on.

#include <vector>

#include "foundation/axis_steps.h"
#include "results/model/output_waveform_data.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/run_zero_signal.h"
#include "results/model/signal.h"
#include "results/model/waveform_data_runs.h"

// Follows the header's runs link to run 0, then finds the record by plot type, since the slot can
// differ from the plot type. Any missing link, run, record or signal gives null, so callers need
// only one check. The pointer points into the run's own signal vector and must not outlive a
// resize of it.
const TCSignal* RunZeroSignal(const TCOutputWaveformDataHeader& header, int index) {
  const TCWaveformDataRuns* runs = header.RunsLink.Get();
  if (runs == nullptr || index < 0) return nullptr;
  const TCOutputWaveformData* run = runs->GetRun(0);
  if (run == nullptr) return nullptr;
  const int slot = run->FindRecord(header.PlotType);
  if (slot < 0 || size_t(slot) >= run->Records.size()) return nullptr;
  const std::vector<TCSignal>& signals = run->Records[size_t(slot)].Signals;
  return size_t(index) < signals.size() ? &signals[size_t(index)] : nullptr;
}

// Returns 0.0 when there is no signal or the pixel is negative, which a caller cannot tell from a
// true reading of zero.
double TCOutputWaveformDataHeader::XValueAtPixel(int pixel) const {
  const TCSignal* x = RunZeroSignal(*this, XAxisSignal);
  if (x == nullptr || pixel < 0) return 0.0;
  return XLogarithmic ? x->FromPixelLog(pixel, TCSignal::kValue)
                      : x->FromPixelLinear(pixel, TCSignal::kValue);
}

// Axis 0 reads the magnitude axis and any other number the phase axis.
double TCOutputWaveformDataHeader::YValueAtPixel(int pixel, int axis) const {
  const bool magnitude = axis == 0;
  const TCSignal* y = RunZeroSignal(*this, magnitude ? MagnitudeAxisSignal : PhaseAxisSignal);
  if (y == nullptr || pixel < 0) return 0.0;
  int kind = 0;
  bool log = false;
  if (magnitude) {
    // The test is against zero, so a display mode of -1 also selects dB.
    kind = y->MagnitudeDisplay != 0 ? TCSignal::kDB : TCSignal::kValue;
    log = MagnitudeLogarithmic != 0;
  } else {
    kind = y->PhaseDisplay != 0 ? TCSignal::kPhaseStored : TCSignal::kPhaseDegrees;
    log = PhaseLogarithmic != 0;
  }
  return log ? y->FromPixelLog(pixel, kind) : y->FromPixelLinear(pixel, kind);
}

// Searches this header's own signals, not run 0's, and returns -1 when the axis signal or a pixel
// scale is missing.
int TCOutputWaveformDataHeader::PointIndexOfX(double x) const {
  std::vector<TCSignal>* signals = Signals.Get();
  if (signals == nullptr || XAxisSignal < 0 || size_t(XAxisSignal) >= signals->size()) return -1;
  TCSignal& axis = (*signals)[size_t(XAxisSignal)];
  if (axis.MagnitudePixelScale == 0.0) return -1;
  const bool imaginary = axis.XFromImaginary != 0;
  // A phase x divides by the phase scale: that one must not be 0 either.
  const double scale = imaginary ? axis.PhasePixelScale : axis.MagnitudePixelScale;
  if (scale == 0.0) return -1;
  // The axis's pixel span converted to x units: 500 pixels at a scale of 100 give 5.0.
  const double tolerance = (axis.MagnitudePixelEnd - axis.MagnitudePixelOrigin) / scale;
  TCXArray& values = imaginary ? axis.Values2 : axis.Values;
  if (XLogarithmic == 0) return values.FindNear(x, tolerance);
  return values.FindNearDB(20.0 * Log10Abs(x), 20.0 * Log10Abs(tolerance));
}
