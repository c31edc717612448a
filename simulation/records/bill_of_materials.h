#pragma once
// One part of a netlisted schematic as the Monte Carlo list varies it: its
// designator, value, model identity and parameter text, its component
// kind, and the two model parameter sets that give each toleranced
// parameter its value and its tolerance. The schematic document holds the
// list by value; the netlister appends one record per part it writes.
// Not written to any file.

#include <cstdint>
#include <string>

#include "foundation/spice_parameters.h"
#include "foundation/string_list.h"

class TCBillOfMaterials : public TCObject {
  VEL_DECLARE_SERIAL(TCBillOfMaterials)
 public:
  TCBillOfMaterials() = default;
  // The eight texts, the value and the two ints; not the parameter sets
  // nor the entries, which each record looks up for itself.
  void Copy(const TCBillOfMaterials& other);

  // Library entries, not owned; valid while the libraries are not
  // reloaded.
  const TCSpiceParameters* ToleranceEntry = nullptr;
  const TCSpiceParameters* PartEntry = nullptr;
  TCSpiceParameters ToleranceModel;
  TCSpiceParameters PartModel;
  std::string Designator;
  // The model name as the netlist writes it; empty for resistors,
  // capacitors and inductors.
  std::string ModelName;
  std::string LibraryFile;
  std::string LibraryFolder;
  std::string ModelType;
  std::string SpareText;
  std::string ParameterText;
  // "_XS", "_XN" or "_XW", set by the Monte Carlo list.
  std::string CornerSuffix;
  double Value = 0.0;
  int32_t ComponentKind = 0;
  int32_t ParameterIndex = 0;
};
