#pragma once
// The "Output Select" page's choices (which node voltages and currents the
// engine writes, and in which form) and the statistics record, one int and
// its spare slots.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

class TCOutputSelectData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCOutputSelectData)
 public:
  enum : int32_t { kBinaryOutput = 0, kTextOutput = 1 };

  // OutputAllCurrents, a flags word (bit 0 OutputAllVoltages, bit 1
  // AutoConverters), TextOutput, NodeListIndex, SelectedListIndex,
  // DeviceListIndex, Text, then the counted Selected names.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCOutputSelectData& source) { *this = source; }
  // OutputAllCurrents, OutputAllVoltages and TextOutput.
  void CopySettings(const TCOutputSelectData& source);
  // Removes the first selected name equal to `name` ignoring case.
  bool RemoveSelected(std::string_view name);
  friend bool operator==(const TCOutputSelectData&, const TCOutputSelectData&) = default;

  int32_t OutputAllCurrents = 1;
  int32_t OutputAllVoltages = 1;
  int32_t TextOutput = kBinaryOutput;
  int32_t SelectedListIndex = 0;
  int32_t DeviceListIndex = 0;
  int32_t NodeListIndex = 0;
  // "Auto insert ADC converters".
  int32_t AutoConverters = 0;
  std::string Text;
  std::vector<std::string> Selected;
};

class TCStatisticsSetupData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCStatisticsSetupData)
 public:
  // Reserved, then Value.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCStatisticsSetupData& source) { *this = source; }
  void CopySettings(const TCStatisticsSetupData& source) { Value = source.Value; }
  friend bool operator==(const TCStatisticsSetupData&, const TCStatisticsSetupData&) = default;

  int32_t Value = 0;
  TCReserved Reserved;
};
