#include "app/startup_timeline.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// The figures of one mark's line: time since the process began, the step's
// wall and processor time, its new pages.
struct MarkLine {
  std::string step;
  double at = -1;
  double wall = -1;
  double cpu = -1;
  long pages = -1;
};

MarkLine Parse(const std::string& line) {
  MarkLine parsed;
  const std::string prefix = "start-up: ";
  if (line.rfind(prefix, 0) != 0) return parsed;
  const size_t at = line.find(" at ");
  if (at == std::string::npos) return parsed;
  std::string name = line.substr(prefix.size(), at - prefix.size());
  name.erase(name.find_last_not_of(' ') + 1);
  parsed.step = name;
  std::sscanf(line.c_str() + at, " at %lf ms step %lf ms cpu %lf ms new pages %ld", &parsed.at, &parsed.wall,
              &parsed.cpu, &parsed.pages);
  return parsed;
}

std::string MarkedOutput(const char* step) {
  testing::internal::CaptureStderr();
  vel::MarkStartupStep(step);
  return testing::internal::GetCapturedStderr();
}

TEST(StartupTimelineTest, SilentUnlessAskedAndThenOneLinePerStep) {
  unsetenv("VELMORANTH_STARTUP_TIMES");
  EXPECT_EQ(MarkedOutput("unasked"), "");
  setenv("VELMORANTH_STARTUP_TIMES", "0", 1);
  EXPECT_EQ(MarkedOutput("asked not to"), "");

  setenv("VELMORANTH_STARTUP_TIMES", "1", 1);
  const MarkLine first = Parse(MarkedOutput("first step"));
  // Some work between the marks, so the second step has time of its own.
  volatile double sink = 0;
  for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
  const MarkLine second = Parse(MarkedOutput("second step"));
  unsetenv("VELMORANTH_STARTUP_TIMES");

  EXPECT_EQ(first.step, "first step");
  EXPECT_EQ(second.step, "second step");
  // The first step runs from the process's start (this test program's
  // loading and every test before it).
  EXPECT_GE(first.wall, 0.0);
  EXPECT_GT(first.cpu, 0.0) << "the process had run before its first mark";
  EXPECT_GT(first.pages, 0);
  EXPECT_GE(second.wall, 0.0);
  EXPECT_GE(second.cpu, 0.0);
  EXPECT_GE(second.pages, 0);
  // The marks' times since the process began add up their steps.
  EXPECT_NEAR(second.at, first.at + second.wall, 0.16) << "each figure is rounded to 0.1 ms";
}

}  // namespace
