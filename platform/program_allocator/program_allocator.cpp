#include "platform/program_allocator/program_allocator.h"

#if VEL_PROGRAM_ALLOCATOR_MIMALLOC
#include <mimalloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vel {

#if VEL_PROGRAM_ALLOCATOR_MIMALLOC

namespace {

// Set while the program's own globals are made, before main: what the
// libraries it loads allocated before is little. The allocator reads the
// setting each time it takes memory from the system.
const bool kLargePagesAsked = [] {
  mi_option_enable(mi_option_large_os_pages);
  return true;
}();

}  // namespace

std::string ProgramAllocatorDescription() {
  const int version = mi_version();
  std::string text = "mimalloc " + std::to_string(version / 100) + "." + std::to_string(version / 10 % 10) +
                     "." + std::to_string(version % 10);
  text += kLargePagesAsked && mi_option_is_enabled(mi_option_large_os_pages) ? ", large pages asked"
                                                                             : ", large pages not asked";
  return text;
}

double HeapBytesHeld() {
  size_t elapsed = 0, user = 0, system = 0, rss = 0, peakRss = 0, commit = 0, peakCommit = 0, faults = 0;
  mi_process_info(&elapsed, &user, &system, &rss, &peakRss, &commit, &peakCommit, &faults);
  return double(commit);
}

#else

std::string ProgramAllocatorDescription() { return "the C library's allocator"; }

double HeapBytesHeld() {
#ifdef __GLIBC__
  const struct mallinfo2 info = mallinfo2();
  return double(info.arena) + double(info.hblkhd);
#else
  return -1.0;
#endif
}

#endif

}  // namespace vel
