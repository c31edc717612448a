/*
 * Reads label expressions and lists parameter assignments over the setup last given to SetSetup;
 * that setup isn't owned and must outlive these calls.
 */
#include "netlist/setup_parameter_context.h"

#include "foundation/spice_value.h"
#include "simulation/records/analysis_setup.h"

double TCSetupParameterContext::EvaluateParameterExpression(std::string_view text) {
  if (setup_ != nullptr) return setup_->EvaluateValue(text);
  std::string copy(text);
  return ParseSpiceValueWithMeg(copy);
}

std::string TCSetupParameterContext::FormatParameterList() {
  if (setup_ == nullptr) return {};
  // UseRunParameters is tested at each call, so switching lists needs no new SetSetup.
  const TCSpiceParameters& list =
      setup_->UseRunParameters != 0 ? setup_->RunParameters : setup_->Parameters;
  return list.GetAssignmentText();
}
