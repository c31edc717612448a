// The engine's process as the run road follows it: started from an
// argument list that no shell reads, asked without blocking whether it
// runs, and telling how it ended: its exit code, or the signal that ended
// it, whether the child raised it or was sent it.

#include "platform/posix_child_process.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using vel::PosixChildProcess;
using vel::ProcessEnd;
using vel::testing::ReadFileBytes;
using vel::testing::TempFolder;

// Polls until the child has ended; false when it still runs after a
// generous bound (a hung child, not a slow one).
bool EndsWithinBound(PosixChildProcess& process) {
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (process.Running()) {
    if (std::chrono::steady_clock::now() > bound) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(PosixChildProcess, TellsTheExitCodeOrTheSignalThatEndedIt) {
  const struct {
    const char* script;
    bool crashed;
    int exitCode;
    int signal;
  } cases[] = {
      {"exit 0", false, 0, 0},
      {"exit 3", false, 3, 0},
      {"exit 255", false, 255, 0},
      {"kill -SEGV $$", true, 0, SIGSEGV},
      {"kill -ABRT $$", true, 0, SIGABRT},
      // A window program ignores SIGPIPE; its child must not inherit that.
      {"kill -PIPE $$", true, 0, SIGPIPE},
  };
  for (const auto& c : cases) {
    PosixChildProcess process;
    std::string error;
    ASSERT_TRUE(process.Start("/bin/sh", {"-c", c.script}, &error)) << error;
    ASSERT_TRUE(EndsWithinBound(process)) << c.script;
    const ProcessEnd end = process.End();
    EXPECT_EQ(end.crashed, c.crashed) << c.script;
    EXPECT_EQ(end.exitCode, c.exitCode) << c.script;
    EXPECT_EQ(end.signal, c.signal) << c.script;
    EXPECT_FALSE(process.Running()) << "an ended child stays ended";
  }
}

TEST(PosixChildProcess, TerminateAndKillEndAChildThatWaitsForever) {
  const struct {
    bool kill;
    int signal;
  } cases[] = {{false, SIGTERM}, {true, SIGKILL}};
  for (const auto& c : cases) {
    PosixChildProcess process;
    std::string error;
    // exec: the signal reaches the waiting program itself, not a shell.
    ASSERT_TRUE(process.Start("/bin/sh", {"-c", "exec sleep 1000"}, &error)) << error;
    EXPECT_TRUE(process.Running());
    if (c.kill) {
      process.Kill();
    } else {
      process.Terminate();
    }
    ASSERT_TRUE(EndsWithinBound(process));
    EXPECT_TRUE(process.End().crashed);
    EXPECT_EQ(process.End().signal, c.signal);
    process.Kill();  // nothing left to end: harmless
  }
}

// Every argument arrives as one word, as given: blanks, quotes, $, ;, a
// glob and non-ASCII letters are never read by a shell on the way.
TEST(PosixChildProcess, ArgumentsReachTheProgramWordForWord) {
  TempFolder folder;
  const std::string out = folder.File("words $x; 'q'.txt");
  const std::vector<std::string> words = {"a b", "\"quoted\"", "$HOME", "x;rm -rf y", "*", "Grüße ¬"};
  std::vector<std::string> arguments = {"-c", "for w in \"$@\"; do printf '[%s]' \"$w\"; done > \"$0\"", out};
  arguments.insert(arguments.end(), words.begin(), words.end());
  PosixChildProcess process;
  std::string error;
  ASSERT_TRUE(process.Start("/bin/sh", arguments, &error)) << error;
  ASSERT_TRUE(EndsWithinBound(process));
  EXPECT_EQ(process.End().exitCode, 0);
  std::string expected;
  for (const std::string& word : words) expected += "[" + word + "]";
  EXPECT_EQ(ReadFileBytes(out), expected);
}

TEST(PosixChildProcess, AProgramThatCannotStartSaysWhy) {
  TempFolder folder;
  const std::string notProgram = folder.File("plain.txt");
  vel::testing::WriteFileBytes(notProgram, "text");
  for (const std::string& program : {folder.File("missing engine"), notProgram, std::string("no-such-program-here")}) {
    PosixChildProcess process;
    std::string error;
    EXPECT_FALSE(process.Start(program, {"x"}, &error)) << program;
    EXPECT_FALSE(error.empty()) << program;
    EXPECT_FALSE(process.Running());
  }
}

// A window program ignores SIGPIPE and may block SIGTERM; the engine it
// starts must not inherit either: SIGPIPE still kills it, SIGTERM still
// ends it.
TEST(PosixChildProcess, TheChildStartsWithDefaultSignals) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previousPipe {};
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previousPipe), 0);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigset_t previousMask;
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &previousMask), 0);
  PosixChildProcess piped;
  PosixChildProcess waiting;
  std::string error;
  const bool pipedStarted = piped.Start("/bin/sh", {"-c", "kill -PIPE $$"}, &error);
  const bool waitingStarted = waiting.Start("/bin/sh", {"-c", "exec sleep 1000"}, &error);
  ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  ::sigaction(SIGPIPE, &previousPipe, nullptr);
  ASSERT_TRUE(pipedStarted && waitingStarted) << error;

  ASSERT_TRUE(EndsWithinBound(piped));
  EXPECT_TRUE(piped.End().crashed);
  EXPECT_EQ(piped.End().signal, SIGPIPE);
  EXPECT_TRUE(waiting.Running());
  waiting.Terminate();
  ASSERT_TRUE(EndsWithinBound(waiting)) << "SIGTERM blocked in the child";
  EXPECT_TRUE(waiting.End().crashed);
  EXPECT_EQ(waiting.End().signal, SIGTERM);
}

// Programs the child starts share its process group and end with it: a
// shell waiting on a background sleep, destroyed, leaves nothing behind.
// The test process adopts the orphaned sleep to learn how it ended.
struct AdoptedOrphans {
  AdoptedOrphans() { set = ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0; }
  ~AdoptedOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0); }
  AdoptedOrphans(const AdoptedOrphans&) = delete;
  AdoptedOrphans& operator=(const AdoptedOrphans&) = delete;
  bool set = false;
};

TEST(PosixChildProcess, TheChildsOwnChildrenEndWithIt) {
  AdoptedOrphans adopter;
  ASSERT_TRUE(adopter.set);
  TempFolder folder;
  const std::string pidFile = folder.File("sleep.pid");
  pid_t group = -1;
  pid_t sleeper = -1;
  {
    PosixChildProcess process;
    std::string error;
    ASSERT_TRUE(process.Start("/bin/sh", {"-c", "sleep 1000 & echo $! > \"$0\"; wait", pidFile},
                              &error))
        << error;
    group = process.ProcessId();
    EXPECT_EQ(::getpgid(group), group) << "the child leads its own group";
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sleeper <= 0 && std::chrono::steady_clock::now() < bound) {
      const std::string text = ReadFileBytes(pidFile);
      // Only builtins run beside the sleep: no third process is left to
      // adopt. The line is whole once its newline is there.
      if (!text.empty() && text.back() == '\n') sleeper = pid_t(std::stol(text));
      if (sleeper <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(sleeper, 0) << "the shell never started its sleep";
    EXPECT_EQ(::getpgid(sleeper), group);
  }
  int status = 0;
  pid_t reaped = 0;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((reaped = ::waitpid(sleeper, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < bound) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(reaped, sleeper) << "the sleep outlived its shell";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  errno = 0;
  EXPECT_EQ(::kill(-group, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

// A child still running when its follower goes is ended and reaped with
// it: no process of that number is left, not even a zombie.
TEST(PosixChildProcess, AChildStillRunningEndsWithItsFollower) {
  pid_t child = -1;
  {
    PosixChildProcess process;
    std::string error;
    ASSERT_TRUE(process.Start("/bin/sh", {"-c", "exec sleep 1000"}, &error)) << error;
    ASSERT_TRUE(process.Running());
    child = process.ProcessId();
    ASSERT_GT(child, 0);
  }
  errno = 0;
  EXPECT_EQ(::kill(child, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
