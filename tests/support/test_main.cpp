// Every test executable starts here: a QApplication on the offscreen
// platform, so widget and painting tests run without a display.
//
// A test skips when something it needs is missing (the engine, a
// comma-decimal locale, fonts). The test command installs all of it, so it
// sets VEL_TESTS_FORBID_SKIPS: there a skip means a set-up fault, and the
// program fails naming the skipped tests instead of passing in silence
// (ctest shows a program, not its tests).

#include <QApplication>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

int CountSkippedTests() {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  int skipped = 0;
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (!test.should_run() || !test.result()->Skipped()) continue;
      std::fprintf(stderr, "Skipped under the test command: %s.%s\n", suite.name(), test.name());
      ++skipped;
    }
  }
  return skipped;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  // The paint pool's idle threads are ended here, while the program still
  // runs: a thread still ending when the leak check stops the process at
  // exit can crash the check itself.
  QThreadPool::globalInstance()->waitForDone();
  const char* forbid = std::getenv("VEL_TESTS_FORBID_SKIPS");
  if (forbid != nullptr && *forbid != '\0' && *forbid != '0' && CountSkippedTests() > 0) return 1;
  return status;
}
