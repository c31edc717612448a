// The engine's end reaches the run road as soon as the process ends, not at
// the next tick, and the notice may end the process's follower itself:
// the run road drops the process inside it.

#include "platform/qt/qt_run_platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>
#include <string>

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
