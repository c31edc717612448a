#include "app/startup_timeline.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace vel {
namespace {

struct Reading {
  double wallMs = 0;  // on the boot clock, the one the process start is given in
  double cpuMs = 0;
  long newPages = 0;
};

Reading Now() {
  Reading now;
  timespec clock{};
  clock_gettime(CLOCK_BOOTTIME, &clock);
  now.wallMs = double(clock.tv_sec) * 1000.0 + double(clock.tv_nsec) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  now.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  now.newPages = usage.ru_minflt + usage.ru_majflt;
  return now;
}

// The process's start on the boot clock, from its kernel record (in clock
// ticks, so to 10 ms or so); the first mark's own time when it cannot be
// read.
double ProcessStartMs(double fallback) {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return fallback;
  // The command name, field 2, may hold blanks: count from its closing
  // parenthesis. The start time is field 22.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return fallback;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int number = 3; number <= 22 && (fields >> field); ++number) {
    if (number != 22) continue;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return fallback;
    return std::strtod(field.c_str(), nullptr) * 1000.0 / double(ticksPerSecond);
  }
  return fallback;
}

struct Timeline {
  bool started = false;
  double processStartMs = 0;
  Reading last;
};

Timeline& State() {
  static Timeline timeline;
  return timeline;
}

bool Enabled() {
  const char* flag = std::getenv("VELMORANTH_STARTUP_TIMES");
  return flag != nullptr && std::strcmp(flag, "1") == 0;
}

}  // namespace

void MarkStartupStep(std::string_view step) {
  if (!Enabled()) return;
  Timeline& timeline = State();
  const Reading now = Now();
  if (!timeline.started) {
    timeline.started = true;
    timeline.processStartMs = ProcessStartMs(now.wallMs);
    // Before the first mark: loading the program and its libraries.
    timeline.last = Reading{timeline.processStartMs, 0, 0};
  }
  std::fprintf(stderr, "start-up: %-32.*s at %7.1f ms  step %6.1f ms  cpu %6.1f ms  new pages %5ld\n",
               int(step.size()), step.data(), now.wallMs - timeline.processStartMs,
               now.wallMs - timeline.last.wallMs, now.cpuMs - timeline.last.cpuMs,
               now.newPages - timeline.last.newPages);
  timeline.last = now;
}

}  // namespace vel
