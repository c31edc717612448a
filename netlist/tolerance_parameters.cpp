#include "netlist/tolerance_parameters.h"

#include <cstdio>

#include "foundation/ascii_text.h"
#include "foundation/expression_evaluator.h"
#include "libraries/velmoranth_data_base.h"
#include "netlist/corner_names.h"
#include "simulation/records/bill_of_materials.h"

namespace {

// The part's identity as the libraries look it up.
void SetIdentity(TCSpiceParameters& model, const TCBillOfMaterials& part) {
  model.identity.fileName = part.LibraryFile;
  model.identity.folder = part.LibraryFolder;
  model.identity.name = part.ModelName;
  model.identity.modelType = part.ModelType;
  model.identity.kind = TCDataBaseIdInfo::kModel;
  model.identity.keyword = "MODEL";
  model.assignmentContext = part.ParameterText;
}

// A parameter's number: its value, or for a value of 0 its text as an
// expression. False when it has neither.
bool ParameterNumber(TCSpiceParameters& model, const std::string& name, bool lowerText,
                     double& number) {
  if (!model.GetValue(name, number)) return false;
  if (number != 0.0) return true;
  std::string text;
  if (!model.GetPlainText(name, text) || text.empty()) return false;
  if (lowerText) text = ToLowerAscii(text);
  return TheExpressionEvaluator().EvaluateExpression(text, number);
}

}  // namespace

bool LookUpModels(TCBillOfMaterials& part) {
  part.ToleranceEntry = nullptr;
  part.PartEntry = nullptr;
  TCModelDataBase& models = GetVelmoranthDataBase().modelDataBase;
  TCSpiceParameters wanted;
  SetIdentity(wanted, part);
  const TCSpiceParameters* found = models.FindModelParameters(wanted, false);
  if (found == nullptr) return false;
  // The part's own parameters belong to its copy: the library entry is
  // shared by every part of that model.
  TCSpiceParameters model = *found;
  model.assignmentContext = part.ParameterText;
  part.ToleranceEntry = models.FindWorstCaseModel(model, "_XN");
  if (part.ToleranceEntry == nullptr) return false;
  SetIdentity(model, part);
  if (!part.CornerSuffix.empty()) {
    model.identity.name = vel::corner_names::WithCornerSuffix(part.ModelName, part.CornerSuffix);
  }
  part.PartEntry = models.FindModelParameters(model, true);
  if (part.PartEntry == nullptr) return false;
  part.ToleranceModel = *part.ToleranceEntry;
  part.PartModel = *part.PartEntry;
  part.PartModel.assignmentContext = part.ParameterText;
  return true;
}

bool FirstToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                             double& tolerance) {
  if (!LookUpModels(part)) return false;
  part.ParameterIndex = 0;
  return NextToleranceParameter(part, name, value, tolerance);
}

bool NextToleranceParameter(TCBillOfMaterials& part, std::string& name, double& value,
                            double& tolerance) {
  const size_t count = part.PartModel.items.size();
  if (part.ToleranceEntry == nullptr || part.PartEntry == nullptr || part.ParameterIndex < 0 ||
      size_t(part.ParameterIndex) >= count) {
    return false;
  }
  name.clear();
  // The part's names and its model's parameters are defined only for this
  // walk: the evaluator's variables are the schematic's.
  const ExpressionVariablesScope scope;
  ExpressionEvaluator& evaluator = TheExpressionEvaluator();
  // The part's own names may appear in the parameters' expressions.
  evaluator.EvaluateAssignmentList(part.ParameterText);
  for (size_t i = 0; i < count; ++i) {
    const std::string parameter = ToLowerAscii(part.PartModel.items[i].name);
    double number = 0.0;
    if (!ParameterNumber(part.PartModel, parameter, false, number)) continue;
    // Later expressions may use this parameter by name, so the walk
    // defines every parameter before the one it resumes at.
    char assignment[64];
    std::snprintf(assignment, sizeof assignment, "=%e ", number);
    evaluator.EvaluateAssignmentList(" " + parameter + assignment);
    if (i < size_t(part.ParameterIndex)) continue;
    double spread = 0.0;
    if (!ParameterNumber(part.ToleranceModel, parameter + "mc", true, spread)) continue;
    name = parameter;
    value = number;
    tolerance = spread;
    part.ParameterIndex = int32_t(i + 1);
    return true;
  }
  part.ParameterIndex = int32_t(count);
  return false;
}
