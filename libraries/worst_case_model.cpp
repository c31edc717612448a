// Corner (worst-case) models built on demand. A weak or strong variant that
// no library stores is made from the nominal model and a corner
// description: a library entry whose parameters say how far each nominal
// value moves. A number multiplies the nominal value (1 leaves it alone);
// 0 with a text appends that text to the nominal value as an expression,
// which is how additive shifts such as threshold voltages are written.

#include <string>
#include <string_view>

#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "foundation/entry_names.h"
#include "foundation/expression_evaluator.h"
#include "foundation/number_text.h"
#include "foundation/paths.h"
#include "foundation/spice_text_value.h"
#include "libraries/model_data_base.h"
#include "libraries/velmoranth_data_base.h"

namespace {

constexpr std::string_view kDescriptionFileParameter = "qvwc_filename";
constexpr std::string_view kDescriptionNameParameter = "qvwc_modelname";
constexpr std::string_view kVirtualDescriptionPrefix = "virtual_qvwc_";

std::string WithoutBrackets(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c != '[' && c != ']') result += c;
  }
  return result;
}

// Points `lookup` at the corner description that `nominal` names for the
// corner `suffix`: its own "qvwc_filename" and "qvwc_modelname", or the
// program's generic description of the model type in the default library.
void AimAtDescription(const TCSpiceParameters& nominal, std::string_view modelType,
                      std::string_view suffix, TCSpiceParameters& lookup) {
  lookup.identity.fileName.clear();
  lookup.identity.name.clear();
  std::string file;
  nominal.GetText(kDescriptionFileParameter, file);
  nominal.GetText(kDescriptionNameParameter, lookup.identity.name);
  file = std::string(TrimAscii(WithoutBrackets(file)));
  lookup.identity.name = WithoutBrackets(lookup.identity.name);
  lookup.identity.fileName = GetFileName(file);
  lookup.identity.folder = file.empty() ? std::string() : GetDirectory(file);
  if (!lookup.identity.name.empty()) {
    lookup.identity.name += suffix;
    return;
  }
  std::string defaultLibrary =
      GetVelmoranthDataBase().DefaultFileName(TCVelmoranthDataBase::kDefaultModelLibraryName);
  if (defaultLibrary.empty()) defaultLibrary = "Velmoranth.lib";
  lookup.identity.fileName = defaultLibrary;
  lookup.identity.folder = GetDefaultFolder();
  lookup.identity.name =
      std::string(kVirtualDescriptionPrefix) + std::string(modelType) + std::string(suffix);
}

// One parameter of the corner model from the description's term for it.
void ApplyCornerTerm(TCSpiceParameters& description, const std::string& context, TCNameValueData& item) {
  double factor = 1.0;
  if (!description.GetValue(item.name, factor) || factor == 1.0) {
    item.enabled = false;
    return;
  }
  item.enabled = true;
  if (factor != 0.0) {
    item.value *= factor;
    return;
  }
  std::string term;
  description.GetPlainText(item.name, term);
  if (term.empty()) {
    item.enabled = false;
    return;
  }
  double result = 0.0;
  if (!EvaluateAssignmentList(context)) return;
  // The term is library text: its numbers read as SPICE reads them ("M"
  // is milli, as in the models beside it), and the nominal value goes in
  // with every digit it has.
  const SpiceTextNumbersScope spiceText;
  if (EvaluateExpression(FormatShortestNumber(item.value) + " " + term, result)) item.value = result;
}

}  // namespace

TCSpiceParameters* TCModelDataBase::BuildWorstCaseModel(const TCSpiceParameters& model) {
  // The caller may hand in the working set itself.
  const TCSpiceParameters source = model;
  const std::string& name = source.identity.name;
  if (name.size() < kCornerSuffixLength) return nullptr;
  const std::string suffix = name.substr(name.size() - kCornerSuffixLength);
  const std::string base = name.substr(0, name.size() - kCornerSuffixLength);

  TCSpiceParameters lookup;
  lookup.identity = source.identity;
  lookup.assignmentContext = source.assignmentContext;
  lookup.identity.name = base + std::string(kNominalCornerSuffix);
  const TCSpiceParameters* nominal = FindModelParameters(lookup, false);
  if (nominal == nullptr || nominal->items.empty()) return nullptr;

  // The corner keeps the identity it was asked for, so that it goes into a
  // netlist under the name its parts use and its re-run lines name its own
  // nominal model rather than the description's.
  TCSpiceParameters corner = source;
  corner.items = nominal->items;

  AimAtDescription(*nominal, source.identity.modelType, suffix, lookup);
  if (lookup.identity.folder.empty()) lookup.identity.folder = source.identity.folder;
  const TCSpiceParameters* found = FindModelParameters(lookup, false);
  if (found == nullptr) return nullptr;
  // Asking for a value may settle a text item for good; the library's
  // entry stays as its file has it.
  TCSpiceParameters description = *found;

  // The model's context names live only while the corner is built.
  const ExpressionVariablesScope variables;
  for (size_t i = 0; i < corner.items.size(); ++i) {
    corner.EvaluateExpressionParameter(source.assignmentContext, static_cast<int>(i));
    ApplyCornerTerm(description, source.assignmentContext, corner.items[i]);
  }
  workingModel = std::move(corner);
  return &workingModel;
}

TCSpiceParameters* TCModelDataBase::FindWorstCaseModel(const TCSpiceParameters& model,
                                                       std::string_view suffix) {
  TCSpiceParameters lookup = model;
  AimAtDescription(model, model.identity.modelType, suffix, lookup);
  if (lookup.identity.folder.empty()) lookup.identity.folder = model.identity.folder;
  return FindModelParameters(lookup, true);
}
