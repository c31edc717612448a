/*
 * Drives the log pane through its two outputs and compares them: the stored text, split into lines
 * by ShownLines, and the calls an attached window receives, recorded in order by RecordingDisplay.
 * The tests about readiness build their own pane, because a new pane drops what it is given until
 * MakeReady. The others start from the ReadyPaneTest fixture, whose pane is ready and whose
 * SetCapacity(64) has already removed the welcome text. Expected lists are compared whole, so an
 * extra, missing or reordered line fails.
 */
#include "app/reports/general_reports_tab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reports/log_pane_strings.h"
#include "tests/app_reports/pane_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using vel::testing::ReadyPaneTest;
using vel::testing::ShownLines;

// What an attached window is told, as a list of calls.
class RecordingDisplay final : public ReportsDisplay {
 public:
  void ClearLines(int capacity) override { calls.push_back("clear " + std::to_string(capacity)); }
  // The view is copied into a string of its own because the list outlives the call. An empty line
  // is recorded as a bare "+".
  void AppendLine(std::string_view line) override { calls.push_back("+" + std::string(line)); }
  Lines calls;
};

// Compared word for word with what the pane shows, so a change to the pane's welcome text has to
// be made here too. The second entry is a single blank, not an empty line.
const Lines kWelcome = {
    "***Welcome***",
    " ",
    "Mouse pointer over the component/pin/label and 'q' or double click for properties",
    "Left button drag to zoom waveforms",
    "'a', right mouse click or green A button to zoom back out of the waveform",
    "To delete component, cursor over and press delete",
    "To delete graph, click on graph top, then press delete",
    "To remove one waveform, cursor over it, then press delete",
    "Double click on waveform graph to set the graph up",
    "Shift click on waveform to reset/swap axis labels",
    "Alt click on wire or pin to display signal",
    "Shift click on wire or pin to undisplay signal",
    "Shift click on waveform to select that signal for axis labels",
    "Ctrl click on waveform to swap cursor",
    "Double click on waveform and OK to reset labels",
    "Decend: Keyboard 'd' when symbol mouse boxed or Ctrl dbl-click symbol to create or descend into it",
    "ESC, resets the schematic state and may redraw screen",
    "Read the Windows Help (green ? button)!",
};

TEST(GeneralReportsTabTest, BeforeThePaneIsReadyNothingIsKept) {
  TCGeneralReportsTab pane;
  RecordingDisplay display;
  // Attaching sends a clear with the current capacity even to a pane that is not ready, which
  // accounts for the one recorded call.
  pane.AttachDisplay(&display);
  pane.AddLine("too early");
  pane.AddLabelledText("Status", "too early");
  pane.ShowWelcome();
  pane.ShowLogFile("/no/such/file.log", 1);
  // Ignored as well: the capacity is still the initial one below, not 4.
  pane.SetCapacity(4);
  pane.Clear();
  EXPECT_EQ(pane.DisplayText(), "");
  EXPECT_EQ(pane.LineCount(), 0);
  EXPECT_EQ(pane.Capacity(), TCGeneralReportsTab::kInitialCapacity);
  EXPECT_EQ(pane.FilterEngineLogLine("any line", 2, 0), "");
  // Only the attaching itself reached the window.
  EXPECT_EQ(display.calls, (Lines{"clear 128"}));
  EXPECT_FALSE(pane.IsReady());
}

TEST(GeneralReportsTabTest, BecomingReadyGrowsTheRingAndWelcomes) {
  TCGeneralReportsTab pane;
  pane.MakeReady();
  EXPECT_TRUE(pane.IsReady());
  EXPECT_EQ(pane.Capacity(), TCGeneralReportsTab::kPaneCapacity);
  EXPECT_EQ(ShownLines(pane.DisplayText()), kWelcome);
}

TEST(GeneralReportsTabTest, AResetPaneIsAsNewAndWelcomesOnceReadyAgain) {
  TCGeneralReportsTab pane;
  RecordingDisplay display;
  pane.AttachDisplay(&display);
  pane.MakeReady();
  pane.AddLine("from the first program");
  // Undoes readiness, stored lines and capacity together; the attached window hears of it as a
  // clear with the starting capacity.
  pane.ResetToStart();
  EXPECT_FALSE(pane.IsReady());
  EXPECT_EQ(pane.DisplayText(), "");
  EXPECT_EQ(pane.Capacity(), TCGeneralReportsTab::kInitialCapacity);
  EXPECT_EQ(display.calls.back(), "clear 128");
  pane.AddLine("dropped: not ready");
  EXPECT_EQ(pane.LineCount(), 0);
  // The second welcome must match exactly, which also shows that the line added before the reset
  // is gone.
  pane.MakeReady();
  EXPECT_EQ(ShownLines(pane.DisplayText()), kWelcome);
}

TEST_F(ReadyPaneTest, AfterSetCapacityTheFirstLineShowsAlone) {
  pane.SetCapacity(1024);
  pane.AddLine("Starting netlister...");
  // Checks the raw text instead of Shown() to pin the CR LF that follows even a single line.
  EXPECT_EQ(pane.DisplayText(), "Starting netlister...\r\n");
}

// With capacity 4, five lines push out "a" and leave b to e; eleven lines go round more than twice
// and leave 8 to 11. Capacities 0 and -3 behave as 1, so of "a" and "b" the pane keeps "b".
TEST_F(ReadyPaneTest, TheRingKeepsTheNewestLinesOldestFirst) {
  struct Case {
    int capacity;
    Lines added, shown;
  };
  const Case cases[] = {
      {4, {"a", "b", "c"}, {"a", "b", "c"}},
      {4, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {4, {"a", "b", "c", "d", "e"}, {"b", "c", "d", "e"}},
      {4, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, {"8", "9", "10", "11"}},
      {1, {"a", "b", "c"}, {"c"}},
      // A capacity below one would leave nowhere to put a line.
      {0, {"a", "b"}, {"b"}},
      {-3, {"a"}, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    // Setting the capacity also empties the pane, so the cases can share one pane without seeing
    // each other's lines.
    pane.SetCapacity(c.capacity);
    for (const std::string& line : c.added) pane.AddLine(line);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(pane.LineCount(), int(c.shown.size()));
  }
}

TEST_F(ReadyPaneTest, SetCapacityWithTheSameCapacityEmptiesThePane) {
  pane.SetCapacity(4);
  // Six lines in a ring of four leave it wrapped, holding c to f, so the restart below is tested
  // from a position other than the start.
  for (const char* line : {"a", "b", "c", "d", "e", "f"}) pane.AddLine(line);
  pane.SetCapacity(pane.Capacity());
  EXPECT_EQ(pane.DisplayText(), "");
  EXPECT_EQ(pane.LineCount(), 0);
  // The ring starts over from its first slot.
  pane.AddLine("g");
  EXPECT_EQ(Shown(), (Lines{"g"}));
}

TEST_F(ReadyPaneTest, LabelledLines) {
  pane.AddLabelledText("Status", "Data loaded successfully");
  // Both ids are looked up as texts and joined with ": ", giving the same form as a label passed
  // as plain text.
  pane.AddLabelledIds(log_pane_ids::kError, log_pane_ids::kUnknownEngineError);
  pane.AddLabelledIdText(log_pane_ids::kWarning, "Node 7 is floating");
  pane.AddLabelledIdText(log_pane_ids::kModelFound, "2N2222");
  pane.AddLabelledIds(log_pane_ids::kSystemError, log_pane_ids::kWaveformLoadError);
  EXPECT_EQ(Shown(), (Lines{"Status: Data loaded successfully", "Error: Unknown XSpice error",
                            "Warning: Node 7 is floating", "Model found: 2N2222",
                            "System error: Waveform data file load error, displaying Spice Engine Log"}));
}

// A text with line ends is one line per part, in the ring and in the
// window alike; a line end at its very end adds no empty line.
TEST_F(ReadyPaneTest, LineEndsInsideATextMakeLinesInTheRingAndTheWindow) {
  RecordingDisplay display;
  pane.AttachDisplay(&display);
  // LF, CR LF and a lone CR each end one line. CR LF counts once, so no empty line appears between
  // "two" and "three".
  pane.AddLine("one\ntwo\r\nthree\rfour\n");
  // The label goes on the first part alone, and the empty part between the two line ends is kept
  // as a line. That makes three lines here and seven with the four above.
  pane.AddLabelledText("Error", "first\n\nthird");
  EXPECT_EQ(Shown(), (Lines{"one", "two", "three", "four", "Error: first", "", "third"}));
  EXPECT_EQ(pane.LineCount(), 7);
  EXPECT_EQ(display.calls, (Lines{"clear 64", "+one", "+two", "+three", "+four", "+Error: first",
                                  "+", "+third"}));
}

// A NUL inside a line does not cut it: it shows as the symbol for NUL.
TEST_F(ReadyPaneTest, ANulInsideALineShowsTheWholeLine) {
  RecordingDisplay display;
  pane.AttachDisplay(&display);
  // The length 5 is given because a string built from the bare literal would stop at the NUL.
  pane.AddLine(std::string("ab\0cd", 5));
  // The literal is split before "cd" because c and d are hex digits and would otherwise be read as
  // part of the \x80 escape.
  EXPECT_EQ(Shown(), Lines{"ab\xE2\x90\x80" "cd"});
  EXPECT_EQ(display.calls, (Lines{"clear 64", "+ab\xE2\x90\x80" "cd"}));
}

TEST(LogPaneStringsTest, TheLogFileTexts) {
  EXPECT_EQ(LogPaneString(40364), "Unable to open log file");
  EXPECT_EQ(LogPaneString(40365), "Start of XSpice log file:");
  EXPECT_EQ(LogPaneString(40366), "Unknown XSpice error");
  EXPECT_EQ(LogPaneString(40367), "End of XSpice log file:");
  EXPECT_EQ(LogPaneString(40233), "Status");
  EXPECT_EQ(LogPaneString(40272), "Help note");
  // An id without a text gives an empty string.
  EXPECT_EQ(LogPaneString(1), "");
}

TEST_F(ReadyPaneTest, AnAttachedWindowIsToldEachLineAndEachClear) {
  RecordingDisplay display;
  // Set before the window is attached, so the first "clear 3" below comes from attaching and the
  // second from Clear, which keeps the capacity.
  pane.SetCapacity(3);
  pane.AddLine("before");
  pane.AttachDisplay(&display);
  pane.AddLine("after");
  pane.Clear();
  pane.AddLabelledText("Status", "x");
  // Detaching sends the window nothing. The pane goes on storing, so "detached" shows in the text
  // but not among the calls.
  pane.AttachDisplay(nullptr);
  pane.AddLine("detached");
  // Attaching replays what is stored, without the line ends.
  EXPECT_EQ(display.calls, (Lines{"clear 3", "+before", "+after", "clear 3", "+Status: x"}));
  EXPECT_EQ(Shown(), (Lines{"Status: x", "detached"}));
}

TEST_F(ReadyPaneTest, AttachingToAWrappedRingReplaysOldestFirst) {
  RecordingDisplay display;
  pane.SetCapacity(3);
  for (const char* line : {"a", "b", "c", "d", "e"}) pane.AddLine(line);
  pane.AttachDisplay(&display);
  // Five lines in a ring of three leave c, d and e, and the replay has to begin at the oldest of
  // them, wherever the ring has wrapped.
  EXPECT_EQ(display.calls, (Lines{"clear 3", "+c", "+d", "+e"}));
  // The display goes out of scope before the fixture's pane does, so the pane is left without a
  // pointer to it.
  pane.AttachDisplay(nullptr);
}

}  // namespace
