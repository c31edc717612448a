// The engine's process as the run road follows it: started from an
// argument list that no shell reads, asked without blocking whether it
// runs, and telling how it ended: its exit code, or the signal that ended
// it, whether the child raised it or was sent it.

#include "platform/posix_child_process.h"

#include <gtest/gtest.h>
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
