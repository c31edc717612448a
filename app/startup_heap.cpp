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

// The size and alignment of each heap the allocator keeps for threads
// (glibc's HEAP_MAX_SIZE on 64-bit systems).
constexpr uintptr_t kThreadHeapSize = uintptr_t(64) << 20;
// Less than this between the heap's free top and the next boundary is
// left to small pages.
constexpr uintptr_t kShortestSkipped = uintptr_t(64) << 10;
// What the allocator keeps in front of a block.
constexpr uintptr_t kChunkHeader = 64;
// Turns the small pages of a range into a large page now (Linux 6.1).
#ifdef MADV_COLLAPSE
constexpr int kCollapse = MADV_COLLAPSE;
#else
constexpr int kCollapse = 25;
#endif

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
  if (before == uintptr_t(-1)) return;
  // The heap's free top runs from what the libraries' own start left up to
  // `before`, and after it the part of a large page that `before` falls in
  // is small pages. A block that is never freed fills that stretch up to the
  // next large-page boundary (its pages are never touched), so the
  // allocations that follow start on a boundary. When the stretch is short,
  // or the heap ends on a boundary, the allocations go on from where they are.
  const size_t keep = mallinfo2().keepcost;
  const uintptr_t top = before - keep;
  const uintptr_t boundary = RoundUp(before);
  if (keep < before && boundary > before && boundary > top + kShortestSkipped) {
    void* volatile skipped = std::malloc(size_t(boundary - top - kChunkHeader));
    (void)skipped;
  }
  // The heap grows once, by the reserve: the block above made it grow, or
  // this one does.
  void* volatile grow = nullptr;
  if (reinterpret_cast<uintptr_t>(sbrk(0)) == before) grow = std::malloc(size_t(256) << 10);
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  if (after != uintptr_t(-1) && RoundDown(after) > boundary) {
    // A refusal (no large pages here) leaves ordinary pages.
    madvise(reinterpret_cast<void*>(boundary), RoundDown(after) - boundary, MADV_HUGEPAGE);
    // The growth wrote the heap's top record past the boundary before the
    // advice, which made that first page small; it is made large now
    // (kernels before 6.1 refuse, and it stays small).
    madvise(reinterpret_cast<void*>(boundary), kLargePage, kCollapse);
  }
  std::free(grow);
}

void PrepareStepThreadHeap() {
  // The allocator's own heap answers; a replaced one (the sanitizers') does
  // not, and is left alone.
  if (mallopt(M_TOP_PAD, kReserve) == 0) return;
  // A thread's blocks come from a heap of the allocator's own, reserved at
  // a boundary of its size (64 MB here) and given pages as it grows: the
  // first block tells where it lies.
  void* probe = std::malloc(64);
  const auto at = reinterpret_cast<uintptr_t>(probe);
  const auto mainTop = reinterpret_cast<uintptr_t>(sbrk(0));
  // A block below the main heap's top came from the main heap, which is
  // prepared already.
  if (probe != nullptr && mainTop != uintptr_t(-1) && at > mainTop) {
    const uintptr_t heap = at & ~(kThreadHeapSize - 1);
    madvise(reinterpret_cast<void*>(heap), kThreadHeapSize, MADV_HUGEPAGE);
    // Its head is already written on a small page.
    madvise(reinterpret_cast<void*>(heap), kLargePage, kCollapse);
  }
  std::free(probe);
}

#else

void PrepareStartupHeap() {}
void PrepareStepThreadHeap() {}

#endif

}  // namespace vel
