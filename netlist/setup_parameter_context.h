#pragma once
// Parameter expressions of a netlist, read over the schematic parameters of
// an analysis setup: the values of "{Rtop}" and its kin in part labels.

#include <string>
#include <string_view>

#include "schematic/records/component_label_services.h"

class TCAnalysisSetup;

class TCSetupParameterContext final : public ParameterExpressionContext {
 public:
  // Null reads every text as a plain engineering value.
  void SetSetup(const TCAnalysisSetup* setup) { setup_ = setup; }
  double EvaluateParameterExpression(std::string_view text) override;
  // The run list while a run drives the parameters, else the main one.
  std::string FormatParameterList() override;

 private:
  const TCAnalysisSetup* setup_ = nullptr;
};
