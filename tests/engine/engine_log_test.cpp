// The engine log: CR LF lines that the log pane can show whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reports/general_reports_tab.h"
#include "engine/engine_log.h"
#include "tests/support/temp_folder.h"

namespace vel::engine {
namespace {

TEST(EngineLogTest, SplitsLongAndMultiLineTextIntoShortCrLfLines) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("x.log");
  {
    EngineLog log;
    ASSERT_TRUE(log.Open(path));
    log.Line(std::string(5000, 'a'));      // 2045 + 2045 + 910
    log.Line("one\ntwo\r\nthree\r");       // ngspice's own line ends
    log.Line(std::string(2045, 'b'));      // exactly the limit: one line
  }
  const std::string expected = std::string(2045, 'a') + "\r\n" + std::string(2045, 'a') + "\r\n" +
                               std::string(910, 'a') + "\r\n" + "one\r\ntwo\r\nthree\r\n" +
                               std::string(2045, 'b') + "\r\n";
  EXPECT_EQ(vel::testing::ReadFileBytes(path), expected);
}

// The pane's own reader is the judge: every line the engine writes, the
// longest included, must reach the pane, and so must the error after it.
TEST(EngineLogTest, TheLogPaneShowsEveryLineOfALogWithOverlongOutput) {
  vel::testing::TempFolder folder;
  const std::string path = folder.File("run.log");
  const std::string error = "Error: singular matrix at node out";
  {
    EngineLog log;
    ASSERT_TRUE(log.Open(path));
    log.Line(std::string(kMaxLogLineLength, 'b'));
    log.Line(std::string(3 * kMaxLogLineLength + 7, 'a'));
    log.Line(error);
  }
  {
    // The fault handler's line is cut the same way.
    EngineLog log;
    ASSERT_TRUE(log.Open(folder.File("fault.log")));
    const std::string overlong(kMaxLogLineLength + 20, 'f');
    WriteLogLineFromSignal(overlong.c_str());
    WriteLogLineFromSignal("Fatal: crashed");
  }

  TCGeneralReportsTab pane;
  pane.MakeReady();
  pane.SetCapacity(64);
  pane.ShowLogFile(path, TCGeneralReportsTab::kShowAllLines);
  const std::string shown = pane.DisplayText();
  const std::vector<std::string> expected{std::string(kMaxLogLineLength, 'b'),
                                          std::string(kMaxLogLineLength, 'a'),
                                          std::string(kMaxLogLineLength, 'a'),
                                          std::string(kMaxLogLineLength, 'a'),
                                          std::string(7, 'a'), error};
  std::string expectedText;
  for (const std::string& line : expected) expectedText += line + "\r\n";
  EXPECT_EQ(shown, expectedText);

  pane.Clear();
  pane.ShowLogFile(folder.File("fault.log"), TCGeneralReportsTab::kShowAllLines);
  EXPECT_EQ(pane.DisplayText(),
            std::string(kMaxLogLineLength, 'f') + "\r\n" + "Fatal: crashed\r\n");
}

}  // namespace
}  // namespace vel::engine
