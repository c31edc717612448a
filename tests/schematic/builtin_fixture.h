#pragma once
// The built-in table for page tests, for as long as the fixture lives; the
// library's table comes back as it was afterwards.
//
// Started: as a start without a table file leaves it, the real drawings
// built and scaled. Page-level tests (drawing, printing, editing) use it.
//
// Overlaid: defined as at start-up, with small line drawings and pin
// positions laid over the entries a small page needs (pin stubs, wire,
// ground, the resistor, the capacitor, a voltage source and the title
// block), for unit tests whose expectations need that small geometry.
// Only drawing fields are laid over: labels, pins and models stay the
// definitions'.

#include <string>
#include <vector>

#include "libraries/component_data_base_data.h"
#include "libraries/spice_node_names.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::testing {

inline constexpr int kGroundEntry = 22;
inline constexpr int kSourceEntry = 23;
inline constexpr int kResistorEntry = 35;
inline constexpr int kCapacitorEntry = 37;
inline constexpr int kTitleBlockEntry = 168;
inline constexpr int kStubLength = 8;

enum class BuiltinDrawings { Overlaid, Started };

class ScopedBuiltinFixture {
 public:
  explicit ScopedBuiltinFixture(BuiltinDrawings drawings = BuiltinDrawings::Overlaid);
  ~ScopedBuiltinFixture();
  ScopedBuiltinFixture(const ScopedBuiltinFixture&) = delete;
  ScopedBuiltinFixture& operator=(const ScopedBuiltinFixture&) = delete;

 private:
  std::vector<TCSchematicObjectData> savedTable_;
  std::vector<std::string> savedLetters_;
  std::vector<TCSpiceNodeNames> savedQuantities_;
  std::vector<int32_t> savedCounts_;
  float savedScale_ = 0;
  TCComponentDataBaseData savedDatabaseLocations_;
  TCComponentDataBaseData savedLibraryLocations_;
};

// A component record as placing the entry makes it: a copy of the entry at
// page position (0, 0) with its reference designator shown.
TCSchematicObjectData PlacedRecord(int entry, const char* designator);

}  // namespace vel::testing
