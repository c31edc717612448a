#pragma once
// The calculator page's two lists: the operators that combine a row's two
// signals and the functions applied to the result. A row stores the list
// index as its code.

#include <string>
#include <vector>

// "N/A", "+", "-", "*", "/", "^": operator codes 0 to 5.
std::vector<std::string> MakeMathOperatorNames();
// "None", "20Log10/Phase", "10Log10/Phase", "1/2 *", "GrpDel, d/dt":
// function codes 0 to 4.
std::vector<std::string> MakeMathFunctionNames();
