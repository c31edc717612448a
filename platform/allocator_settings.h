#pragma once

// How the program asks the C library's allocator to behave. Set once at
// start by the program, and by the benchmarks that time its work, so that
// they time the allocator the program really runs with.

namespace vel {

void UseProgramAllocatorSettings();

}  // namespace vel
