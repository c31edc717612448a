#pragma once
// One row of the device quantity table: a SPICE device type and the names
// of the internal quantities the engine reports for it ("R" with "i",
// "-i", "p"). Probing and the operating-point list read the rows; nothing
// stores them.

#include <cstdint>
#include <string>
#include <vector>

struct TCSpiceNodeNames {
  int32_t spareInt = 0;
  std::string typeName;  // upper case: "R", "NMOS"
  std::vector<std::string> quantityNames;

  friend bool operator==(const TCSpiceNodeNames&, const TCSpiceNodeNames&) = default;
};
