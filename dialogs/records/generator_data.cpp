/*
 * Stores, completes and reads out one source record that carries all six shapes at once;
 * sourceKind matters only when the values text is made.
 */
#include "dialogs/records/generator_data.h"

VEL_IMPLEMENT_SERIAL(TCGeneratorData, 100)

void TCGeneratorData::Serialize(vel::Archive& ar) {
  // The order of these calls is the file layout. The kind comes last, and every part passes
  // through whatever shape is in use.
  dc.Serialize(ar);
  sine.Serialize(ar);
  pulse.Serialize(ar);
  exponential.Serialize(ar);
  pwl.Serialize(ar);
  sffm.Serialize(ar);
  ar.Transfer(sourceKind);
}

std::string TCGeneratorData::GetValuesText() const {
  std::string shape;
  switch (sourceKind) {
    case kDCVoltage:
    case kDCCurrent:
      return dc.GetValuesText();
    case kSineVoltage:
    case kSineCurrent:
      shape = sine.GetValuesText();
      break;
    case kPulseVoltage:
    case kPulseCurrent:
      shape = pulse.GetValuesText();
      break;
    case kExponentialVoltage:
    case kExponentialCurrent:
      shape = exponential.GetValuesText();
      break;
    case kSFFMVoltage:
    case kSFFMCurrent:
      shape = sffm.GetValuesText();
      break;
    default:
      return {};
  }
  // Empty texts keep their blanks: a sine source with no text filled gives seven blanks, not an
  // empty string.
  return dc.GetValuesText() + ' ' + shape;
}

void TCGeneratorData::CompleteShapes() {
  sine.FillEmptyTexts();
  pulse.FillEmptyTexts();
  exponential.FillEmptyTexts();
  sffm.FillEmptyTexts();
  if (pwl.points.Size() == 0) pwl.SetDefaultPoints();
}
