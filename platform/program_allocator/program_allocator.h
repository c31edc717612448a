#pragma once

#include <string>

// The allocator the program runs with. A large schematic is hundreds of
// thousands of blocks spread over hundreds of megabytes; on ordinary 4 KiB
// pages every touch of a far block costs an address translation miss, and
// the page-wide passes spent more time there than in their own work, the
// open of a large file as much in first touches of fresh pages. The
// program is linked with an allocator that asks the system for 2 MiB pages
// (where the system offers them on request), and so are the benchmarks
// that time its work. Under the sanitizers their own allocator serves every
// block instead. The test programs keep the C library's: their measures of
// the memory a piece of work touches start by giving every free block back
// to the system, which this allocator, holding whole 2 MiB pages, does not
// do on request.

namespace vel {

// Which allocator serves this process and how, and whether the system
// gives large pages on request, for the benchmarks' reports
// ("mimalloc 2.0.9, large pages asked, every region committed at once; the
// system's large pages: madvise").
std::string ProgramAllocatorDescription();

}  // namespace vel
