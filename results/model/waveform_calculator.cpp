// The waveform calculator: each of the run set's rows combines signals A
// and B of one plot (or transforms A alone) and writes the result into the
// calculator record (12) of every run, where a graph shows it like any
// other plot. The plot type of the source decides how a signal's two
// arrays are read: real values, magnitude and phase, or noise densities.

#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "results/model/output_waveform_data.h"
#include "results/model/waveform_data_runs.h"

namespace {

constexpr int kCalculatorSlot = TCOutputWaveformData::kCalculatorSlot;
constexpr int kUnusedPlotType = 15;
constexpr int kACPlot = TCOutputWaveformData::kACSlot;

enum class PlotClass { kReal, kAC, kNoise, kOther };

PlotClass ClassOf(int plotType) {
  switch (plotType) {
    case 0:
    case 3:
      return PlotClass::kReal;
    case 1:
    case 4:
      return PlotClass::kAC;
    case 2:
    case 14:
      return PlotClass::kNoise;
    default:
      return PlotClass::kOther;
  }
}

enum Operator : int { kNone = 0, kAdd = 1, kSubtract = 2, kMultiply = 3, kDivide = 4, kPower = 5 };
enum Function : int { kNoFunction = 0, kDB20 = 1, kDB10 = 2, kHalf = 3, kDerivative = 4 };

const char* SignOf(int op) {
  switch (op) {
    case kAdd:
      return "+";
    case kSubtract:
      return "-";
    case kMultiply:
      return "*";
    case kDivide:
      return "/";
    case kPower:
      return "^";
    default:
      return "";
  }
}

using ArrayOp = TCXArray (TCXArray::*)(const TCXArray&) const;

TCXArray AfterFunction(const TCXArray& values, int function) {
  switch (function) {
    case kDB20:
      return values.DB20();
    case kDB10:
      return values.DB10();
    case kHalf:
      return values.Scale(0.5);
    default:
      return values;
  }
}

// The result's two texts: "A op B" on the phase axis, and on the magnitude
// axis the same inside "db(...)" or "db10(...)" when the function says so.
void Describe(const TCWaveformDataRuns::MathOperands& o, int op) {
  const std::string x = o.a->Name + SignOf(op) + o.b->Name;
  const int function = o.row->FunctionCode;
  o.result->PhaseLabel = x;
  o.result->MagnitudeLabel = function == kDB20   ? "db(" + x + ")"
                             : function == kDB10 ? "db10(" + x + ")"
                                                 : x;
}

// The two arrays of the result; `phaseToo` says whether the function acts
// on the second array as well (real and noise plots) or only on the
// magnitude (AC plots).
void Store(const TCWaveformDataRuns::MathOperands& o, TCXArray first, TCXArray second,
           bool phaseToo) {
  const int function = o.row->FunctionCode;
  o.result->Values = AfterFunction(first, function);
  o.result->Values2 = phaseToo ? AfterFunction(second, function) : std::move(second);
}

// Element by element on both arrays: A op B.
void EachArray(const TCWaveformDataRuns::MathOperands& o, ArrayOp op) {
  Store(o, (o.a->Values.*op)(o.b->Values), (o.a->Values2.*op)(o.b->Values2), true);
}

// sqrt(|A*A +- B*B|) on both arrays: noise densities add in power.
TCXArray InPower(const TCXArray& a, const TCXArray& b, ArrayOp op) {
  return (a.Multiply(a).*op)(b.Multiply(b)).SqrtAbs();
}

void SumInPower(const TCWaveformDataRuns::MathOperands& o, ArrayOp op) {
  Store(o, InPower(o.a->Values, o.b->Values, op), InPower(o.a->Values2, o.b->Values2, op), true);
}

// Real and imaginary parts of a magnitude-and-phase signal; a signal
// without phases is real as it stands.
void RectangularParts(const TCSignal& x, TCXArray& re, TCXArray& im) {
  if (x.Values2.IsEmpty()) {
    // A signal without phases is real: its imaginary part is zero, not
    // missing, so a sum with it still has one.
    re = x.Values;
    im = TCXArray();
    im.values.assign(x.Values.Size(), 0.0);
    return;
  }
  re = x.Values.Multiply(x.Values2.Cos());
  im = x.Values.Multiply(x.Values2.Sin());
}

// AC sum and difference: added in rectangular form, then back to
// magnitude and phase.
void SumInRectangularForm(const TCWaveformDataRuns::MathOperands& o, ArrayOp op) {
  TCXArray reA, imA, reB, imB;
  RectangularParts(*o.a, reA, imA);
  RectangularParts(*o.b, reB, imB);
  TCSignal& r = *o.result;
  r.Values = (reA.*op)(reB);
  r.Values2 = (imA.*op)(imB);
  r.PolarForm = 0;
  r.ToPolarAll();
  r.Values = AfterFunction(r.Values, o.row->FunctionCode);
}

// AC product and quotient: magnitudes multiplied (divided), phases added
// (subtracted); A's phase stands alone when B has none.
void ProductInPolarForm(const TCWaveformDataRuns::MathOperands& o, ArrayOp magnitudes,
                        ArrayOp phases) {
  TCXArray phase = o.b->Values2.IsEmpty() ? o.a->Values2 : (o.a->Values2.*phases)(o.b->Values2);
  Store(o, (o.a->Values.*magnitudes)(o.b->Values), std::move(phase), false);
}

TCOutputWaveformDataRecord& CalculatorRecord(TCOutputWaveformData& run) {
  if (run.Records.size() <= size_t(kCalculatorSlot)) {
    throw std::invalid_argument("a run without a calculator record");
  }
  return run.Records[size_t(kCalculatorSlot)];
}

}  // namespace

bool TCWaveformDataRuns::ApplyMathFunctions() {
  if (Runs.empty() || GetRun(0) == nullptr) return false;
  if (MathFunctions.empty()) throw std::invalid_argument("the calculator has no rows");
  const TCMathFunctionData& first = MathFunctions[0];
  if (first.CalculatorEnabled == 0) return false;
  const int source = first.SourcePlotType;
  for (int i = 0; i < GetRunCount(); ++i) {
    TCOutputWaveformData* run = GetRun(i);
    // A stored row may name any plot type; one the run cannot hold ends
    // the pass like a missing record.
    if (run == nullptr || source < 0 || size_t(source) >= run->Records.size()) return false;
    CalculatorRecord(*run).ResetAsCalculator();
    TCOutputWaveformDataHeader& header = run->Records[size_t(source)].Header;
    if (header.PlotType != kUnusedPlotType) ApplyMathFunction(header, i);
  }
  return true;
}

bool TCWaveformDataRuns::ApplyMathFunction(TCOutputWaveformDataHeader& source, int run) {
  for (size_t r = 0; r < MathFunctions.size(); ++r) {
    const TCMathFunctionData& row = MathFunctions[r];
    if (row.MagnitudeDisplay < 0 && row.PhaseDisplay < 0) continue;
    const int at = int(r);
    switch (row.OperatorCode) {
      case kNone:
        ApplyFunction(source, run, at);
        break;
      case kAdd:
        ApplyAdd(source, run, at);
        break;
      case kSubtract:
        ApplySubtract(source, run, at);
        break;
      case kMultiply:
        ApplyMultiply(source, run, at);
        break;
      case kDivide:
        ApplyDivide(source, run, at);
        break;
      case kPower:
        ApplyPower(source, run, at);
        break;
      default:
        break;
    }
  }
  return true;
}

bool TCWaveformDataRuns::ApplyAdd(TCOutputWaveformDataHeader& source, int run, int row) {
  switch (ClassOf(source.PlotType)) {
    case PlotClass::kReal:
      AddReal(source, run, row);
      return true;
    case PlotClass::kAC:
      AddAC(source, run, row);
      return true;
    case PlotClass::kNoise:
      AddNoise(source, run, row);
      return true;
    default:
      return false;
  }
}

bool TCWaveformDataRuns::ApplySubtract(TCOutputWaveformDataHeader& source, int run, int row) {
  switch (ClassOf(source.PlotType)) {
    case PlotClass::kReal:
      SubtractReal(source, run, row);
      return true;
    case PlotClass::kAC:
      SubtractAC(source, run, row);
      return true;
    case PlotClass::kNoise:
      SubtractNoise(source, run, row);
      return true;
    default:
      return false;
  }
}

bool TCWaveformDataRuns::ApplyMultiply(TCOutputWaveformDataHeader& source, int run, int row) {
  switch (ClassOf(source.PlotType)) {
    case PlotClass::kReal:
      MultiplyReal(source, run, row);
      return true;
    case PlotClass::kAC:
      MultiplyAC(source, run, row);
      return true;
    case PlotClass::kNoise:
      MultiplyNoise(source, run, row);
      return true;
    default:
      return false;
  }
}

bool TCWaveformDataRuns::ApplyDivide(TCOutputWaveformDataHeader& source, int run, int row) {
  switch (ClassOf(source.PlotType)) {
    case PlotClass::kReal:
      DivideReal(source, run, row);
      return true;
    case PlotClass::kAC:
      DivideAC(source, run, row);
      return true;
    case PlotClass::kNoise:
      DivideNoise(source, run, row);
      return true;
    default:
      return false;
  }
}

bool TCWaveformDataRuns::ApplyPower(TCOutputWaveformDataHeader& source, int run, int row) {
  switch (ClassOf(source.PlotType)) {
    case PlotClass::kReal:
      PowerReal(source, run, row);
      return true;
    case PlotClass::kAC:
    case PlotClass::kNoise:
      PowerAC(source, run, row);
      return true;
    default:
      return false;
  }
}

bool TCWaveformDataRuns::ApplyFunction(TCOutputWaveformDataHeader& source, int run, int row) {
  switch (ClassOf(source.PlotType)) {
    case PlotClass::kAC:
      // A Fourier plot has no function of its own.
      if (source.PlotType == kACPlot) FunctionAC(source, run, row);
      return true;
    case PlotClass::kReal:
    case PlotClass::kNoise:
      return true;
    default:
      return false;
  }
}

bool TCWaveformDataRuns::ResolveOperands(TCOutputWaveformDataHeader& source, int run, int row,
                                         MathOperands& out) {
  if (row < 0 || size_t(row) >= MathFunctions.size()) return false;
  const TCMathFunctionData& r = MathFunctions[size_t(row)];
  if (r.MagnitudeDisplay < 0 && r.PhaseDisplay < 0) return false;
  TCOutputWaveformData* owner = GetRun(run);
  if (owner == nullptr) return false;
  TCOutputWaveformDataRecord& calculator = CalculatorRecord(*owner);
  calculator.Header.Copy(source);
  calculator.BindHeader();

  const int a = r.SignalA < 0 ? 1 : r.SignalA;
  const int b = r.SignalB < 0 ? 1 : r.SignalB;
  if (source.Signals == nullptr) return false;
  const std::vector<TCSignal>& signals = *source.Signals;
  const int count = int(signals.size());
  if (a >= count || b >= count) return false;

  // The source may be the calculator record itself: same size, so the
  // resize moves nothing.
  calculator.Signals.resize(signals.size());
  calculator.Header.MagnitudeAxisSignal = a;
  calculator.Header.PhaseAxisSignal = a;
  calculator.Header.PlotType = kCalculatorSlot;
  source.MagnitudeAxisSignal = a;
  source.PhaseAxisSignal = a;

  TCSignal& result = calculator.Signals[size_t(a)];
  result.MagnitudeDisplay = r.MagnitudeDisplay;
  result.PhaseDisplay = r.PhaseDisplay;
  const int x = source.XAxisSignal;
  if (x >= 0 && x < count && &calculator.Signals != &signals) {
    calculator.Signals[size_t(x)].Copy(signals[size_t(x)]);
  }
  out.row = &r;
  out.a = &signals[size_t(a)];
  out.b = &signals[size_t(b)];
  out.result = &result;
  return true;
}

namespace {

// Every operation: resolve, compute, describe. The array arithmetic makes
// whole new arrays, so a result that shares its slot with an operand reads
// the operand before it is overwritten.
template <class Compute>
bool Operate(TCWaveformDataRuns& runs, TCOutputWaveformDataHeader& source, int run, int row, int op,
             Compute compute) {
  TCWaveformDataRuns::MathOperands o;
  if (!runs.ResolveOperands(source, run, row, o)) return false;
  compute(o);
  Describe(o, op);
  return true;
}

}  // namespace

bool TCWaveformDataRuns::AddReal(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kAdd,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Add); });
}

bool TCWaveformDataRuns::SubtractReal(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kSubtract,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Subtract); });
}

bool TCWaveformDataRuns::MultiplyReal(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kMultiply,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Multiply); });
}

bool TCWaveformDataRuns::DivideReal(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kDivide,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Divide); });
}

bool TCWaveformDataRuns::PowerReal(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kPower,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Power); });
}

bool TCWaveformDataRuns::AddAC(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kAdd,
                 [](const MathOperands& o) { SumInRectangularForm(o, &TCXArray::Add); });
}

bool TCWaveformDataRuns::SubtractAC(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kSubtract,
                 [](const MathOperands& o) { SumInRectangularForm(o, &TCXArray::Subtract); });
}

bool TCWaveformDataRuns::MultiplyAC(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kMultiply, [](const MathOperands& o) {
    ProductInPolarForm(o, &TCXArray::Multiply, &TCXArray::Add);
  });
}

bool TCWaveformDataRuns::DivideAC(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kDivide, [](const MathOperands& o) {
    ProductInPolarForm(o, &TCXArray::Divide, &TCXArray::Subtract);
  });
}

// An AC power raises magnitude to magnitude and phase to phase, as the
// real power does; noise densities go the same way.
bool TCWaveformDataRuns::PowerAC(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kPower,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Power); });
}

bool TCWaveformDataRuns::AddNoise(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kAdd,
                 [](const MathOperands& o) { SumInPower(o, &TCXArray::Add); });
}

bool TCWaveformDataRuns::SubtractNoise(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kSubtract,
                 [](const MathOperands& o) { SumInPower(o, &TCXArray::Subtract); });
}

bool TCWaveformDataRuns::MultiplyNoise(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kMultiply,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Multiply); });
}

bool TCWaveformDataRuns::DivideNoise(TCOutputWaveformDataHeader& source, int run, int row) {
  return Operate(*this, source, run, row, kDivide,
                 [](const MathOperands& o) { EachArray(o, &TCXArray::Divide); });
}

bool TCWaveformDataRuns::FunctionAC(TCOutputWaveformDataHeader& source, int run, int row) {
  MathOperands o;
  if (!ResolveOperands(source, run, row, o)) return false;
  const std::vector<TCSignal>& signals = *source.Signals;
  const int x = source.XAxisSignal;
  if (x < 0 || size_t(x) >= signals.size()) {
    throw std::invalid_argument("the x axis is not among the plot's signals");
  }
  const TCSignal& a = *o.a;
  TCXArray magnitude = a.Values;
  TCXArray phase = a.Values2;
  std::string magnitudeText = a.Name;
  std::string phaseText = a.Name;
  switch (o.row->FunctionCode) {
    case kDB20:
      magnitude = magnitude.DB20();
      magnitudeText = "db(" + a.Name + ")";
      break;
    case kDB10:
      magnitude = magnitude.DB10();
      magnitudeText = "db10(" + a.Name + ")";
      break;
    case kHalf:
      magnitude = magnitude.Scale(0.5);
      break;
    case kDerivative: {
      // Group delay is -dphi/domega: positive where the phase falls with
      // frequency, as it does through a low-pass. Each step's slope is
      // read at the middle of the step in log frequency, where a sweep by
      // decades puts it. Phases are kept in radians and shown in degrees,
      // so the delay is stored divided by the degree factor to read in
      // seconds on that axis.
      const TCXArray& frequencies = signals[size_t(x)].Values;
      magnitude = a.Values.Derivative(frequencies);
      phase = a.Values2.LogMidpointDerivative(frequencies)
                  .Scale(-1.0 / (2.0 * std::numbers::pi * TCSignal::kDegreesPerRadian));
      magnitudeText = "d/dt(" + a.Name + ")";
      phaseText = "Group delay(" + a.Name + ")";
      break;
    }
    default:
      break;
  }
  o.result->Values = std::move(magnitude);
  o.result->Values2 = std::move(phase);
  o.result->MagnitudeLabel = std::move(magnitudeText);
  o.result->PhaseLabel = std::move(phaseText);
  return true;
}
