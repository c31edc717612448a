/*
 * Writes the single .MODEL line that gives a resistor, capacitor or inductor its value for the
 * current run. PassiveModelLines first decides where the value comes from: the corner calculation,
 * the sweep's current value or the part's own label. CornerValue handles the first case from the
 * re-run's codes and tolerances, and the result is then wrapped in the syntax of the part's kind.
 */
#include "netlist/passive_models.h"

#include <algorithm>
#include <cctype>

#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/component_spice_text.h"
#include "netlist/corner_names.h"
#include "netlist/netlist_words.h"
#include "netlist/swept_names.h"
#include "schematic/records/schematic_object_data.h"
#include "simulation/records/analysis_setup.h"

namespace {

namespace kind = vel::part_kind;
using vel::netlist_words::Upper;
using vel::corner_names::Corner;

std::string Number(double value) { return FormatSpiceTextValue(value); }

// Re-run text slots of the corner codes.
constexpr size_t kPassiveCornerText = 1;
constexpr size_t kNamedPassiveCornerText = 8;

// Reads labels 2 and 3 unchecked; PassiveModelLines makes sure that there are at least four.
double CornerValue(const TCSchematicObjectData& record, const TCReRun& reRun) {
  const double base = record.GetLabelValue(2);
  const std::string designator = Upper(record.LabelAt(3).text);
  const int k = record.componentKind;
  // A part named by the re-run prefix takes the three fixed values.
  const bool named = (k == kind::kResistor && designator == reRun.ResistorQwcPrefix) ||
                     (k == kind::kCapacitor && designator == reRun.CapacitorQwcPrefix);
  const size_t slot = named ? kNamedPassiveCornerText : kPassiveCornerText;
  const std::string code = slot < reRun.Texts.size() ? reRun.Texts[slot] : std::string();
  const double tolerance = k == kind::kResistor    ? reRun.ResistorTolerance
                           : k == kind::kCapacitor ? reRun.CapacitorTolerance
                                                   : reRun.InductorTolerance;
  // Tested before the named case, so with a zero tolerance even a named part keeps its own value.
  if (tolerance == 0.0) return base;
  const Corner corner = vel::corner_names::CornerOfCode(code);
  if (named) {
    return corner == Corner::kStrong ? reRun.QwcValue1
           : corner == Corner::kWeak ? reRun.QwcValue3
                                     : reRun.QwcValue2;
  }
  // A base of 1000 with a tolerance of 5 gives 950 at the strong corner and 1050 at the weak one.
  if (corner == Corner::kStrong) return base * (1.0 - tolerance / 100.0);
  if (corner == Corner::kWeak) return base * (1.0 + tolerance / 100.0);
  return base;
}

}  // namespace

std::vector<std::string> PassiveModelLines(const TCSchematicObjectData& record,
                                           const TCAnalysisSetup& setup,
                                           const SweptNames* swept) {
  const int k = record.componentKind;
  if (k != kind::kResistor && k != kind::kCapacitor && k != kind::kInductor) return {};
  if (record.LabelCount() < 4) return {};
  const TCParametricSetupData& parametric = setup.Parametric;
  const bool sweep = parametric.Sweep.Enabled != 0;
  const std::string& designator = record.LabelAt(3).text;
  // Worst case goes before the sweep. In a sweep the parts that are not swept come here too, and
  // only the swept ones take the sweep value.
  const bool tolerancePath =
      setup.ReRun.Mode == TCReRun::kModeWorstCase ||
      (sweep && !(swept != nullptr ? swept->Contains(designator)
                                   : parametric.IsSweptParameter(designator)));
  double value = 0.0;
  if (tolerancePath) {
    value = CornerValue(record, setup.ReRun);
  } else if (sweep) {
    value = ParseSpiceTextValue(parametric.CurrentSweepValueText);
  } else {
    value = record.GetLabelValue(2);
  }
  std::string line = ".MODEL " + PassiveInstanceModelName(record);
  if (k == kind::kResistor) {
    line += " R(RSH=" + Number(value);
    // A coefficient that is missing or zero is left out, so TC2 can appear without TC1.
    for (const auto& [label, name] : {std::pair{size_t(7), " TC1="}, std::pair{size_t(8), " TC2="}}) {
      const double coefficient = record.LabelCount() > label ? record.GetLabelValueText(label) : 0.0;
      if (coefficient != 0.0) line += name + Number(coefficient);
    }
    line += ")";
  } else if (k == kind::kCapacitor) {
    line += " C(CJ=" + Number(value) + ")";
  } else {
    line += " L(ind=" + Number(value) + ")";
  }
  // The caller gets exactly one line here; the early returns give an empty list.
  return {line};
}
