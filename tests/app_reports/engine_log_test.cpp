// The engine-log filter and the display of log files in the pane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reports/general_reports_tab.h"
#include "tests/app_reports/pane_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using Lines = std::vector<std::string>;
using vel::testing::ReadyPaneTest;
using vel::testing::TempFolder;
using vel::testing::WriteFileBytes;

constexpr int kAll = TCGeneralReportsTab::kShowAllLines;
constexpr int kNoteEmpty = TCGeneralReportsTab::kFilterAndNoteEmptyLog;
constexpr int kFilter = TCGeneralReportsTab::kFilterLines;

// ---- the filter --------------------------------------------------------------

struct FilterCase {
  const char* why;
  // The lines go in one at a time in this order, and shown holds those that come back non-empty.
  Lines log;
  Lines shown;
};

TEST_F(ReadyPaneTest, FilterKeepsTheFirstStepSuccessAfterEachStart) {
  const FilterCase cases[] = {
      {"a run of Gmin step successes shows its first",
       {"starting Gmin stepping", "One successful Gmin step", "One successful Gmin step"},
       {"starting Gmin stepping", "One successful Gmin step"}},
      {"an ordinary line between the successes ends the stepping",
       {"starting Gmin stepping", "One successful Gmin step", "Trying gmin = 1.0E-03",
        "One successful Gmin step"},
       {"starting Gmin stepping", "One successful Gmin step", "Trying gmin = 1.0E-03"}},
      {"a success without its start is dropped",
       {"ordinary", "One successful source step"}, {"ordinary"}},
      {"source stepping the same way",
       {"starting source stepping", "One successful source step", "One successful source step",
        "starting source stepping", "One successful source step"},
       {"starting source stepping", "One successful source step", "starting source stepping",
        "One successful source step"}},
      {"the two steppings are followed apart",
       {"starting Gmin stepping", "starting source stepping", "One successful Gmin step",
        "One successful source step"},
       {"starting Gmin stepping", "starting source stepping", "One successful Gmin step",
        "One successful source step"}},
      {"repeated device warnings and data lines are hidden",
       {"Warning: D1: breakdown current increased to 1.5e-10", "data wrote 120 points",
        "Warning: Q3: specified saturation current too small", "Doing analysis at TEMP = 27"},
       {"Doing analysis at TEMP = 27"}},
      {"the tests are case-sensitive", {"Data Wrote", "One Successful Gmin step"},
       {"Data Wrote", "One Successful Gmin step"}},
      {"our start message is dropped only as line 1",
       {"Running Spice Engine...", "Running Spice Engine..."}, {"Running Spice Engine..."}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A new tab for each case, because the stepping states outlive a log; a start left over from
    // one case would let a success through in the next.
    TCGeneralReportsTab fresh;
    fresh.MakeReady();
    Lines shown;
    int number = 0;
    for (const std::string& line : c.log) {
      const std::string result = fresh.FilterEngineLogLine(line, ++number, kFilter);
      if (!result.empty()) shown.push_back(result);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(ReadyPaneTest, FilterModeZeroPassesEverything) {
  EXPECT_EQ(pane.FilterEngineLogLine("data wrote 12 points", 2, kAll), "data wrote 12 points");
  EXPECT_EQ(pane.FilterEngineLogLine("Running Spice Engine", 1, kAll), "Running Spice Engine");
}

TEST_F(ReadyPaneTest, SteppingStatesCarryOverToTheNextFile) {
  // Without this call the success below would be dropped, as a success with no start before it is.
  // The line number falling back from 7 to 1 does not reset the state.
  EXPECT_EQ(pane.FilterEngineLogLine("starting Gmin stepping", 7, kFilter), "starting Gmin stepping");
  // The next log starts where the last one stopped.
  EXPECT_EQ(pane.FilterEngineLogLine("One successful Gmin step", 1, kFilter),
            "One successful Gmin step");
}

// ---- log files -----------------------------------------------------------------

class LogFileTest : public ReadyPaneTest {
 protected:
  // The counter gives each log its own name, so a test can write several without one replacing
  // another.
  std::string Log(const std::string& bytes) {
    const std::string path = folder.File("run" + std::to_string(++files) + ".log");
    WriteFileBytes(path, bytes);
    return path;
  }
  TempFolder folder;
  int files = 0;
};

// What the engine writes for a small transient run (CR LF, as it writes on
// every platform we read logs from), with device warnings and stepping.
constexpr const char* kEngineRun =
    "Running Spice Engine...\r\n"
    "\r\n"
    "Circuit: * rectifier.cir\r\n"
    "\r\n"
    "Warning: D1: breakdown current increased to 1.000000e-10 to resolve ambiguity\r\n"
    "Warning: D1: breakdown current increased to 1.000000e-10 to resolve ambiguity\r\n"
    "Note: starting Gmin stepping\r\n"
    "One successful Gmin step\r\n"
    "One successful Gmin step\r\n"
    "One successful Gmin step\r\n"
    "Doing analysis at TEMP = 27.000000 and TNOM = 27.000000\r\n"
    "data wrote 1024 points\r\n"
    "\r\n"
    "No. of Data Rows : 1024\r\n";

TEST_F(LogFileTest, AnEngineRunFiltered) {
  pane.ShowEngineLog(Log(kEngineRun), kFilter);
  EXPECT_EQ(Shown(), (Lines{"Start of XSpice log file:", "Circuit: * rectifier.cir",
                            "Note: starting Gmin stepping", "One successful Gmin step",
                            "Doing analysis at TEMP = 27.000000 and TNOM = 27.000000",
                            "No. of Data Rows : 1024", "End of XSpice log file:"}));
}

TEST_F(LogFileTest, ModeZeroShowsEveryLineButBlankOnes) {
  // LF and CR LF both end a line, even mixed in one file, and the last line is shown without any
  // line end.
  pane.ShowLogFile(Log("Running Spice Engine...\n\r\n\ndata wrote 5 points\r\nlast"), kAll);
  EXPECT_EQ(Shown(), (Lines{"Running Spice Engine...", "data wrote 5 points", "last"}));
}

TEST_F(LogFileTest, ANulInsideALogLineShowsTheWholeLine) {
  // The length 18 is given because a string built from the literal alone would stop at the first
  // NUL, after "ab".
  pane.ShowLogFile(Log(std::string("ab\0cd\r\nnext\0\r\nlast", 18)), kAll);
  // The three bytes are the UTF-8 form of U+2400, the visible symbol for NUL. The literal is split
  // before "cd" because c and d are hex digits and would be read as part of the \x80 escape.
  EXPECT_EQ(Shown(), (Lines{"ab\xE2\x90\x80" "cd", "next\xE2\x90\x80", "last"}));
}

TEST_F(LogFileTest, ANearlyEmptyLogIsNotedInModeOneOnly) {
  struct Case {
    const char* why;
    std::string bytes;
    int mode;
    Lines shown;
  };
  // The note depends on the number of reads, not of lines: it appears below four. "a\nb\nc\n"
  // takes a fourth read to find the end, while "a\nb\nc" meets the end during its third and is
  // noted although it shows the same three lines.
  const Case cases[] = {
      {"two lines take three reads", "a\nb\n", kNoteEmpty, {"a", "b", "Unknown XSpice error"}},
      {"three lines take four reads", "a\nb\nc\n", kNoteEmpty, {"a", "b", "c"}},
      {"an empty log", "", kNoteEmpty, {"Unknown XSpice error"}},
      {"a last line without its line end ends the reads with it", "a\nb\nc", kNoteEmpty,
       {"a", "b", "c", "Unknown XSpice error"}},
      {"mode 2 never notes it", "a\nb\n", kFilter, {"a", "b"}},
      {"nor does mode 0", "", kAll, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    pane.Clear();
    pane.ShowLogFile(Log(c.bytes), c.mode);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(LogFileTest, AMissingFileGivesOneLine) {
  const std::string missing = folder.File("missing.log");
  pane.ShowLogFile(missing, kNoteEmpty);
  EXPECT_EQ(Shown(), (Lines{"Unable to open log file " + missing}));
  pane.Clear();
  // The start and end lines frame the message even when the log cannot be opened.
  pane.ShowEngineLog(missing, kNoteEmpty);
  EXPECT_EQ(Shown(), (Lines{"Start of XSpice log file:", "Unable to open log file " + missing,
                            "End of XSpice log file:"}));
  // A folder is no log file either.
  pane.Clear();
  pane.ShowLogFile(folder.Path().string(), kFilter);
  EXPECT_EQ(Shown(), (Lines{"Unable to open log file " + folder.Path().string()}));
}

TEST_F(LogFileTest, ALineLongerThanTheBufferEndsTheRead) {
  // A line of exactly this length is still shown whole. One character more ends the reading, so
  // neither that line nor anything after it appears.
  const std::string longest(TCGeneralReportsTab::kLongestLogLine, 'x');
  pane.ShowLogFile(Log("first\n" + longest + "\nthird\n" + longest + "y\nnever shown\n"), kAll);
  EXPECT_EQ(Shown(), (Lines{"first", longest, "third"}));
}

TEST_F(LogFileTest, ReadingStopsAfterTheReadLimit) {
  // With room for two lines the pane keeps the newest two, which show where the reading stopped.
  pane.SetCapacity(2);
  std::string bytes;
  // Two lines more than the limit are written; if the reading went on, those two would push the
  // expected ones out of the pane.
  for (int i = 1; i <= TCGeneralReportsTab::kMaximumLogReads + 2; ++i) {
    bytes += std::to_string(i);
    bytes += '\n';
  }
  pane.ShowLogFile(Log(bytes), kNoteEmpty);
  EXPECT_EQ(Shown(), (Lines{std::to_string(TCGeneralReportsTab::kMaximumLogReads - 1),
                            std::to_string(TCGeneralReportsTab::kMaximumLogReads)}));
}

}  // namespace
