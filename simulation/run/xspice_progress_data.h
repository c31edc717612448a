#pragma once
// How often the engine may report its progress, per kind of analysis, and
// how long it waits after each point: one schematic's settings, sent to
// its engine as codes 3, 4, 5 and 12.

#include <cstdint>
#include <vector>

#include "engine/protocol/engine_frame.h"

namespace vel {

struct TCXSpiceProgressData {
  static constexpr int32_t kDefaultRate = 100;
  int32_t DCRate = kDefaultRate;    // DC sweeps and the operating point
  int32_t ACRate = kDefaultRate;    // AC and noise
  int32_t TranRate = kDefaultRate;  // transient
  int32_t WaitTimeMs = 0;
};

// The four commands in the order the engine reads them: a rate below 1
// goes as the default, a wait below 1 as none.
std::vector<engine::Frame> ProgressRateFrames(const TCXSpiceProgressData& data);

}  // namespace vel
