#pragma once
// A probed node or a test marker, as it travels from pages to graphs and
// into the settings: two names and seven ints whose meaning the probing and
// test-marker code gives. The seventh int asks the receiving graphs to drop
// their signals first; it only lives in memory.

#include <cstdint>
#include <string>

#include "platform/archive.h"

class TCTestPointData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCTestPointData)
 public:
  // Both names, then value1 .. value6; value7 is left as it is on load.
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCTestPointData&, const TCTestPointData&) = default;

  std::string firstName;   // node of a probe or test marker, lower case
  std::string secondName;  // node a Shift click probes, lower case
  int32_t value1 = 0;      // display kind, or run index for the signal colour
  int32_t value2 = 0;      // signal colour, else -1 or a display kind
  int32_t value3 = -1;
  int32_t value4 = -1;
  int32_t value5 = 0;  // 1 once a signal name was stored
  int32_t value6 = 0;  // a second display kind
  int32_t value7 = 0;  // replace the graphs' signals; never stored
};
