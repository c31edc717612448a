#pragma once
// The version texts at the head of settings, schematic, waveform and
// symbol data. A writer stores its own program version; a reader keeps the
// version found in the file in a field of its own, so loading never
// changes what this program will write.

#include <string>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

class TCVersionInfo : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVersionInfo)
 public:
  // Stored: Reserved, then ProgramVersion, Text2, Text3, Text4.
  // Loaded: Reserved, then FileVersion, Text2, Text3, Text4.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCVersionInfo& other);
  friend bool operator==(const TCVersionInfo&, const TCVersionInfo&) = default;

  std::string FileVersion = "1";
  std::string Text2 = "0";
  std::string Text3 = "0";
  std::string Text4;
  // Owners set their own after construction (the component record "2").
  std::string ProgramVersion = "1";
  TCReserved Reserved;
};
