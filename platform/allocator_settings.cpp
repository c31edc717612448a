#include "platform/allocator_settings.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vel {

void UseProgramAllocatorSettings() {
#ifdef __GLIBC__
  // Freed small blocks join the free memory beside them at once instead of
  // waiting in the allocator's per-size lists: closing a large schematic
  // frees hundreds of thousands of them, and lists that long are all
  // merged again at the next large free, which costs more than merging
  // each as it goes (the close of 20,000 objects takes about a quarter
  // less processor time; the open is unchanged).
  mallopt(M_MXFAST, 0);
#endif
}

}  // namespace vel
