#pragma once
// The quick analysis switches of the schematic window, as a table: each
// turns one flag of the root schematic's analysis setup on or off, and
// when it turns it on, turns off what cannot run with it.

#include <cstdint>
#include <span>

#include "platform/command_target.h"

class TCAnalysisSetup;
class TCVelmoranthDoc;

namespace vel {

struct AnalysisSwitch {
  int32_t id;
  const char* text;
  // Switches the flag; answers whether it is now on.
  bool (*toggle)(TCAnalysisSetup& setup);
  // What switching on turns off.
  void (*whenOn)(TCAnalysisSetup& setup);
  bool (*checked)(const TCAnalysisSetup& setup);
};

std::span<const AnalysisSwitch> AnalysisSwitches();
const AnalysisSwitch* FindAnalysisSwitch(int32_t id);
// The switch on `setup`, its side effects only when it turned the flag on.
void ApplyAnalysisSwitch(const AnalysisSwitch& entry, TCAnalysisSetup& setup);
// The switch as a window's command: on the root schematic's setup, which is
// saved with it, so the root is marked modified. Nothing without a setup.
void ApplyAnalysisSwitch(const AnalysisSwitch& entry, TCVelmoranthDoc& root);
// Its menu state on the root schematic: disabled without a setup.
void UpdateAnalysisSwitchState(const AnalysisSwitch& entry, TCVelmoranthDoc& root, CommandState& state);

}  // namespace vel
