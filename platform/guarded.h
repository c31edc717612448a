#pragma once
// No exception leaves an event handler, a command or a start-up step: a
// fault is logged under "System error" (the log pane's heading for it) and
// the caller goes on with the answer it gives for a failure.

#include <exception>

#include "platform/ui_services.h"

namespace vel {

inline constexpr const char* kSystemErrorHeading = "System error";

inline void LogSystemFault(const char* what) { Ui().AddLogLine(kSystemErrorHeading, what); }

// `action`'s answer, or `fallback` when it throws.
template <class Result, class Action>
Result Guarded(Result fallback, Action action) {
  try {
    return action();
  } catch (const std::exception& fault) {
    LogSystemFault(fault.what());
  } catch (...) {
    LogSystemFault("unknown fault");
  }
  return fallback;
}

// Runs `action`; false when it threw.
template <class Action>
bool GuardedRun(Action action) {
  return Guarded(false, [&] {
    action();
    return true;
  });
}

}  // namespace vel
