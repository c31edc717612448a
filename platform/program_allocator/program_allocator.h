#pragma once

#include <string>

// The allocator the program runs with. A large schematic is hundreds of
// thousands of blocks spread over hundreds of megabytes; on ordinary 4 KiB
// pages every touch of a far block costs an address translation miss, and
// the page-wide passes spent more time there than in their own work, the
// open of a large file as much in first touches of fresh pages. The
// program is linked with an allocator that asks the system for 2 MiB pages
// (where the system offers them on request), and the benchmarks that time
// the program's work are linked with it too. Under the sanitizers their own
// allocator serves every block instead.

namespace vel {

// Which allocator serves this process and how, for the benchmarks' reports
// ("mimalloc 2.0.9, large pages asked").
std::string ProgramAllocatorDescription();

// Bytes of memory the allocator holds from the system now, or -1 where it
// does not say.
double HeapBytesHeld();

}  // namespace vel
