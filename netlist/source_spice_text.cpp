/*
 * Composes the SPICE text of a signal source: a DC part with an optional AC part, then the time
 * shape its kind selects. Texts pass through ValueText, which lets the document evaluate them when
 * there is one. Labels reach the same composer through the function InstallSourceSpiceText
 * registers. PwlPointsFault is a separate check that the composer doesn't run, so a caller wanting
 * it must ask for it.
 */
#include "netlist/source_spice_text.h"

#include <vector>

#include "dialogs/records/generator_data.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "schematic/records/component_label_services.h"

namespace {

std::string Number(double value) { return FormatSpiceTextValue(value); }

// A value text as the engine gets it.
std::string ValueText(const std::string& typed, ParameterExpressionContext* document) {
  // With a document an empty text counts as 0 and never reaches the evaluator.
  if (document != nullptr) {
    return Number(typed.empty() ? 0.0 : document->EvaluateParameterExpression(typed));
  }
  // Nothing here can evaluate a brace expression without a document, so "{Rtop}" goes out as typed
  // instead of being parsed as a number.
  if (typed.find('{') != std::string::npos) return typed;
  std::string text = typed;
  return Number(ParseSpiceValueWithMeg(text));
}

// One shape: the keyword and its parameters, each the evaluated text with
// a document, else the stored number.
struct ShapeParameter {
  double number;
  // Not owned: points into the generator's own data, which must stay alive until Shape returns.
  const std::string* text;
};

// The keyword brings its own trailing space, so only later parameters get one in front: "SIN "
// with a and b gives "SIN a b".
std::string Shape(const char* keyword, const std::vector<ShapeParameter>& parameters,
                  ParameterExpressionContext* document) {
  std::string out = keyword;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i != 0) out += " ";
    // Without a document the stored number is written and the text ignored, so a brace expression
    // shows in the DC part but not here.
    out += document != nullptr ? ValueText(*parameters[i].text, document)
                               : Number(parameters[i].number);
  }
  return out;
}

std::string DcPart(const TCDCGeneratorData& dc, ParameterExpressionContext* document, int acOff) {
  std::string out = "DC " + ValueText(dc.dcText, document);
  // An empty AC text ends the part, so a phase without an amplitude is not written.
  if (dc.acText.empty()) return out;
  out += " AC ";
  // With a document, a nonzero acOff turns DC 5, AC 1, phase 90 into "DC 5 AC 0". Without one the
  // amplitude stays and only the phase is dropped.
  if (document != nullptr && acOff != 0) return out + "0";
  out += ValueText(dc.acText, document);
  if (!dc.phaseText.empty() && acOff == 0) out += " " + ValueText(dc.phaseText, document);
  return out;
}

// SPICE reads these parameters by position, so the order within each list is part of the format.
std::string ShapePart(const TCGeneratorData& s, ParameterExpressionContext* document) {
  using Kind = TCGeneratorData::SourceKind;
  switch (s.sourceKind) {
    case Kind::kSineVoltage:
    case Kind::kSineCurrent: {
      const TCSineGeneratorData& p = s.sine;
      return Shape("SIN ", {{p.offset, &p.offsetText}, {p.amplitude, &p.amplitudeText},
                            {p.frequency, &p.frequencyText}, {p.delay, &p.delayText},
                            {p.damping, &p.dampingText}},
                   document);
    }
    case Kind::kPulseVoltage:
    case Kind::kPulseCurrent: {
      const TCPulseGeneratorData& p = s.pulse;
      return Shape("PULSE ", {{p.initialValue, &p.initialValueText},
                              {p.pulsedValue, &p.pulsedValueText}, {p.delay, &p.delayText},
                              {p.riseTime, &p.riseTimeText}, {p.fallTime, &p.fallTimeText},
                              {p.pulseWidth, &p.pulseWidthText}, {p.period, &p.periodText}},
                   document);
    }
    case Kind::kExponentialVoltage:
    case Kind::kExponentialCurrent: {
      const TCExponentialGeneratorData& p = s.exponential;
      return Shape("EXP ", {{p.initialValue, &p.initialValueText},
                            {p.pulsedValue, &p.pulsedValueText}, {p.riseDelay, &p.riseDelayText},
                            {p.riseTimeConstant, &p.riseTimeConstantText},
                            {p.fallDelay, &p.fallDelayText},
                            {p.fallTimeConstant, &p.fallTimeConstantText}},
                   document);
    }
    case Kind::kSFFMVoltage:
    case Kind::kSFFMCurrent: {
      const TCSFFMGeneratorData& p = s.sffm;
      return Shape("SFFM ", {{p.offset, &p.offsetText}, {p.amplitude, &p.amplitudeText},
                             {p.carrierFrequency, &p.carrierFrequencyText},
                             {p.modulationIndex, &p.modulationIndexText},
                             {p.signalFrequency, &p.signalFrequencyText}},
                   document);
    }
    case Kind::kPWLVoltage:
    case Kind::kPWLCurrent: {
      // No trailing space, since each point brings its own. Points hold only numbers, so the
      // document has no say in them.
      std::string out = "PWL";
      for (const TCXYArray& point : s.pwl.points.pairs) {
        out += " " + Number(point.x) + " " + Number(point.y);
      }
      return out;
    }
    default: return {};
  }
}

std::string LabelSourceText(const TCGeneratorData& source, ParameterExpressionContext* document) {
  // An acOff of 0 keeps amplitude and phase in the label.
  return GeneratorSpiceText(source, document, 0);
}

}  // namespace

std::string GeneratorSpiceText(const TCGeneratorData& source, ParameterExpressionContext* document,
                               int acOff) {
  using Kind = TCGeneratorData::SourceKind;
  const std::string dc = DcPart(source.dc, document, acOff);
  // A DC kind has no shape but keeps its AC part.
  if (source.sourceKind == Kind::kDCVoltage || source.sourceKind == Kind::kDCCurrent) return dc;
  return dc + " " + ShapePart(source, document);
}

// Returns a phrase to follow the part's name, or the empty text when the source isn't PWL or its
// times are in order.
std::string PwlPointsFault(const TCGeneratorData& source) {
  using Kind = TCGeneratorData::SourceKind;
  if (source.sourceKind != Kind::kPWLVoltage && source.sourceKind != Kind::kPWLCurrent) return {};
  const auto& points = source.pwl.points.pairs;
  if (points.empty()) return "has no PWL points";
  for (size_t i = 1; i < points.size(); ++i) {
    // Equal times pass, which allows a vertical step: times 0, 1, 1, 2 are accepted, while 0, 2, 1
    // is reported at the third point.
    if (points[i].x < points[i - 1].x) {
      return "has a PWL time (" + Number(points[i].x) + ") before the one ahead of it (" +
             Number(points[i - 1].x) + ")";
    }
  }
  return {};
}

void InstallSourceSpiceText() { SetSourceSpiceTextFunction(&LabelSourceText); }
