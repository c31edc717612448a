#pragma once
// What the run road needs of the operating system: a child process started
// from an argument list (never through a shell) that can be asked whether
// it still runs and how it ended, and ended; a repeating timer; and a watch
// that calls back when a descriptor has something to read. The program
// installs its own (the process on posix_spawn, the rest on Qt); the run
// road's tests script them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vel {

// How a child process ended.
struct ProcessEnd {
  bool crashed = false;  // ended by a signal
  int exitCode = 0;      // the exit code, when it was not a crash
  int signal = 0;        // the signal, when it was a crash (0 when unknown)
  // False when how it ended could not be learnt (it was reaped elsewhere):
  // the other fields then say nothing, least of all that it succeeded.
  bool known = true;
};

class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  // Starts `program` with `arguments`, each one word as given. False, with
  // the reason in `error`, when it could not be started.
  virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                     std::string* error) = 0;
  virtual bool Running() = 0;
  // How it ended; meaningful once Running() answers false after a start.
  virtual ProcessEnd End() = 0;
  // Asks it to end (SIGTERM), then ends it for good (SIGKILL).
  virtual void Terminate() = 0;
  virtual void Kill() = 0;
  // `notice` is called from the event loop once after the process has
  // ended, outside the process's own handling (the process may be
  // destroyed in it); never after the process is destroyed. A platform
  // without such notices never calls it: its owner polls.
  virtual void SetEndNotice(std::function<void()> /*notice*/) {}
};

class RepeatingTimer {
 public:
  virtual ~RepeatingTimer() = default;
  // Calls `tick` every `periodMs` from the event loop until Stop().
  virtual void Start(int periodMs, std::function<void()> tick) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

// Calls back from the event loop while `descriptor` is readable; the
// watch ends when it is destroyed.
class ReadableWatch {
 public:
  virtual ~ReadableWatch() = default;
  // No more calls; safe inside the watch's own callback.
  virtual void Stop() = 0;
};

// Work handed away from the event loop; destroying the handle waits for
// the work to end, and its completion call is then never made.
class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
};

class RunPlatform {
 public:
  virtual ~RunPlatform() = default;
  virtual std::unique_ptr<ChildProcess> MakeProcess() = 0;
  virtual std::unique_ptr<RepeatingTimer> MakeTimer() = 0;
  virtual std::unique_ptr<ReadableWatch> WatchReadable(int descriptor, std::function<void()> ready) = 0;
  // Runs `work` on a thread of its own and then calls `done` from the event
  // loop. `work` must touch nothing the event loop's thread uses meanwhile.
  // A platform without threads (the run road's tests) runs both before it
  // returns, and answers no handle.
  virtual std::unique_ptr<BackgroundWork> RunInBackground(std::function<void()> work, std::function<void()> done) {
    work();
    done();
    return nullptr;
  }
};

}  // namespace vel
