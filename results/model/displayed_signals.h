#pragma once
// Small records a waveform header carries per trace: which signal a trace
// draws and how, and a pair of enable ints. Neither is stored with the
// header; both are copied with it.

#include <cstdint>

#include "platform/archive.h"

class TCSignal;

// One trace of a graph header. A signal with both display modes set has two
// traces in a row, first on the magnitude axis, then on the phase axis.
struct TCDisplayedSignals {
  void Copy(const TCDisplayedSignals& other) { *this = other; }
  friend bool operator==(const TCDisplayedSignals&, const TCDisplayedSignals&) = default;

  TCSignal* Signal = nullptr;  // link to the traced signal; not owned
  int32_t Reserved = 0;
  int32_t SignalIndex = 0;
  int32_t DisplayKind = 0;  // 0 value, 1 dB, 2 phase in degrees, 3 phase in radians
  int32_t MagnitudeDisplay = -1;
  int32_t PhaseDisplay = -1;
};

class TCSignalEnables : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSignalEnables)
 public:
  // Never part of a file: writes and reads nothing.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSignalEnables& other) { *this = other; }
  friend bool operator==(const TCSignalEnables&, const TCSignalEnables&) = default;

  int32_t EnableA = -1;
  int32_t EnableB = -1;
};
