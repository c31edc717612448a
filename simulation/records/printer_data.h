#pragma once
// The printer page settings of the program settings: the printable page
// area in screen pixels (worked out from the screen, inset by a border)
// and two spare floats carried through copies and files.

#include <cstdint>

#include "platform/archive.h"
#include "platform/geometry.h"
#include "simulation/records/reserved.h"

class TCPrinterData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCPrinterData)
 public:
  // Reserved, SpareFloat1, Border, SpareFloat2, PageRect (16 bytes).
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCPrinterData& other) { *this = other; }
  friend bool operator==(const TCPrinterData&, const TCPrinterData&) = default;

  // PageRect becomes the screen's clip box shrunk by Border on every side.
  // Border is used clamped (UsableBorder); the record keeps what it holds.
  void SetMarginsFromScreen();
  // Border limited to 0 .. (shorter side of `box` - 1) / 2, so the page
  // keeps at least one pixel and never leaves the box.
  int32_t UsableBorder(const vel::Rect& box) const;

  float SpareFloat1 = 360.0f;
  float SpareFloat2 = 1.0f;
  int32_t Border = 16;  // inset of the page rectangle, pixels
  vel::Rect PageRect;   // printable page area, screen pixels
  TCReserved Reserved;
};
