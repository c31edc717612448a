/*
 * Turns the labels of a part into numbers and assignment text. ParameterListText picks the labels
 * by component kind, works out width, length and multiplier, and appends the area to the part's
 * own list. For kinds that keep their size inside that list, it evaluates the list through the
 * shared expression evaluator and reads the two names back. ResolvedAssignmentText works on a bare
 * list instead and collects the values it has found in a table of its own.
 */
#include "netlist/parameter_list_text.h"

#include <cmath>
#include <cstdio>

#include "foundation/expression_evaluator.h"
#include "foundation/spice_text_value.h"
#include "foundation/subckt_expressions.h"
#include "netlist/component_spice_text.h"
#include "schematic/records/schematic_object_data.h"

namespace {

namespace kind = vel::part_kind;

std::string Scientific(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%e", value);
  return buffer;
}

// An unset name counts as 1, so a missing width or length leaves the area product unchanged.
double Variable(const char* name) {
  double value = 1.0;
  return TheExpressionEvaluator().Variables().Lookup(name, value) ? value : 1.0;
}

}  // namespace

bool GetWidthAndLength(const TCSchematicObjectData& record, double& width, double& length) {
  width = length = 1.0;
  const int k = record.componentKind;
  const size_t labels = record.LabelCount();
  size_t widthLabel = 0;
  if (k == kind::kMosfet && labels >= 10) {
    widthLabel = 4;
  } else if ((k == kind::kResistor && labels >= 10) || (k == kind::kCapacitor && labels >= 11)) {
    widthLabel = 5;
  } else {
    return false;
  }
  width = record.GetLabelValueText(widthLabel);
  length = record.GetLabelValueText(widthLabel + 1);
  // An empty or zero size would make the area zero, so 1 stands in for it.
  if (width == 0.0) width = 1.0;
  if (length == 0.0) length = 1.0;
  return true;
}

std::string ParameterListText(const TCSchematicObjectData& record) {
  const int k = record.componentKind;
  const size_t labels = record.LabelCount();
  auto v = [&record](size_t label) { return record.GetLabelValueText(label); };
  auto text = [&record, labels](size_t label) {
    return label < labels ? record.LabelAt(label).text : std::string();
  };
  double w = 1.0, l = 1.0, m = 1.0;
  std::string out;
  if (k == kind::kIcResistor || k == kind::kIcCapacitor) {
    m = v(k == kind::kIcResistor ? 9 : 10);
    w = v(5);
    l = v(6);
    out = "width=" + Scientific(w) + " length=" + Scientific(l) + " ";
  } else if (k == kind::kBipolar || k == kind::kParameterSubcircuit || kind::IsJfet(k)) {
    // The list sits in label 8, 4 or 10 depending on the kind; a part with fewer labels gives an
    // empty list.
    out = text(k == kind::kBipolar ? 8 : k == kind::kParameterSubcircuit ? 4 : 10);
    m = k == kind::kBipolar ? v(4) : k == kind::kParameterSubcircuit ? 1.0 : v(6);
    // The part's own width and length, when its list names them; another
    // part's, or a schematic parameter of that name, stay out.
    const ExpressionVariablesScope scope;
    ExpressionVariableTable& variables = TheExpressionEvaluator().Variables();
    variables.Delete("width");
    variables.Delete("length");
    TheExpressionEvaluator().EvaluateAssignmentList(out);
    w = Variable("width");
    l = Variable("length");
  } else if (k == kind::kMosfet) {
    GetWidthAndLength(record, w, l);
    out = text(10);
    m = v(6);
  } else {
    return {};
  }
  // With w=2, l=3 and m=4 the tail is "area=2.400000e+01  m=4.000000e+00".
  return out + " area=" + Scientific(w * l * m) + "  m=" + Scientific(m);
}

std::string ResolvedAssignmentText(std::string_view list) {
  const SpiceTextNumbersScope spiceText;
  SubcktParameterValues values;
  std::string resolved;
  for (const ParameterAssignment& assignment : SplitParameterAssignments(list)) {
    double value = 0;
    const char first = assignment.value.empty() ? '\0' : assignment.value.front();
    if (first == '{' || first == '\'' || first == '"') {
      std::string expression;
      for (const char c : assignment.value) {
        if (c != '{' && c != '}' && c != '\'' && c != '"') expression += c;
      }
      const SubstitutedExpression substituted = SubstituteParameters(expression, values);
      if (!substituted.foldable || !EvaluateExpression(substituted.text, value) ||
          !std::isfinite(value)) {
        // Skipped before Set, so the name keeps what an earlier assignment gave it, or stays
        // undefined for later expressions.
        continue;
      }
    } else {
      // A plain value reads as the engine reads a parameter's text.
      value = ParseSpiceTextValue(assignment.value);
    }
    // Stored at once so that the next values can use it: "a=2 b={a*3}" resolves to "a=2 b=6 ".
    values.Set(assignment.name, value);
    resolved += assignment.name + "=" + FormatShortestNumber(value) + " ";
  }
  return resolved;
}
