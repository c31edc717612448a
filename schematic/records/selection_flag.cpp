/*
 * Keeps the selection count in one atomic shared by all threads.
 */
#include "schematic/records/selection_flag.h"

#include <atomic>

namespace vel {

namespace {

std::atomic<uint64_t>& Epoch() {
  // Starts at 1, so a remembered 0 matches no early count.
  static std::atomic<uint64_t> epoch{1};
  return epoch;
}

}  // namespace

uint64_t SelectionEpoch() noexcept { return Epoch().load(std::memory_order_acquire); }

void NoteSelectionChanged() noexcept { Epoch().fetch_add(1, std::memory_order_acq_rel); }

}  // namespace vel
