#include "design_tools/records/glorvanic_filter.h"

#include <cmath>

#include "platform/ui_services.h"

TCGlorvanicFilter::TCGlorvanicFilter()
    : TypeNames{"LP", "BP", "BR", "HP", ""},
      MethodNames{"OpAmp_", "OpAmpERC_", "LCRa_", "LCRb_", "StateVariable_", "LeapFrog_", "Gyrator_", "NegResistor_"},
      ApproximationNames{"Butterworth", "Chebyshev", "Bessel", "Eliptic", "Gausian", "InverseChebyshev", "", ""},
      RippleTexts{"0.01", "0.1", "0.5", "1.0", "3.0"},
      RippleValues{0.01, 0.1, 0.5, 1.0, 3.0} {
  RippleText = RippleTexts[3];
}

void TCGlorvanicFilter::Copy(const TCGlorvanicFilter& source) {
  Type = source.Type;
  Method = source.Method;
  Approximation = source.Approximation;
  Bandwidth = source.Bandwidth;
  Frequency = source.Frequency;
  ScalingCapacitance = source.ScalingCapacitance;
  ScalingResistance = source.ScalingResistance;
  ActiveRipple = source.ActiveRipple;
  Order = source.Order;
  PassiveRippleIndex = source.PassiveRippleIndex;
  TemplateName = source.TemplateName;
  RippleText = source.RippleText;
  Parts = source.Parts;
  Poles = source.Poles;
  ElementTable = source.ElementTable;
  RippleTexts = source.RippleTexts;
}

std::string TCGlorvanicFilter::MakeTemplateFileName() {
  // Design asks only for the types and methods that have templates; a
  // code outside the tables names nothing rather than reading past them.
  const auto named = [](const auto& names, int32_t code) {
    return code >= 0 && size_t(code) < names.size() ? names[size_t(code)] : std::string();
  };
  TemplateName = named(MethodNames, Method) + named(TypeNames, Type) + std::to_string(Order) + ".jcl";
  return TemplateName;
}

namespace {

// A value the settings box or a damaged file gave that no design can use.
bool IsUsable(double value) { return value > 0 && std::isfinite(value); }

}  // namespace

bool TCGlorvanicFilter::Design() {
  if (Order < 1) Order = 1;
  for (double* value : {&Frequency, &Bandwidth, &ScalingResistance, &ScalingCapacitance}) {
    if (!IsUsable(*value)) *value = 1.0;
  }
  if (!RunPoleStep()) return false;
  // A failed design leaves the parts of the design before it, also when
  // only the last check below finds the new values unusable.
  std::vector<TCGlorvanicFilterData> earlier = Parts;
  if (!RunSynthesis()) return false;
  for (const TCGlorvanicFilterData& part : Parts) {
    if (!IsUsable(part.Value)) {
      Parts = std::move(earlier);
      return false;
    }
  }
  MakeTemplateFileName();
  return true;
}

bool TCGlorvanicFilter::RunPoleStep() {
  switch (Approximation) {
    case kButterworth: return ComputeButterworthPoles();
    case kChebyshev: return ComputeChebyshevPoles();
    case kBessel: return LoadBesselPoles();
    case kGaussian: return LoadGaussianPoles();
    // No poles are made for these; the synthesis refuses them.
    case kElliptic:
    case kInverseChebyshev: return true;
    default: return false;
  }
}

bool TCGlorvanicFilter::RunSynthesis() {
  if (Approximation == kElliptic || Approximation == kInverseChebyshev) return false;
  switch (Method) {
    case kTwoPoleOpAmp: return SynthesizeTwoPoleOpAmp();
    case kEqualRCOpAmp: return SynthesizeEqualRCOpAmp();
    case kLadderCLC:
    case kLadderLCL:
      return Approximation == kButterworth ? SynthesizeButterworthLadder() : SynthesizeTableLadder();
    default: return false;
  }
}

std::vector<std::pair<std::string, double>> TCGlorvanicFilter::PartValues() const {
  std::vector<std::pair<std::string, double>> values;
  values.reserve(Parts.size());
  for (const TCGlorvanicFilterData& part : Parts) values.emplace_back(part.Name, part.Value);
  return values;
}

TCGlorvanicFilter& GetGlorvanicFilter() {
  static TCGlorvanicFilter filter;
  return filter;
}
