#pragma once
// The quick analysis switches of the schematic window, as a table: each
// turns one flag of the root schematic's analysis setup on or off, and
// when it turns it on, turns off what cannot run with it.

#include <cstdint>
#include <span>

class TCAnalysisSetup;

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

}  // namespace vel
