#pragma once
// The expressions of a subcircuit body as the engine reads them: a braced
// expression or a behavioural source's formula may use the subcircuit's
// parameters (matched without regard to case, as the engine matches them),
// node voltages, branch currents, and names and functions that only the
// engine knows. Our evaluator reads whatever it does not know as 0, so an
// expression is folded to a number only when it holds nothing but numbers,
// known parameters and the functions both read alike; otherwise it goes to
// the engine as written, with the parameters' values put in for their
// names (the netlist form drops the parameter part of the header).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SubcktParameterValues {
 public:
  void Set(std::string_view name, double value);
  bool Find(std::string_view name, double& value) const;
  bool Empty() const { return values_.empty(); }

 private:
  std::unordered_map<std::string, double> values_;  // upper-cased names
};

struct SubstitutedExpression {
  std::string text;       // the parameters' values in place of their names
  bool foldable = false;  // the evaluator gives the engine's own value for it
};

// Node and device names inside v(...) and i(...) are never taken for
// parameters.
SubstitutedExpression SubstituteParameters(std::string_view expression, const SubcktParameterValues& values);

// The assignments of a header's parameter part or of a ".param" line in
// order: name and value text (a braced or quoted value whole, with its
// delimiters).
struct ParameterAssignment {
  std::string name;
  std::string value;
};
std::vector<ParameterAssignment> SplitParameterAssignments(std::string_view text);
