#include "app/startup_heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vel {

#if defined(__GLIBC__)
namespace {

constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
// About what a start on a full-screen window fills, with room to spare.
constexpr int kReserve = 24 << 20;
// Pictures up to a large window's backing store come from the heap (and so
// from the reserve) instead of each mapping pages of its own.
constexpr int kOwnMappingFrom = 16 << 20;

uintptr_t RoundUp(uintptr_t at) { return (at + kLargePage - 1) & ~(kLargePage - 1); }
uintptr_t RoundDown(uintptr_t at) { return at & ~(kLargePage - 1); }

}  // namespace

void PrepareStartupHeap() {
  // Each growth of the heap now takes the reserve beyond what it needs, and
  // a free does not hand the reserve back.
  if (mallopt(M_TOP_PAD, kReserve) == 0) return;
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  // Larger than what is left at the heap's top: the heap grows, by the reserve.
  void* volatile grow = std::malloc(size_t(256) << 10);
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  if (before != uintptr_t(-1) && after != uintptr_t(-1) && RoundDown(after) > RoundUp(before)) {
    // A refusal (no large pages here) leaves ordinary pages.
    madvise(reinterpret_cast<void*>(RoundUp(before)), RoundDown(after) - RoundUp(before), MADV_HUGEPAGE);
  }
  std::free(grow);
}

#else

void PrepareStartupHeap() {}

#endif

}  // namespace vel
