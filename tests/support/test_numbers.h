#pragma once
// Values that are not numbers, for the cases that must refuse or pass them.

#include <limits>

namespace vel::testing {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace vel::testing
