/*
 * Supplies both lists in code order; moving an entry changes what stored codes mean.
 */
#include "results/model/math_names.h"

std::vector<std::string> MakeMathOperatorNames() { return {"N/A", "+", "-", "*", "/", "^"}; }

std::vector<std::string> MakeMathFunctionNames() {
  return {"None", "20Log10/Phase", "10Log10/Phase", "1/2 *", "GrpDel, d/dt"};
}
