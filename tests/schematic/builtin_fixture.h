#pragma once
// The built-in entries a small page needs (pin stubs, wire, ground, a
// resistor, a capacitor, a voltage source and a title block) filled into the library's
// built-in table with simple line drawings and pins, for as long as the
// fixture lives; the entries it replaced come back afterwards.

#include <utility>
#include <vector>

#include "schematic/records/schematic_object_data.h"

namespace vel::testing {

inline constexpr int kGroundEntry = 22;
inline constexpr int kSourceEntry = 23;
inline constexpr int kResistorEntry = 47;
inline constexpr int kCapacitorEntry = 48;
inline constexpr int kTitleBlockEntry = 168;
inline constexpr int kStubLength = 8;

class ScopedBuiltinFixture {
 public:
  ScopedBuiltinFixture();
  ~ScopedBuiltinFixture();
  ScopedBuiltinFixture(const ScopedBuiltinFixture&) = delete;
  ScopedBuiltinFixture& operator=(const ScopedBuiltinFixture&) = delete;

 private:
  std::vector<std::pair<int, TCSchematicObjectData>> saved_;
};

// A component record as placing the entry makes it: a copy of the entry at
// page position (0, 0) with its reference designator shown.
TCSchematicObjectData PlacedRecord(int entry, const char* designator);

}  // namespace vel::testing
