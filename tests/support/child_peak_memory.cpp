#include "tests/support/child_peak_memory.h"

#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace vel::testing {
namespace {

// A line of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when absent.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::stol(line.substr(length));
  }
  return -1;
}

}  // namespace

long ChildPeakGrowthKiB(const std::function<void()>& work) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return -1;
  }
  if (pid == 0) {
    close(pipe_ends[0]);
    long growth = -1;
    try {
      // Free memory the parent left resident would be reused unseen: it
      // goes back first. Then the peak is reset to what the child holds
      // now (it starts as the parent's).
      malloc_trim(0);
      std::ofstream("/proc/self/clear_refs") << "5";
      const long before = StatusKiB("VmRSS:");
      work();
      const long peak = StatusKiB("VmHWM:");
      if (before >= 0 && peak >= 0) growth = peak - before;
    } catch (...) {
      growth = -1;
    }
    const ssize_t written = write(pipe_ends[1], &growth, sizeof growth);
    _exit(written == sizeof growth ? 0 : 1);
  }
  close(pipe_ends[1]);
  int status = 0;
  // Generous: under the sanitizers on a machine busy with other tests a
  // page of large labels was seen to take more than a minute; the bound
  // is only there so that a hung child cannot hang the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(pipe_ends[0]);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  long growth = -1;
  const ssize_t got = read(pipe_ends[0], &growth, sizeof growth);
  close(pipe_ends[0]);
  if (got != sizeof growth || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return growth;
}

}  // namespace vel::testing
