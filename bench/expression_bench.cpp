// Parameter expressions are evaluated for every braced value of every
// netlist line and every point of a sweep; these measure expressions and
// assignment-list pairs per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/expression_evaluator.h"

namespace {

const std::vector<std::string>& SampleExpressions() {
  static const std::vector<std::string> texts = {
      "1+2*3",
      "4k7/2",
      "w*l*2",
      "sqrt(w*w+l*l)",
      "2*pi*freq*1n",
      "db(vout/vin)",
      "(rload+10)*(1+tc*(temp-27))",
      "exp(-vbe/(k_boltzmann*300/q_electron))",
      "r=1k*(1+0.1)",
      "-2^2+sin(rad(30))",
  };
  return texts;
}

void DefineSampleParameters() {
  ClearVariables();
  EvaluateAssignmentList("w=2u l=180n freq=1meg vout=2.5 vin=0.1 rload=50 tc=0.004 temp=85 vbe=0.65");
}

void BM_EvaluateExpression(benchmark::State& state) {
  DefineSampleParameters();
  const auto& texts = SampleExpressions();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double value = 0;
      EvaluateExpression(text, value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(texts.size()));
}
BENCHMARK(BM_EvaluateExpression);

// Lookups walk the used part of the variable table, so a subcircuit-heavy
// run with a full table is the slow case.
void BM_EvaluateExpressionFullTable(benchmark::State& state) {
  ClearVariables();
  for (int i = 0; i < kVariableSlotCount - 1; ++i) {
    std::string name = "p";
    name += std::to_string(i);
    SetVariable(name, i);
  }
  SetVariable("last", 1);
  for (auto _ : state) {
    double value = 0;
    EvaluateExpression("last*2+p0", value);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
  ClearVariables();
}
BENCHMARK(BM_EvaluateExpressionFullTable);

void BM_EvaluateAssignmentList(benchmark::State& state) {
  const std::string list = "w=2u l=180n nf=2 m=1 ad=0.5p as=0.5p pd=2u ps=2u";
  for (auto _ : state) {
    ClearVariables();
    benchmark::DoNotOptimize(EvaluateAssignmentList(list));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 8);
}
BENCHMARK(BM_EvaluateAssignmentList);

}  // namespace
