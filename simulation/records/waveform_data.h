#pragma once
// The waveform-window settings of the program settings: a 44-byte block
// kept as one unit and seven ints. The waveform windows read IntC (the
// significant digits) and IntE (the snap distance); IntF is the automatic
// selection that lets axis labels follow the cursor, IntG the switch that
// rounds fixed axis ranges to whole divisions.

#include <array>
#include <cstdint>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

class TCWaveformData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCWaveformData)
 public:
  static constexpr size_t kBlockSize = 44;

  // Reserved, IntD, IntA, IntC, IntE, IntF, IntG, then the block's bytes as
  // they are. IntB is not stored.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCWaveformData& other) { *this = other; }
  friend bool operator==(const TCWaveformData&, const TCWaveformData&) = default;

  std::array<uint8_t, kBlockSize> Block{};
  int32_t IntA = 0;
  int32_t IntB = 0;
  int32_t IntC = 6;
  int32_t IntD = 0;
  int32_t IntE = 4;
  int32_t IntF = 1;
  int32_t IntG = 1;
  TCReserved Reserved;
};
