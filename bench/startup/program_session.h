#pragma once
// What the benchmarks that start the program need around it: private data,
// configuration and runtime folders filled as an earlier session leaves
// them, and a child that is waited for with a deadline.

#include <sys/types.h>

#include <chrono>
#include <filesystem>

namespace vel::bench {

using Clock = std::chrono::steady_clock;

// Points the program's data, configuration and runtime folders into
// `scratch` (the offscreen platform without a display), and writes the
// settings file and the library set-up with its databases there, so every
// run is an ordinary start rather than a first one. `beforeSave` may change
// the settings just loaded before they are written. False (with a line on
// the error output) when a file could not be written.
bool PrepareProgramSession(const std::filesystem::path& scratch, void (*beforeSave)() = nullptr);

// Milliseconds left before `deadline`, at least 0.
int MillisecondsLeft(Clock::time_point deadline);

// Whether the child ends before the deadline; it is not reaped. The wait
// sleeps until the end itself (a process descriptor that becomes
// readable), so the child shares its processor with no polling; where the
// system has no such descriptors it looks every millisecond.
bool EndsBefore(pid_t child, Clock::time_point deadline);

}  // namespace vel::bench
