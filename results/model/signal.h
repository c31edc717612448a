#pragma once
// One vector of a plot: a variable of the engine output, or a signal that
// the calculator, the FFT or post-processing derived. Values hold the real
// parts (magnitudes in polar form), Values2 the imaginary parts (phases in
// radians), empty for a real signal. The signal also carries its own pixel
// mapping for the magnitude and phase axes of a graph.
//
// Stored form: names, gains, colours, display modes and pixel mapping,
// closed by the marker 12345678; never sample values, which always come
// from the engine output again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "platform/color.h"
#include "results/model/waveform_owner.h"
#include "results/model/x_array.h"

class TCSignal : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSignal)
 public:
  static constexpr int32_t kEndMarker = 12345678;
  // Exactly these decimals: traces and readouts have always used them.
  static constexpr double kDegreesPerRadian = 57.29577951308;
  static constexpr double kPi = 3.14159265358979;
  // 1.1 pi: a step between neighbouring phases beyond this is a wrap.
  static constexpr double kUnwrapThreshold = 3.4557519189487693;
  // The fewest bytes a stored signal takes (three empty names, eight
  // doubles, twenty ints): what a count of stored signals is checked by.
  static constexpr size_t kSmallestStoredSize = 3 + 8 * 8 + 20 * 4;

  // Display kinds of the pixel mappings and readouts.
  enum Kind : int { kValue = 0, kDB = 1, kPhaseDegrees = 2, kPhaseStored = 3 };

  TCSignal() = default;
  TCSignal(const TCSignal&) = default;
  TCSignal& operator=(const TCSignal&) = default;
  TCSignal(TCSignal&&) = default;
  TCSignal& operator=(TCSignal&&) = default;

  void Serialize(vel::Archive& ar) override;
  // Every field, values, spares and point-index table included.
  void Copy(const TCSignal& other) { *this = other; }
  void CopyPixelMapping(const TCSignal& other);

  // The signal's name from a variable text of the engine output:
  // "@r1[i]" -> "r1[i]", "v1#branch" -> "v1[i]", "q1#collector" -> "q1[vc]".
  bool ParseVariableName(std::string_view text);
  // Real for the plot types 0, 2, 3, 13 and 14 and for device quantities
  // ('@' names); complex otherwise.
  void SetComplexFlag(int plotType, std::string_view name);
  // The display kind under which the signal serves as an x axis.
  int GetScaleKind() const { return XFromImaginary ? kPhaseDegrees : kValue; }

  // One point, or all of them, between real/imaginary and magnitude/phase.
  // An index outside either array raises std::invalid_argument.
  void ToPolar(size_t i);
  void ToRectangular(size_t i);
  void ToPolarAll();
  void ToRectangularAll();
  // Removes the 2 pi jumps of the phases (Values2) of a plot just read.
  void UnwrapPhase();

  // The value of point i as displayed in a kind; 0 outside the arrays.
  double GetDisplayValue(int i, int kind) const;

  // The signal's scale for a display kind: the magnitude scale for kinds
  // 0 and 1, the phase scale for 2 and 3. The value-to-pixel conversions
  // below read the scales only through this, so two conversions of a kind
  // are the same exactly when these are. Which conversion a trace takes
  // (linear or logarithmic, the x signal's scale kind) is read beside it,
  // and `end` is read by no conversion (it bounds the x signal's
  // point-index table): a drawn trace's mapping records those too.
  struct PixelScale {
    double gain = 1.0;
    double offset = 0.0;
    double pixelsPerUnit = 100.0;
    int32_t origin = 0;
    int32_t end = 1;
    bool operator==(const PixelScale&) const = default;
  };
  PixelScale ScaleOfKind(int kind) const {
    if (kind == kPhaseDegrees || kind == kPhaseStored) {
      return {PhaseGain, PhaseOffset, PhasePixelScale, PhasePixelOrigin, PhasePixelEnd};
    }
    return {MagnitudeGain, MagnitudeOffset, MagnitudePixelScale, MagnitudePixelOrigin, MagnitudePixelEnd};
  }

  // Value to pixel. Linear mappings add 0.5 before truncating, logarithmic
  // ones do not. Negative indices and unknown kinds give 0.
  int ToPixelLinear(int i, int kind, const double* gain, const double* offset) const;
  int ToPixelLinearOwnScale(int i, int kind) const;
  int ToPixelLog(int i, int kind, const double* gain, const double* offset) const;
  int ToPixelLogOwnScale(int i, int kind) const;
  // The same on a scale given (a drawn trace's, as its mapping record
  // holds it) instead of this signal's: only the values are this signal's.
  int ToPixelLinear(const PixelScale& s, int i, int kind, double gain, double offset) const;
  int ToPixelLinearOwnScale(const PixelScale& s, int i, int kind) const;
  int ToPixelLog(const PixelScale& s, int i, int kind, double gain, double offset) const;
  int ToPixelLogOwnScale(const PixelScale& s, int i, int kind) const;
  // Pixel to value, through the kind's own axis mapping.
  double FromPixelLinear(int pixel, int kind) const;
  double FromPixelLinearScaled(int pixel, int kind, double gain, double offset) const;
  double FromPixelLog(int pixel, int kind) const;
  double FromPixelLogScaled(int pixel, int kind, double gain, double offset) const;

  // The point drawn at each pixel column of a trace.
  void ResetPointIndexTable();
  void FillPointIndexTable(int from, int to);

  // The signal's own mapping onto an axis of pixelLength pixels; false
  // for a length of 0.
  bool AutoScaleMagnitude(uint16_t pixelLength, uint8_t autoScale, double max, double min,
                          int logarithmic, int divisions);
  bool AutoScalePhase(uint16_t pixelLength, uint8_t autoScale, double max, double min,
                      int logarithmic);

  // Point i of the plot being read. re and im are already in float range.
  // Noise spectra keep square roots; complex points are stored in polar
  // form except for sensitivity (8), pole-zero (9) and the x axis (-1).
  // Inline: every value of a binary file passes here.
  void StoreBinaryPoint(double re, double im, size_t i, int plotType) {
    if (IsComplex || plotType == 2 || plotType == 14 || i >= Values.values.size()) {
      StoreBinaryPointSlow(re, im, i, plotType);
      return;
    }
    Values.values[i] = re;
  }
  // The same from the value part of a text line: "re" or "re,im".
  void ParseAsciiValue(std::string_view text, size_t i, int plotType);

  // y at x by linear interpolation along xValues, for increasing x with a
  // cursor the caller keeps. A count of 0 gives 0.
  static double InterpolateAt(int count, int& cursor, double x, const std::vector<double>& yValues,
                              const std::vector<double>& xValues);

  friend bool operator==(const TCSignal&, const TCSignal&) = default;

  std::string Name;
  std::string Text2;
  std::string Text3;
  // Written by the calculator; not stored.
  std::string MagnitudeLabel;
  std::string PhaseLabel;
  // A signal appended after the engine's by the derived-signal step; not
  // stored. The next computation replaces it instead of adding another.
  int32_t Derived = 0;
  TCXArray Values;
  TCXArray Values2;
  std::vector<int32_t> PointIndex;
  int32_t IsComplex = 0;
  int32_t DefaultsPending = 1;
  double Gain2 = 1.0;
  double Offset2 = 0.0;
  double MagnitudeGain = 1.0;
  double MagnitudeOffset = 0.0;
  double PhaseGain = 1.0;
  double PhaseOffset = 0.0;
  double MagnitudePixelScale = 100.0;
  int32_t MagnitudePixelOrigin = 0;
  int32_t MagnitudePixelEnd = 1;
  double PhasePixelScale = 100.0;
  int32_t PhasePixelOrigin = 0;
  int32_t PhasePixelEnd = 1;
  vel::Color PhaseColour{0xFF0000};
  vel::Color PhaseColour2{0x0000FF};
  vel::Color PhaseColour3{0xFFFF00};
  vel::Color MagnitudeColour{0xFF0000};
  vel::Color MagnitudeColour2{0x0000FF};
  vel::Color MagnitudeColour3{0xFFFF00};
  int32_t LineStyle = 0;
  int32_t MagnitudeDisplay = -1;  // -1 hidden, 0 value, 1 dB
  int32_t PhaseDisplay = -1;      // -1 hidden, 0 degrees, 1 radians
  int32_t XFromImaginary = 0;
  int32_t Marker = 15;
  int32_t PolarForm = 1;
  int32_t RectangularView = 0;
  int32_t Spare1 = 0;
  int32_t Spare2 = 0;
  int32_t Spare3 = 0;
  TCWaveformOwnerLink Owner;

 private:
  double DB(int i) const { return Values.ValueDB(i); }
  // Noise roots, complex points and the index check of StoreBinaryPoint.
  void StoreBinaryPointSlow(double re, double im, size_t i, int plotType);
};
