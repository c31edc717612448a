/*
 * Builds the engine's rate commands, limiting each setting before its cast to uint32_t:
 * uncorrected, a wait of -1 would go out as 4294967295.
 */
#include "simulation/run/xspice_progress_data.h"

namespace vel {
namespace {

uint32_t Rate(int32_t rate) { return uint32_t(rate < 1 ? TCXSpiceProgressData::kDefaultRate : rate); }

}  // namespace

std::vector<engine::Frame> ProgressRateFrames(const TCXSpiceProgressData& data) {
  return {{engine::kCommandDCRate, Rate(data.DCRate)},
          {engine::kCommandACRate, Rate(data.ACRate)},
          {engine::kCommandTranRate, Rate(data.TranRate)},
          {engine::kCommandWaitTime, uint32_t(data.WaitTimeMs < 1 ? 0 : data.WaitTimeMs)}};
}

}  // namespace vel
