/*
 * Decides which independent sources a run varies and writes each as a three-line subcircuit
 * holding the varied value. IsSwept makes the choice; SourceWrapperLines then copies the part's
 * generator record, works out the corner value or the sweep value, puts it into the copy through
 * ValueNamed and has SourceDeviceText build the inner source line. The source's shape drives the
 * table look-ups, so the helpers expect a source's component kind. Name prefixes come from the
 * program-wide re-run record, while mode, tolerance and sweep come from the setup passed in.
 */
#include "netlist/source_wrappers.h"

#include <stdexcept>
#include <utility>

#include "dialogs/records/generator_data.h"
#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/component_spice_text.h"
#include "netlist/corner_names.h"
#include "netlist/label_text.h"
#include "netlist/netlist_words.h"
#include "netlist/passive_models.h"
#include "netlist/source_spice_text.h"
#include "netlist/swept_names.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

namespace kind = vel::part_kind;
using vel::corner_names::Corner;
using vel::netlist_words::Upper;

constexpr size_t kValueLabel = 2;
constexpr size_t kDesignatorLabel = 3;
// Re-run text slot of the sources' corner code.
constexpr size_t kSourceCornerText = 2;

// The order is that of the part kinds within a block of six, and FirstDistortionLabel's table is
// indexed by it, so both must change together.
enum Shape { kDc, kSine, kPulse, kExp, kPwl, kSffm };

Shape ShapeOf(const TCSchematicObjectData& record) {
  // Kinds six apart share a shape: offsets 1 and 7 from kFirstSource both give kSine. The caller
  // must pass a source's kind.
  return Shape((record.componentKind - kind::kFirstSource) % 6);
}


const TCReRun& ProgramReRun() { return GetVelmoranthGlobalData().AnalysisSetup.ReRun; }


void NeedLabels(const TCSchematicObjectData& record, size_t count) {
  if (record.LabelCount() < count) {
    throw std::invalid_argument("the part has " + std::to_string(record.LabelCount()) +
                                " labels, its SPICE text needs " + std::to_string(count));
  }
}

// The loop-gain plot silences every AC excitation but the one its AC
// analysis source names.
int AcOff(const TCSchematicObjectData& record, const TCAnalysisSetup* setup) {
  if (setup == nullptr) return 0;
  const TCReserved& spare = setup->ReRun.Reserved;
  if (spare.Texts.empty() || spare.Values.empty()) {
    throw std::invalid_argument("the re-run record has no spare slots");
  }
  // The named source keeps its excitation whatever the flag says; for the others a flag of exactly
  // 1 silences it. Letter case counts in the comparison.
  if (spare.Texts[0] == LabelTextOf(record, kDesignatorLabel)) return 0;
  return spare.Values[0] == 1.0f ? 1 : 0;
}

// A value a wrapper can vary: the number and the text the user typed.
struct Varied {
  // Both pointers lead into the generator record that was searched, so they are usable only while
  // it lives; null means the shape has no such value.
  double* number = nullptr;
  std::string* text = nullptr;
};

// The value `parameter` names in `source` for a source of `shape`; none
// when the shape has no such value. The distortion values live on labels
// and are handled by the caller.
Varied ValueNamed(TCGeneratorData& source, Shape shape, const std::string& parameter) {
  TCDCGeneratorData& dc = source.dc;
  // These three belong to the DC part, so they are matched before the shape is looked at.
  if (parameter == "DCVALUE") return {&dc.dcValue, &dc.dcText};
  if (parameter == "ACVALUE") return {&dc.acMagnitude, &dc.acText};
  if (parameter == "PHASE") return {&dc.acPhase, &dc.phaseText};
  struct Row {
    Shape shape;
    const char* name;
    Varied value;
  };
  TCSineGeneratorData& sin = source.sine;
  TCPulseGeneratorData& pulse = source.pulse;
  TCExponentialGeneratorData& exp = source.exponential;
  TCSFFMGeneratorData& sffm = source.sffm;
  // Shape and name must both match, since OFFSET stands for one field in a sine source and another
  // in an SFFM source. DC and PWL have no rows, so beyond the three names above they get an empty
  // result.
  const Row rows[] = {
      {kSine, "AMPLITUDE", {&sin.amplitude, &sin.amplitudeText}},
      {kSine, "FREQUENCY", {&sin.frequency, &sin.frequencyText}},
      {kSine, "OFFSET", {&sin.offset, &sin.offsetText}},
      {kSine, "DELAY", {&sin.delay, &sin.delayText}},
      {kSine, "DAMPING", {&sin.damping, &sin.dampingText}},
      {kSffm, "OFFSET", {&sffm.offset, &sffm.offsetText}},
      {kPulse, "DELAY", {&pulse.delay, &pulse.delayText}},
      {kPulse, "START_AMPLITUDE", {&pulse.initialValue, &pulse.initialValueText}},
      {kPulse, "STOP_AMPLITUDE", {&pulse.pulsedValue, &pulse.pulsedValueText}},
      {kPulse, "TR", {&pulse.riseTime, &pulse.riseTimeText}},
      {kPulse, "TF", {&pulse.fallTime, &pulse.fallTimeText}},
      {kPulse, "WIDTH", {&pulse.pulseWidth, &pulse.pulseWidthText}},
      {kPulse, "PERIOD", {&pulse.period, &pulse.periodText}},
      {kExp, "START_AMPLITUDE", {&exp.initialValue, &exp.initialValueText}},
      {kExp, "STOP_AMPLITUDE", {&exp.pulsedValue, &exp.pulsedValueText}},
      {kExp, "TAU1_DELAY", {&exp.riseDelay, &exp.riseDelayText}},
      {kExp, "TAU1", {&exp.riseTimeConstant, &exp.riseTimeConstantText}},
      {kExp, "TAU2_DELAY", {&exp.fallDelay, &exp.fallDelayText}},
      {kExp, "TAU2", {&exp.fallTimeConstant, &exp.fallTimeConstantText}},
      {kSffm, "CARRIER_AMPLITUDE", {&sffm.amplitude, &sffm.amplitudeText}},
      {kSffm, "MODULATION_INDEX", {&sffm.modulationIndex, &sffm.modulationIndexText}},
      {kSffm, "CARRIER_FREQUENCY", {&sffm.carrierFrequency, &sffm.carrierFrequencyText}},
      {kSffm, "MODULATION_FREQUENCY", {&sffm.signalFrequency, &sffm.signalFrequencyText}},
  };
  for (const Row& row : rows) {
    if (row.shape == shape && parameter == row.name) return row.value;
  }
  return {};
}

// A worst-case run varies one value per kind by the source tolerance.
const char* CornerParameter(Shape shape) {
  // ValueNamed finds each of these names for its shape, which CornerValue relies on when it
  // dereferences the number. Exponential, PWL and SFFM sources vary their DC value.
  return shape == kSine ? "AMPLITUDE" : shape == kPulse ? "STOP_AMPLITUDE" : "DCVALUE";
}

double CornerValue(const TCSchematicObjectData& record, const Varied& base,
                   const TCReRun& reRun) {
  double value = *base.number;
  // The typed text through the schematic's parameters, as the line would
  // read it; the stored number when the part is not being netlisted.
  if (record.netlister != nullptr && !vel::netlist_words::Trimmed(*base.text).empty()) {
    value = record.EvaluateExpression(*base.text);
  }
  // The tolerance is a percentage: a value of 10 with a tolerance of 5 gives 10.5 at the strong
  // corner and 9.5 at the weak one. Zero returns the value before the corner code is read.
  const double tolerance = reRun.SourceTolerance;
  if (tolerance == 0.0) return value;
  const std::string code =
      kSourceCornerText < reRun.Texts.size() ? reRun.Texts[kSourceCornerText] : std::string();
  // A source's strong corner drives harder: the reverse of a resistor's.
  switch (vel::corner_names::CornerOfCode(code)) {
    case Corner::kStrong: return value * (1.0 + tolerance / 100.0);
    case Corner::kWeak: return value * (1.0 - tolerance / 100.0);
    default: return value;
  }
}

}  // namespace

size_t FirstDistortionLabel(const TCSchematicObjectData& record) {
  // Indexed by Shape: a sine's pair sits on labels 13 and 14, a pulse's on 15 and 16.
  static constexpr size_t kLabels[6] = {6, 13, 15, 14, 9, 13};
  return kLabels[ShapeOf(record)];
}

bool IsSwept(const TCSchematicObjectData& record, const TCAnalysisSetup& setup,
             const SweptNames* swept) {
  NeedLabels(record, 4);
  const std::string designator = Upper(LabelTextOf(record, kDesignatorLabel));
  const TCReRun& program = ProgramReRun();
  // Tested before the generator record and the sweep switch, so the answer can be true for a part
  // without generator data; IsWrapped rules that part out.
  if (designator == program.VoltageSourcePrefix || designator == program.CurrentSourcePrefix) {
    return true;
  }
  if (!record.sourceData) return false;
  const TCParametricSetupData& parametric = setup.Parametric;
  if (parametric.Sweep.Enabled == 0) return false;
  if (swept != nullptr ? swept->Contains(designator) : parametric.IsSweptParameter(designator)) {
    return true;
  }
  const std::string parameter = parametric.GetSweepParameterName();
  // The match is a plain substring search in which letter case counts. An empty name is excluded
  // first because find would report it in any text.
  return !parameter.empty() &&
         record.sourceData->GetValuesText().find(parameter) != std::string::npos;
}

bool IsWrapped(const TCSchematicObjectData& record, const TCAnalysisSetup& setup,
               const SweptNames* swept) {
  return record.sourceData != nullptr && IsSwept(record, setup, swept);
}

std::string SourceWrapperName(const TCSchematicObjectData& record) {
  return ProgramReRun().ResistorPrefix + LabelTextOf(record, kDesignatorLabel) + "_XN";
}

std::string SourceDeviceText(const TCSchematicObjectData& record, const TCGeneratorData* source,
                             const TCAnalysisSetup* setup, bool regenerate, double distortion1,
                             double distortion2) {
  NeedLabels(record, 4);
  const Shape shape = ShapeOf(record);
  std::string out = record.LabelAt(kValueLabel).text;
  ParameterExpressionContext* document =
      setup != nullptr && setup->Document != nullptr && record.netlister != nullptr
          ? record.netlister->RootDocument()
          : nullptr;
  // A generator record never placed (kind 0) holds no values of its own:
  // its label is all the part has to say.
  const bool placed = source != nullptr && source->sourceKind != 0;
  // A PWL source keeps its label text unless regeneration is asked for, even with a document. SFFM
  // passes 0 without calling AcOff, so its AC part is not silenced here.
  if (placed && (regenerate || (document != nullptr && shape != kPwl))) {
    out = GeneratorSpiceText(*source, document, shape == kSffm ? 0 : AcOff(record, setup));
  }
  return out + " DISTOF1 " + FormatSpiceTextValue(distortion1) + " DISTOF2 " +
         FormatSpiceTextValue(distortion2);
}

std::vector<std::string> SourceWrapperLines(const TCSchematicObjectData& record,
                                            const TCAnalysisSetup& setup,
                                            const SweptNames* sweptNames) {
  if (!kind::IsSource(record.componentKind) || !record.sourceData) return {};
  // While the sweep is on every source has its wrapper text; only a swept
  // one's line names it, so only its wrapper reaches the control file.
  const bool swept = ToleranceModeOf(setup) == 1 && IsSwept(record, setup, sweptNames);
  if (!swept && setup.Parametric.Sweep.Enabled == 0) return {};
  const Shape shape = ShapeOf(record);
  // The varied value is put into a copy; the part keeps its own settings.
  TCGeneratorData copy = *record.sourceData;
  const size_t imdLabel = FirstDistortionLabel(record);
  double distortion[2] = {record.GetLabelValueText(imdLabel),
                          record.GetLabelValueText(imdLabel + 1)};
  std::string parameter;
  double value = 0.0;
  // Only a swept source in a worst-case run takes the corner value; the other cases that get here,
  // such as an unswept source during a sweep, take the sweep's value.
  if (setup.ReRun.Mode == TCReRun::kModeWorstCase && swept) {
    parameter = CornerParameter(shape);
    const Varied base = ValueNamed(copy, shape, parameter);
    value = CornerValue(record, base, setup.ReRun);
  } else {
    // ValueNamed and the IMD test compare upper-case names, so the name is raised first. The value
    // itself arrives as text in ReRunFileName.
    parameter = Upper(setup.Parametric.GetSweepParameterName());
    std::string current = setup.Parametric.ReRunFileName;
    value = ParseSpiceValue(current);
  }
  // The text has to change along with the number, because GeneratorSpiceText works from the typed
  // texts and would otherwise write the old value.
  const std::string valueText = FormatSpiceTextValue(value);
  // Distortion values live on labels, not in the copy, so they reach SourceDeviceText as
  // arguments. A parameter this shape lacks changes nothing, and the wrapper carries the part's
  // own values.
  if (parameter == "IMD1" || parameter == "IMD2") {
    distortion[parameter == "IMD1" ? 0 : 1] = value;
  } else if (const Varied varied = ValueNamed(copy, shape, parameter); varied.number != nullptr) {
    *varied.number = value;
    *varied.text = valueText;
  }
  // The first letter of an element line tells the engine its type, V or I. Regeneration is forced
  // below so that the line comes from the changed copy, not from the part's label.
  const bool current = record.componentKind >= kind::kFirstCurrentSource;
  return {".SUBCKT " + SourceWrapperName(record) + " 1 2 ",
          std::string(current ? "I1" : "V1") + " 1 2 " +
              SourceDeviceText(record, &copy, &setup, true, distortion[0], distortion[1]),
          ".ENDS"};
}

bool PassiveOrSourceModelText(const TCSchematicObjectData& record, const TCAnalysisSetup& setup,
                              std::vector<std::string>& lines) {
  const int k = record.componentKind;
  if (k == kind::kResistor || k == kind::kCapacitor || k == kind::kInductor) {
    lines = PassiveModelLines(record, setup);
    return true;
  }
  if (!kind::IsSource(record.componentKind)) return false;
  lines = SourceWrapperLines(record, setup);
  return true;
}
