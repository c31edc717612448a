// The signal's value-to-pixel mappings, their inverses and the autoscaling
// that sets them up.

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/axis_steps.h"
#include "results/model/signal.h"
#include "results/model/value_pixels.h"

namespace {

int ToPixel(double value) { return vel::PixelOfMappedValue(value); }


// The series' extremes, NaN skipped. A series without a number keeps the
// limits the caller passed in rather than pinning the axis to 0.
void Extremes(const TCXArray& series, double& max, double& min) {
  // Range yields the minimum first, while these helpers take max before min.
  if (const auto range = series.Range()) {
    min = range->first;
    max = range->second;
  }
}

// Whole decades, then their logarithms when both limits are positive.
void ToDecades(double& max, double& min) {
  DecadesBetween(max, min);
  // With a zero or negative limit both stay as they are, since a logarithm needs positive input.
  // Limits of 10 and 1000 become 1 and 3.
  if (max > 0.0 && min > 0.0) {
    max = Log10Abs(max);
    min = Log10Abs(min);
  }
}

}  // namespace

// A null gain or offset means 1 or 0. The scale is looked up from the kind on every call; a caller
// that already holds a PixelScale can use the overload below directly.
int TCSignal::ToPixelLinear(int i, int kind, const double* gain, const double* offset) const {
  return ToPixelLinear(ScaleOfKind(kind), i, kind, gain ? *gain : 1.0, offset ? *offset : 0.0);
}

int TCSignal::ToPixelLinearOwnScale(int i, int kind) const {
  return ToPixelLinearOwnScale(ScaleOfKind(kind), i, kind);
}

int TCSignal::ToPixelLog(int i, int kind, const double* gain, const double* offset) const {
  return ToPixelLog(ScaleOfKind(kind), i, kind, gain ? *gain : 1.0, offset ? *offset : 0.0);
}

int TCSignal::ToPixelLogOwnScale(int i, int kind) const { return ToPixelLogOwnScale(ScaleOfKind(kind), i, kind); }

int TCSignal::ToPixelLinear(const PixelScale& s, int i, int kind, double g, double o) const {
  // A negative index gives pixel 0, as does an unknown kind, so a result of 0 does not prove that
  // a point was mapped.
  if (i < 0) return 0;
  // As an x axis the signal maps with the gain and offset given, on the
  // scale's pixels.
  switch (kind) {
    case kValue: return vel::XPixelOfValue(s, Values.At(i), g, o);
    // With 3 dB, gain 2, offset 1, 10 pixels per unit and origin 50, ToPixel receives (3 * 2 + 1)
    // * 10 + 50 + 0.5 = 120.5.
    case kDB: return ToPixel((DB(i) * g + o) * s.pixelsPerUnit + s.origin + 0.5);
    case kPhaseDegrees:
    case kPhaseStored:
      // The caller puts the degree factor into the gain when it wants degrees.
      return ToPixel((Values2.At(i) * g + o) * s.pixelsPerUnit + s.origin + 0.5);
    default: return 0;
  }
}

int TCSignal::ToPixelLinearOwnScale(const PixelScale& s, int i, int kind) const {
  if (i < 0) return 0;
  switch (kind) {
    case kValue: return vel::MagnitudePixelOfValue(s, Values.At(i));
    case kDB: return ToPixel((DB(i) + s.offset) * s.gain * s.pixelsPerUnit + s.origin + 0.5);
    case kPhaseDegrees:
      // The degree factor multiplies after the offset is added, so the phase offset counts in the
      // stored unit and not in degrees.
      return ToPixel((Values2.At(i) * s.gain + s.offset) * kDegreesPerRadian * s.pixelsPerUnit + s.origin + 0.5);
    case kPhaseStored: return ToPixel((Values2.At(i) * s.gain + s.offset) * s.pixelsPerUnit + s.origin + 0.5);
    default: return 0;
  }
}

int TCSignal::ToPixelLog(const PixelScale& s, int i, int kind, double g, double o) const {
  if (i < 0) return 0;
  switch (kind) {
    case kValue: {
      const double v = Values.At(i) * g + o;
      // The sign is tested after gain and offset, so a negative gain can bring a negative sample
      // onto the axis. Zero passes this test and goes on to Log10Abs.
      if (v < 0.0) return 0;
      // A scaled value of 1000 at 50 pixels per decade and origin 10 lands on 3 * 50 + 10 = 160.
      return ToPixel(Log10Abs(v) * s.pixelsPerUnit + s.origin);
    }
    case kDB: {
      const double v = DB(i);
      // The decibel reading itself is what gets the logarithm here, so readings below 0 dB go to
      // pixel 0.
      if (v < 0.0) return 0;
      return ToPixel((Log10Abs(v) + o) * g * s.pixelsPerUnit + s.origin);
    }
    case kPhaseDegrees: {
      const double v = Values2.At(i) * g + o;
      if (v < 0.0) return 0;
      return ToPixel((Log10Abs(v * kDegreesPerRadian) * g + o) * s.pixelsPerUnit + s.origin);
    }
    case kPhaseStored: {
      const double v = Values2.At(i) * g + o;
      if (v < 0.0) return 0;
      return ToPixel((Log10Abs(v) * g + o) * s.pixelsPerUnit + s.origin);
    }
    default: return 0;
  }
}

// Unlike ToPixelLog, no case here returns early on a negative value; the phase cases take the
// absolute value first, so both signs share a pixel.
int TCSignal::ToPixelLogOwnScale(const PixelScale& s, int i, int kind) const {
  if (i < 0) return 0;
  switch (kind) {
    case kValue: return ToPixel(Log10Abs(Values.At(i) * s.gain + s.offset) * s.pixelsPerUnit + s.origin);
    case kDB: return ToPixel((Log10Abs(DB(i)) + s.offset) * s.gain * s.pixelsPerUnit + s.origin);
    case kPhaseDegrees: {
      const double v = std::fabs(Values2.At(i) * s.gain + s.offset) * kDegreesPerRadian;
      return ToPixel((Log10Abs(v) * s.gain + s.offset) * s.pixelsPerUnit + s.origin);
    }
    case kPhaseStored: {
      const double v = std::fabs(Values2.At(i) * s.gain + s.offset);
      return ToPixel((Log10Abs(v) * s.gain + s.offset) * s.pixelsPerUnit + s.origin);
    }
    default: return 0;
  }
}

// Kinds other than kValue and kDB are read with the phase settings, whereas the forward mappings
// return 0 for a kind they do not know.
double TCSignal::FromPixelLinear(int pixel, int kind) const {
  const bool magnitude = kind == kValue || kind == kDB;
  return FromPixelLinearScaled(pixel, kind, magnitude ? MagnitudeGain : PhaseGain,
                               magnitude ? MagnitudeOffset : PhaseOffset);
}

double TCSignal::FromPixelLinearScaled(int pixel, int kind, double gain, double offset) const {
  const bool magnitude = kind == kValue || kind == kDB;
  const double scale = magnitude ? MagnitudePixelScale : PhasePixelScale;
  const double origin = magnitude ? MagnitudePixelOrigin : PhasePixelOrigin;
  // Undoes value * gain + offset in reverse order: pixel 120 with origin 50, scale 10, offset 1
  // and gain 2 gives (7 - 1) / 2 = 3. Scale and gain must not be zero.
  return ((pixel - origin) / scale - offset) / gain;
}

double TCSignal::FromPixelLog(int pixel, int kind) const {
  const bool magnitude = kind == kValue || kind == kDB;
  return FromPixelLogScaled(pixel, kind, magnitude ? MagnitudeGain : PhaseGain,
                            magnitude ? MagnitudeOffset : PhaseOffset);
}

double TCSignal::FromPixelLogScaled(int pixel, int kind, double gain, double offset) const {
  const bool magnitude = kind == kValue || kind == kDB;
  const double scale = magnitude ? MagnitudePixelScale : PhasePixelScale;
  const double origin = magnitude ? MagnitudePixelOrigin : PhasePixelOrigin;
  // The power of ten comes before offset and gain are removed, because ToPixelLog takes the
  // logarithm of the already scaled value: pixel 160, origin 10, scale 50, offset 0 and gain 2
  // give 1000 / 2 = 500.
  return (PowerOfTen((pixel - origin) / scale) - offset) / gain;
}

bool TCSignal::AutoScaleMagnitude(uint16_t pixelLength, uint8_t autoScale, double max, double min,
                                  int logarithmic, int divisions) {
  // Both scales are reset, even when the length is 0 and the call fails. Run AutoScalePhase after
  // this method, or the phase scale it worked out is replaced by 100.
  MagnitudePixelScale = 100.0;
  PhasePixelScale = 100.0;
  if (pixelLength == 0) return false;
  if (RectangularView) {
    if (PolarForm == 1) ToRectangularAll(); else ToPolarAll();
  }
  if (autoScale) {
    if (MagnitudeDisplay == 1) {
      if (const auto range = Values.RangeDB()) {
        min = range->first;
        max = range->second;
      }
      // A flat trace would have no span to divide by, so it gets 20 dB of room, or one unit in the
      // linear branch below.
      if (max == min) max = min + 20.0;
    } else {
      Extremes(Values, max, min);
      if (max == min) max = min + 1.0;
    }
    if (logarithmic) {
      ToDecades(max, min);
    } else {
      FitAxisRangeRetry(max, min, divisions, true);
    }
  } else if (logarithmic) {
    ToDecades(max, min);
  }
  const double span = max - min;
  // Limits of -2 and 8 on 400 pixels give 40 pixels per unit and an origin of 80, so -2 maps to 0
  // and 8 to 400. With no span the scale stays at 100.
  if (span != 0.0) MagnitudePixelScale = pixelLength / span;
  MagnitudePixelOrigin = ToPixel(-std::round(min * MagnitudePixelScale));
  MagnitudePixelEnd = ToPixel(double(pixelLength) + MagnitudePixelOrigin);
  return true;
}

bool TCSignal::AutoScalePhase(uint16_t pixelLength, uint8_t autoScale, double max, double min,
                              int logarithmic) {
  // A zero length returns before any phase scale, origin or end is touched, so the earlier ones
  // stay in force.
  if (pixelLength == 0) return false;
  if (RectangularView) {
    if (PolarForm == 1) ToRectangularAll(); else ToPolarAll();
  }
  if (autoScale) {
    Extremes(Values2, max, min);
    // The scale must be in the unit displayed, so the radian limits become degrees before any
    // decades are taken.
    if (PhaseDisplay == 0) {
      max *= kDegreesPerRadian;
      min *= kDegreesPerRadian;
    }
    if (logarithmic) ToDecades(max, min);
  }
  PhasePixelScale = 1.0;
  // Only limits given by the caller are converted here; the autoscaled ones already are, and a
  // second pass would take logarithms of logarithms.
  if (logarithmic && !autoScale) ToDecades(max, min);
  const double span = max - min;
  // A flat phase is not widened as a flat magnitude is: the scale stays at 1, and a constant 45
  // gives an origin of -45.
  if (span != 0.0) PhasePixelScale = pixelLength / span;
  PhasePixelOrigin = ToPixel(-std::round(min * PhasePixelScale));
  PhasePixelEnd = ToPixel(double(pixelLength) + PhasePixelOrigin);
  return true;
}
