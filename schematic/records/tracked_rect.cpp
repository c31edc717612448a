#include "schematic/records/tracked_rect.h"

#include <atomic>

namespace vel {

namespace {

std::atomic<uint64_t>& Epoch() {
  static std::atomic<uint64_t> epoch{1};
  return epoch;
}

}  // namespace

uint64_t DrawnGeometryEpoch() noexcept { return Epoch().load(std::memory_order_acquire); }

void NoteDrawnGeometryChanged() noexcept { Epoch().fetch_add(1, std::memory_order_acq_rel); }

}  // namespace vel
