#include "schematic/records/tracked_rect.h"

#include <atomic>

namespace vel {

namespace {

std::atomic<uint64_t>& Epoch() {
  static std::atomic<uint64_t> epoch{1};
  return epoch;
}

std::atomic<uint64_t>& Accounted() {
  static std::atomic<uint64_t> accounted{0};
  return accounted;
}

// Only the outermost accounting counts: an inner one's changes are the
// outer one's too.
thread_local int accountingDepth = 0;

// Where this thread counts its changes while a batch lives, else null.
thread_local uint64_t* batchedNotes = nullptr;

}  // namespace

uint64_t DrawnGeometryEpoch() noexcept { return Epoch().load(std::memory_order_acquire); }

void NoteDrawnGeometryChanged() noexcept {
  if (batchedNotes != nullptr) {
    ++*batchedNotes;
    return;
  }
  Epoch().fetch_add(1, std::memory_order_acq_rel);
}

BatchedGeometryNotes::BatchedGeometryNotes() noexcept : outer_(batchedNotes) {
  batchedNotes = &noted_;
}

BatchedGeometryNotes::~BatchedGeometryNotes() {
  batchedNotes = outer_;
  if (outer_ != nullptr) {
    *outer_ += noted_;
  } else if (noted_ != 0) {
    Epoch().fetch_add(noted_, std::memory_order_acq_rel);
  }
}

uint64_t UnaccountedGeometryEpoch() noexcept {
  return DrawnGeometryEpoch() - Accounted().load(std::memory_order_acquire);
}

AccountedGeometryChange::AccountedGeometryChange() noexcept : start_(DrawnGeometryEpoch()) {
  ++accountingDepth;
}

AccountedGeometryChange::~AccountedGeometryChange() {
  if (--accountingDepth == 0) {
    Accounted().fetch_add(DrawnGeometryEpoch() - start_, std::memory_order_acq_rel);
  }
}

}  // namespace vel
