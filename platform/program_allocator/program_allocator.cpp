#include "platform/program_allocator/program_allocator.h"

#include <fstream>

#if VEL_PROGRAM_ALLOCATOR_MIMALLOC
#include <mimalloc.h>
#endif

namespace vel {

namespace {

#if VEL_PROGRAM_ALLOCATOR_MIMALLOC
// Asked before any library the program loads makes its globals. The
// allocator reads the settings each time it takes memory from the system,
// and the regions it takes for the libraries' first blocks are the ones
// the program goes on filling: asked only when the program's own globals
// were made, a large schematic's first 60 MB landed on small pages, each
// given to the process by a fault of its own. Every thread's first region
// is otherwise committed piece by piece on small pages, to keep a program
// that allocates little small; committed at once, a touch brings in a
// whole 2 MiB page, and the idle program's resident memory on a new
// schematic grows by 7 to 14 MB (43-44 MB before, 50-58 MB after). Set as
// defaults, so that the allocator's environment variables still choose
// otherwise for a comparison. The executable's pre-initialisation
// functions run before every library's initialisers.
void AskForLargePages(int, char**, char**) {
  mi_option_set_enabled_default(mi_option_large_os_pages, true);
  mi_option_set_default(mi_option_eager_commit_delay, 0);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*askForLargePagesFirst)(int, char**, char**) =
    &AskForLargePages;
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
  text += mi_option_is_enabled(mi_option_large_os_pages) ? ", large pages asked" : ", large pages not asked";
  if (mi_option_is_enabled(mi_option_eager_commit) && mi_option_get(mi_option_eager_commit_delay) == 0) {
    text += ", every region committed at once";
  }
#else
  std::string text = "the C library's allocator";
#endif
  return text + "; the system's large pages: " + SystemLargePageMode();
}

}  // namespace vel
