#pragma once
// A child process started with posix_spawn from an argument list (no
// shell ever reads it) and followed with waitpid, so that how it ended is
// known exactly: its exit code, or the number of the signal that ended it.
// Its standard streams go to /dev/null: what it has to say goes to its
// own files, and a full pipe nobody reads would stall it. It leads a
// process group of its own, and signals go to the whole group, so the
// programs it starts in turn end with it.

#include <sys/types.h>

#include "platform/child_process.h"

namespace vel {

class PosixChildProcess final : public ChildProcess {
 public:
  PosixChildProcess() = default;
  // A child still running is killed and reaped: it must not outlive the
  // one who follows it, nor stay behind as a zombie.
  ~PosixChildProcess() override;
  PosixChildProcess(const PosixChildProcess&) = delete;
  PosixChildProcess& operator=(const PosixChildProcess&) = delete;

  // A program named without a folder is looked for on PATH.
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             std::string* error) override;
  // Never blocks: asks whether the child has ended, and reaps it if so.
  bool Running() override;
  ProcessEnd End() override;
  void Terminate() override;
  void Kill() override;
  // The child's process id; -1 before a start.
  pid_t ProcessId() const { return pid_; }

 private:
  void Signal(int signal);

  pid_t pid_ = -1;
  bool reaped_ = false;
  bool statusKnown_ = false;
  int status_ = 0;
};

}  // namespace vel
