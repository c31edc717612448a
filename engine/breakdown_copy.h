#pragma once
// A diode instance's breakdown voltage, which ngspice has no instance
// parameter for, is carried by a private copy of its model with that BV.
// A re-run that replaces or alters the model must reach its copies too.

#include <string>

namespace vel::engine {

struct BreakdownCopy {
  std::string copy;   // the copy's model name, lower case
  std::string model;  // the model it copies, lower case
  std::string bv;     // the breakdown voltage as written
};

}  // namespace vel::engine
