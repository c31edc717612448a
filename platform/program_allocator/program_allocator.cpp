#include "platform/program_allocator/program_allocator.h"

#include <fstream>

#if VEL_PROGRAM_ALLOCATOR_MIMALLOC
#include <mimalloc.h>
#endif

namespace vel {

namespace {

#if VEL_PROGRAM_ALLOCATOR_MIMALLOC
// Set while the program's own globals are made, before main: what the
// libraries it loads allocated before is little. The allocator reads the
// setting each time it takes memory from the system.
const bool kLargePagesAsked = [] {
  mi_option_enable(mi_option_large_os_pages);
  return true;
}();
#endif

// The system's transparent large page mode, the word it marks as chosen
// ("always", "madvise" or "never"): only "always" and "madvise" give
// large pages to an allocator that asks.
std::string SystemLargePageMode() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string word;
  while (file >> word) {
    if (word.size() > 2 && word.front() == '[' && word.back() == ']') return word.substr(1, word.size() - 2);
  }
  return "not offered";
}

}  // namespace

std::string ProgramAllocatorDescription() {
#if VEL_PROGRAM_ALLOCATOR_MIMALLOC
  const int version = mi_version();
  std::string text = "mimalloc " + std::to_string(version / 100) + "." + std::to_string(version / 10 % 10) +
                     "." + std::to_string(version % 10);
  text += kLargePagesAsked && mi_option_is_enabled(mi_option_large_os_pages) ? ", large pages asked"
                                                                             : ", large pages not asked";
#else
  std::string text = "the C library's allocator";
#endif
  return text + "; the system's large pages: " + SystemLargePageMode();
}

}  // namespace vel
