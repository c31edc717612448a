#pragma once
// The timer record the program's files may name: three stored ints (a
// period of 100 last) and three working ints that never reach a file.
// Nothing in the program makes or stores one; it is registered so that a
// file naming it reads.

#include <cstdint>

#include "platform/archive.h"

class TCTimer : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCTimer)
 public:
  static constexpr int32_t kSchema = 1;

  // The three stored ints in order.
  void Serialize(vel::Archive& ar) override;
  friend bool operator==(const TCTimer&, const TCTimer&) = default;

  int32_t Id = 0;
  int32_t Flags = 0;
  int32_t Period = 100;
  // Working values, never stored.
  int32_t Elapsed = 0;
  int32_t Ticks = 0;
  int32_t Running = 0;
};

// Registers the application shell's own records (idempotent).
void RegisterShellClasses();
