#pragma once
// Where the start's time goes, step by step. With VELMORANTH_STARTUP_TIMES=1
// in the environment every mark writes one line to the standard error: the
// step's name, the time since the process began, and the step's own wall
// time, processor time and first-touched memory pages (on a virtual machine
// a new page can cost more than the work done on it). Without the variable
// nothing is measured or written.

#include <string_view>

namespace vel {

// Ends the step that ran since the last mark (the first mark: since the
// process began) under `step`.
void MarkStartupStep(std::string_view step);

}  // namespace vel
