#include "bench/startup/program_session.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/library_shutdown.h"
#include "app/library_startup.h"
#include "app/settings/program_settings.h"

namespace vel::bench {

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return int(std::max<int64_t>(0, left.count()));
}

bool PrepareProgramSession(const std::filesystem::path& scratch, void (*beforeSave)()) {
  namespace fs = std::filesystem;
  fs::create_directories(scratch);
  setenv("VELMORANTH_DATA_DIR", (scratch / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  // A desktop session gives each user a private runtime folder; without one
  // every Qt start warns and makes its own first.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    const fs::path runtime = scratch / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // Without the library databases every run would rebuild the library
  // index from the list files, which only a first start does.
  LoadProgramSettings();
  if (beforeSave != nullptr) beforeSave();
  if (!SaveSettingsFile()) {
    std::fprintf(stderr, "the settings file could not be written\n");
    return false;
  }
  StartLibraries();
  if (!SaveLibrarySetupAndDataBases()) {
    std::fprintf(stderr, "the library set-up could not be written\n");
    return false;
  }
  return true;
}

bool EndsBefore(pid_t child, Clock::time_point deadline) {
  const int descriptor = int(syscall(SYS_pidfd_open, child, 0));
  if (descriptor >= 0) {
    pollfd ended{descriptor, POLLIN, 0};
    const int ready = poll(&ended, 1, MillisecondsLeft(deadline));
    close(descriptor);
    return ready == 1;
  }
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    if (info.si_pid == child) return true;
    if (Clock::now() >= deadline) return false;
    usleep(1000);
  }
}

}  // namespace vel::bench
