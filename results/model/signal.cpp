#include "results/model/signal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/axis_steps.h"
#include "foundation/spice_value.h"
#include "foundation/words.h"
#include "platform/ui_services.h"

VEL_IMPLEMENT_SERIAL(TCSignal, 100)

namespace {

std::string_view TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.substr(start);
}

// A C decimal number at the start of the text, as atof reads it: leading
// blanks and a '+' allowed, trailing text ignored, nothing readable is 0.
// Independent of the process locale.
double ReadDecimal(std::string_view text) {
  text = TrimLeft(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond double range: the sign of the text decides, the clamp does the rest.
    return (!text.empty() && text[0] == '-') ? -HUGE_VAL : HUGE_VAL;
  }
  return result.ec == std::errc() ? value : 0.0;
}

int ReadInteger(std::string_view text) {
  text = TrimLeft(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return 1 << 30;
  return value;
}

// One number of a text value section. Exponents beyond 306 written with a
// lower-case 'e' read as 0: such values are the engine's overflow and
// underflow marks, not results.
double ReadTextValue(std::string_view text) {
  const size_t e = text.find('e');
  if (e != std::string_view::npos) {
    // Skip the 'e' and the sign after it.
    const std::string_view exponent = e + 2 <= text.size() ? text.substr(e + 2) : std::string_view();
    if (std::abs(ReadInteger(exponent)) > 306) return 0.0;
  }
  return ReadDecimal(text);
}

bool IsPolarStoredPlot(int plotType) { return plotType != 8 && plotType != 9 && plotType != -1; }

}  // namespace

void TCSignal::Serialize(vel::Archive& ar) {
  ar.Transfer(Name);
  ar.Transfer(Text2);
  ar.Transfer(Text3);
  for (double* value : {&Gain2, &MagnitudeGain, &Offset2, &MagnitudeOffset, &PhaseGain, &PhaseOffset})
    ar.Transfer(*value);
  for (vel::Color* colour : {&MagnitudeColour, &MagnitudeColour2, &MagnitudeColour3, &PhaseColour,
                             &PhaseColour2, &PhaseColour3})
    ar.Transfer(colour->ref);
  for (int32_t* value : {&LineStyle, &Marker, &MagnitudeDisplay, &PhaseDisplay}) ar.Transfer(*value);
  ar.Transfer(MagnitudePixelScale);
  ar.Transfer(MagnitudePixelOrigin);
  ar.Transfer(MagnitudePixelEnd);
  ar.Transfer(PhasePixelScale);
  ar.Transfer(PhasePixelOrigin);
  ar.Transfer(PhasePixelEnd);
  for (int32_t* value : {&XFromImaginary, &PolarForm, &RectangularView, &IsComplex, &DefaultsPending})
    ar.Transfer(*value);

  if (ar.IsStoring()) {
    ar << kEndMarker;
    return;
  }
  int32_t marker = 0;
  ar >> marker;
  if (marker != kEndMarker && !ar.NoteFault()) {
    vel::Ui().ShowMessage("Invalid waveform signal data file", vel::MessageButtons::Ok,
                          vel::MessageIcon::Warning);
  }
}

void TCSignal::CopyPixelMapping(const TCSignal& other) {
  MagnitudePixelScale = other.MagnitudePixelScale;
  MagnitudePixelOrigin = other.MagnitudePixelOrigin;
  MagnitudePixelEnd = other.MagnitudePixelEnd;
  PhasePixelScale = other.PhasePixelScale;
  PhasePixelOrigin = other.PhasePixelOrigin;
  PhasePixelEnd = other.PhasePixelEnd;
}

bool TCSignal::ParseVariableName(std::string_view text) {
  Name = GetFirstWord(text);
  if (!Name.empty() && Name[0] == '@') {
    Name.erase(0, 1);
    return true;
  }
  if (const size_t d = Name.find("#branch"); d != std::string::npos) {
    Name.erase(d);
    const size_t p = Name.find('%');
    if (p == std::string::npos) {
      Name += "[i]";
      return true;
    }
    // A branch inside a code model: the character before the '%' goes too.
    Name.erase(p == 0 ? 0 : p - 1);
    const size_t r = Name.find('r');
    if (r == std::string::npos) {
      const size_t m = Name.find('m');
      Name = (m == std::string::npos ? Name : Name.substr(m)) + "[id]";
    } else {
      Name = Name.substr(r) + "[i]";
    }
    return true;
  }
  if (const size_t e = Name.find('#'); e != std::string::npos) {
    const std::string terminal = e + 1 < Name.size() ? Name.substr(e + 1, 1) : std::string();
    Name = Name.substr(0, e) + "[v" + terminal + "]";
  }
  return true;
}

void TCSignal::SetComplexFlag(int plotType, std::string_view name) {
  if (!name.empty() && name[0] == '@') {
    IsComplex = 0;
    return;
  }
  switch (plotType) {
    case 0: case 2: case 3: case 13: case 14: IsComplex = 0; break;
    default: IsComplex = 1; break;
  }
}

void TCSignal::ToPolar(size_t i) {
  double& re = Values.At(i);
  double& im = Values2.At(i);
  const double x = re;
  const double y = im;
  if (x == 0.0 && y == 0.0) return;
  im = std::atan2(y, x);
  re = std::sqrt(x * x + y * y);
}

void TCSignal::ToRectangular(size_t i) {
  double& first = Values.At(i);
  double& second = Values2.At(i);
  const double m = first;
  const double p = second;
  first = m * std::cos(p);
  second = m * std::sin(p);
}

void TCSignal::ToPolarAll() {
  if (PolarForm == 1) return;
  PolarForm = 1;
  if (Values.IsEmpty() || Values.Size() != Values2.Size()) return;
  for (size_t i = 0; i < Values.Size(); ++i) ToPolar(i);
}

void TCSignal::ToRectangularAll() {
  if (PolarForm == 0) return;
  PolarForm = 0;
  if (Values.IsEmpty() || Values.Size() != Values2.Size()) return;
  for (size_t i = 0; i < Values.Size(); ++i) ToRectangular(i);
}

void TCSignal::UnwrapPhase() {
  std::vector<double>& phase = Values2.values;
  if (phase.empty()) return;
  int wraps = 0;
  double correction = 0.0;
  // Steps are measured between the values as read, so a wrap and its
  // return cancel out.
  double previous = phase[0];
  for (size_t i = 1; i < phase.size(); ++i) {
    const double d = phase[i];
    if (d - previous < -kUnwrapThreshold) {
      ++wraps;
      correction += 2.0;
    } else if (d - previous > kUnwrapThreshold) {
      --wraps;
      correction -= 2.0;
    }
    if (wraps != 0) phase[i] = d + correction * kPi;
    previous = d;
  }
}

double TCSignal::GetDisplayValue(int i, int kind) const {
  if (i < 0 || size_t(i) >= Values.Size()) return 0.0;
  switch (kind) {
    case kValue: return Values.values[i];
    case kDB: return 20.0 * Log10Abs(Values.values[i]);
    case kPhaseDegrees:
      return size_t(i) < Values2.Size() ? Values2.values[i] * kDegreesPerRadian : 0.0;
    case kPhaseStored: return size_t(i) < Values2.Size() ? Values2.values[i] : 0.0;
    default: return 0.0;
  }
}

void TCSignal::ResetPointIndexTable() {
  for (int32_t& entry : PointIndex) entry = -1;
}

void TCSignal::FillPointIndexTable(int from, int to) {
  const long long n = (long long)MagnitudePixelEnd + 1 - MagnitudePixelOrigin;
  if (from < 0 || from >= n) from = 0;
  if (to < 0) to = 0;
  if (to >= n) to = int(n);
  if ((long long)PointIndex.size() != n) return;
  const int end = to == 0 ? int(n) : to;
  int32_t last = 0;
  for (int k = from; k < end; ++k) {
    if (PointIndex[k] == -1) {
      PointIndex[k] = last;
    } else {
      last = PointIndex[k];
    }
  }
}

void TCSignal::StoreBinaryPointSlow(double re, double im, size_t i, int plotType) {
  // The engine writes noise power densities; the program shows their roots.
  if (plotType == 2 || plotType == 14) re = std::sqrt(std::fabs(re));
  // AC device currents and powers are kept as the engine wrote them, so a
  // binary file and a text file of the same run give the same plot.
  Values.At(i) = re;
  if (!IsComplex) return;
  Values2.At(i) = im;
  if (plotType == 8) {
    PolarForm = 1;
  } else if (IsPolarStoredPlot(plotType)) {
    ToPolar(i);
  }
}

void TCSignal::ParseAsciiValue(std::string_view text, size_t i, int plotType) {
  const size_t comma = text.find(',');
  const std::string_view realText = TrimLeft(text.substr(0, comma));
  double value = ReadTextValue(realText);
  ClampToFloatRange(value);
  if (plotType == 2 || plotType == 14) value = std::sqrt(std::fabs(value));
  Values.At(i) = value;
  if (!IsComplex) return;

  const std::string_view imaginaryText =
      comma == std::string_view::npos ? std::string_view() : TrimLeft(text.substr(comma + 1));
  double imaginary = ReadTextValue(imaginaryText);
  ClampToFloatRange(imaginary);
  Values2.At(i) = imaginary;
  if (plotType == 8) {
    PolarForm = 1;
  } else if (IsPolarStoredPlot(plotType)) {
    ToPolar(i);
  }
}

double TCSignal::InterpolateAt(int count, int& cursor, double x, const std::vector<double>& yValues,
                               const std::vector<double>& xValues) {
  // Never past either array, whatever count the caller has.
  const int n = int(std::min<size_t>({size_t(std::max(count, 0)), yValues.size(), xValues.size()}));
  if (n == 0) return 0.0;
  if (cursor < 0) cursor = 0;
  if (cursor >= n) return yValues[n - 1];
  double a = xValues[cursor];
  double b = yValues[cursor];
  while (true) {
    const double d = xValues[cursor];
    const double r = yValues[cursor];
    if (x <= d) {
      if (x - a == 0.0 || d - a == 0.0) return r;
      // Step back so that the next x, a little larger, starts in the same interval.
      if (cursor > 0) --cursor;
      return b + (x - a) * (r - b) / (d - a);
    }
    ++cursor;
    a = d;
    b = r;
    if (cursor >= n) break;
  }
  return yValues[n - 1];
}
