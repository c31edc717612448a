#pragma once
// The schematic colours of the program settings: 21 colour words in the
// 0x00BBGGRR form. By the defaults and the order the options list them:
// 0 page background, 1 grid dots, then triples (normal, selected,
// highlight) for component symbols (2-4), pins (5-7), component labels
// (8-10), pin labels (11-13), free text (14-16) and wires (17-19), and 20
// the "Black/White" printing flag.

#include <array>
#include <cstdint>

#include "platform/archive.h"
#include "platform/color.h"
#include "simulation/records/reserved.h"

class TCVelmoranthColorData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthColorData)
 public:
  static constexpr size_t kColorCount = 21;

  // The Reserved block, then the 21 words in the files' order: 1, 0, 2 to
  // 10, 14 to 16, 11 to 13, 17 to 20.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCVelmoranthColorData& other) { *this = other; }
  // True when one of words 5 to 7 differs from the other record's.
  bool Differs(const TCVelmoranthColorData& other) const;
  vel::Color ColorAt(size_t index) const { return vel::Color(Colors.at(index)); }
  friend bool operator==(const TCVelmoranthColorData&, const TCVelmoranthColorData&) = default;

  std::array<uint32_t, kColorCount> Colors = {
      0xFFFFFF, 0x000000,            // page background, grid dots
      0xFF0000, 0x0000FF, 0xFF64FF,  // component symbols
      0x007FFF, 0x0000FF, 0xFF64FF,  // pins
      0x008000, 0x0000FF, 0xFF64FF,  // component labels
      0xFF0000, 0x0000FF, 0xFF64FF,  // pin labels
      0x7F0000, 0x0000FF, 0xFF64FF,  // free text
      0x7F007F, 0x0000FF, 0xFF64FF,  // wires
      0,                             // black-and-white printing
  };
  TCReserved Reserved;
};
