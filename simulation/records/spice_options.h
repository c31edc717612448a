#pragma once
// The engine's .OPTIONS table: 14 flag and text options and 33 numeric
// options, each with its description, name, value and whether the netlist
// carries it. The table is built in code; files store the whole table,
// and loading starts from the built-in one, so options added after a file
// was written keep their defaults.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"

class TCSpiceOptionsData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSpiceOptionsData)
 public:
  // Description, ValueText, Name, Value (double), Include.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSpiceOptionsData& source) { *this = source; }
  friend bool operator==(const TCSpiceOptionsData&, const TCSpiceOptionsData&) = default;

  std::string Description = "(Null)";
  // The value of an option that takes a word or a value with units.
  std::string ValueText;
  // As written for the engine.
  std::string Name = "(Null)";
  double Value = 0.0;
  int32_t Include = 0;
};

class TCBerklySpiceOptionsSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCBerklySpiceOptionsSetupData)
 public:
  static constexpr size_t kValueOptionCount = 33;
  static constexpr size_t kFlagOptionCount = 14;

  // A 4-byte pair (SelectedValueOption as signed 16 bits,
  // NodesetFromTransient as unsigned 16 bits), SelectedFlagOption, then
  // both tables as count and entries. Loading builds the default table
  // first and reads the stored entries over it.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCBerklySpiceOptionsSetupData& source) { *this = source; }
  friend bool operator==(const TCBerklySpiceOptionsSetupData&,
                         const TCBerklySpiceOptionsSetupData&) = default;

  // Grows the tables to the built-in size (longer ones keep their further
  // entries) and sets the built-in names, descriptions and defaults; the
  // fields the table does not name keep what the entries held.
  void BuildDefaultOptions();

  // Value option 8, "TEMP": the circuit temperature. Null when the value
  // table is too short to hold it (a damaged or very old file).
  static constexpr size_t kTemperatureOption = 8;
  TCSpiceOptionsData* TemperatureOption() {
    return ValueOptions.size() > kTemperatureOption ? &ValueOptions[kTemperatureOption] : nullptr;
  }
  const TCSpiceOptionsData* TemperatureOption() const {
    return ValueOptions.size() > kTemperatureOption ? &ValueOptions[kTemperatureOption] : nullptr;
  }

  std::vector<TCSpiceOptionsData> FlagOptions;
  std::vector<TCSpiceOptionsData> ValueOptions;
  // Selected rows of the two lists of the options page.
  int32_t SelectedValueOption = 0;
  int32_t SelectedFlagOption = 0;
  // "Use transient run data to nodeset op point to obtain convergence".
  uint8_t NodesetFromTransient = 0;
};
