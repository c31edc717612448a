// The engine's end reaches the run road as soon as the process ends, not at
// the next tick, and the notice may end the process's follower itself:
// the run road drops the process inside it.

#include "platform/qt/qt_run_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using vel::ChildProcess;
using vel::QtRunPlatform;

// Runs the event loop until `done` or a generous bound for a hung child.
template <typename Done>
void ProcessEventsUntil(Done done) {
  QDeadlineTimer bound(60000);
  while (!done() && !bound.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

TEST(QtRunPlatformProcess, TheEndNoticeComesOnceTheProcessEndsAndMayDropTheProcess) {
  QtRunPlatform platform;
  std::unique_ptr<ChildProcess> process = platform.MakeProcess();
  std::string error;
  ASSERT_TRUE(process->Start("/bin/sh", {"-c", "exit 3"}, &error)) << error;
  int notices = 0;
  bool endedWhenNoticed = false;
  int exitCode = -1;
  process->SetEndNotice([&] {
    notices += 1;
    endedWhenNoticed = !process->Running();
    exitCode = process->End().exitCode;
    process.reset();
  });
  ProcessEventsUntil([&] { return notices > 0; });
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(endedWhenNoticed);
  EXPECT_EQ(exitCode, 3);
  EXPECT_EQ(process, nullptr);
  // Nothing further arrives for a process gone.
  QCoreApplication::processEvents();
  EXPECT_EQ(notices, 1);
}

TEST(QtRunPlatformProcess, AReplacedNoticeIsNeverCalled) {
  QtRunPlatform platform;
  std::unique_ptr<ChildProcess> process = platform.MakeProcess();
  std::string error;
  ASSERT_TRUE(process->Start("/bin/true", {}, &error)) << error;
  bool first = false;
  bool second = false;
  process->SetEndNotice([&] { first = true; });
  process->SetEndNotice([&] { second = true; });
  ProcessEventsUntil([&] { return second; });
  EXPECT_TRUE(second);
  EXPECT_FALSE(first);
}

}  // namespace

namespace {

// Work handed to the background runs on a thread of its own; its
// completion comes on the event loop's thread, and never once the handle
// is gone.
TEST(QtRunPlatformBackground, WorkRunsAwayFromTheLoopAndItsCompletionOnIt) {
  QtRunPlatform platform;
  const std::thread::id loopThread = std::this_thread::get_id();
  std::atomic<bool> workedElsewhere{false};
  bool doneOnLoop = false;
  int completions = 0;
  std::unique_ptr<vel::BackgroundWork> work = platform.RunInBackground(
      [&] { workedElsewhere = std::this_thread::get_id() != loopThread; },
      [&] {
        doneOnLoop = std::this_thread::get_id() == loopThread;
        completions += 1;
      });
  ASSERT_NE(work, nullptr);
  ProcessEventsUntil([&] { return completions > 0; });
  EXPECT_TRUE(workedElsewhere);
  EXPECT_TRUE(doneOnLoop);
  EXPECT_EQ(completions, 1);
}

// The completion sees everything the work wrote, plain values included
// (no lock or atomic of the caller's between them): a completion that ran
// before the work ended, or without an ordering the language guarantees,
// reads a stale value here (or a race checker reports it).
TEST(QtRunPlatformBackground, TheCompletionSeesWhatTheWorkWrote) {
  QtRunPlatform platform;
  struct Case {
    const char* why;
    size_t values;
  };
  const Case cases[] = {{"one value", 1}, {"a block of values", 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<int> written;
    bool seen = false;
    int completions = 0;
    std::unique_ptr<vel::BackgroundWork> work = platform.RunInBackground(
        [&] {
          written.assign(c.values, 0);
          for (size_t i = 0; i < c.values; ++i) written[i] = int(i) * 3 + 1;
        },
        [&] {
          seen = written.size() == c.values;
          for (size_t i = 0; seen && i < c.values; ++i) seen = written[i] == int(i) * 3 + 1;
          completions += 1;
        });
    ASSERT_NE(work, nullptr);
    ProcessEventsUntil([&] { return completions > 0; });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(seen);
  }
}

TEST(QtRunPlatformBackground, AHandleDroppedFirstWaitsForTheWorkAndTakesItsCompletion) {
  QtRunPlatform platform;
  std::atomic<bool> worked{false};
  int completions = 0;
  std::unique_ptr<vel::BackgroundWork> work =
      platform.RunInBackground([&] { worked = true; }, [&] { completions += 1; });
  work.reset();
  EXPECT_TRUE(worked);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(completions, 0);
}

}  // namespace
