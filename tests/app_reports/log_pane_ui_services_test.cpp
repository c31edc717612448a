/*
 * Tests a UI services object that stands in front of another one and redirects part of its traffic
 * to the log pane. Until the pane is ready, log lines go to the wrapped services and are also
 * held; AddHeldLines or the next log line then moves them into the ready pane. From then on log
 * lines go to the pane alone. Status texts go to a sink while one is set, and the other calls
 * tested here pass straight through. ScriptedUiServices records what reaches the wrapped side.
 */
#include "app/reports/log_pane_ui_services.h"

#include <gtest/gtest.h>

#include "tests/app_reports/pane_fixture.h"
#include "tests/support/scripted_ui_services.h"

namespace {

using vel::testing::ScriptedUiServices;
using vel::testing::ShownLines;

TEST(LogPaneUiServicesTest, LogLinesReachTheWrappedServicesUntilThePaneIsReady) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);

  services.AddLogLine("Warning", "Library file System/diode.lib not found");
  ASSERT_EQ(wrapped.logLines.size(), 1u);
  EXPECT_EQ(wrapped.logLines[0].title, "Warning");
  EXPECT_EQ(wrapped.logLines[0].text, "Library file System/diode.lib not found");

  // Held until the pane is ready, then shown after its welcome text.
  services.AddHeldLines();
  EXPECT_EQ(pane.DisplayText(), "");
  pane.MakeReady();
  // Taken before the held lines are added, because MakeReady shows the welcome text but does not
  // bring them in itself.
  const std::vector<std::string> welcome = ShownLines(pane.DisplayText());
  services.AddHeldLines();
  std::vector<std::string> expected = welcome;
  expected.push_back("Warning: Library file System/diode.lib not found");
  EXPECT_EQ(ShownLines(pane.DisplayText()), expected);
  // Shown once only.
  pane.Clear();
  // The pane was just cleared, so a held line added a second time would show up here.
  services.AddHeldLines();
  services.AddLogLine("Status", "Simulation Complete");
  EXPECT_EQ(ShownLines(pane.DisplayText()), (std::vector<std::string>{"Status: Simulation Complete"}));
  // Still one: the "Status" line written after the pane became ready went to the pane and not to
  // the wrapped services.
  EXPECT_EQ(wrapped.logLines.size(), 1u);
}

TEST(LogPaneUiServicesTest, HeldLinesComeBeforeTheFirstLineOfAReadyPane) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  services.AddLogLine("Error", "held");
  pane.MakeReady();
  // Removes the welcome text only. The held line has not reached the pane yet, so it survives this
  // clear.
  pane.Clear();
  // Brings in the held lines first without a call to AddHeldLines, which keeps the log in the
  // order it was written.
  services.AddLogLine("Status", "after");
  EXPECT_EQ(ShownLines(pane.DisplayText()), (std::vector<std::string>{"Error: held", "Status: after"}));
}

// No more lines are held than the pane keeps: the newest, and a note of
// how many older ones were dropped.
TEST(LogPaneUiServicesTest, HeldLinesAreBoundedByThePaneAndTheDroppedOnesCounted) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  const int written = int(LogPaneUiServices::kMostHeldLines) + 5;
  for (int i = 0; i < written; ++i) services.AddLogLine("Status", "line " + std::to_string(i));
  EXPECT_EQ(wrapped.logLines.size(), size_t(written)) << "the wrapped services see every line";
  pane.MakeReady();
  services.AddHeldLines();
  const std::vector<std::string> shown = ShownLines(pane.DisplayText());
  // Held lines and note fill the ring completely, so the welcome text has been pushed out.
  ASSERT_EQ(shown.size(), size_t(TCGeneralReportsTab::kPaneCapacity));
  // Lines 0 .. 5 make way for the newest and for the note itself.
  EXPECT_EQ(shown.front(), "Status: line 6");
  EXPECT_EQ(shown.back(),
            "Warning: 6 older log lines written before the log pane was ready were dropped");
  // The bound leaves out the last entry, which is the note. The kept lines must run on without a
  // gap: the number expected at i = 0 is 6, and it rises by one with each entry.
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    ASSERT_EQ(shown[i], "Status: line " + std::to_string(written - int(shown.size()) + 1 + int(i)))
        << i;
  }
  // Counted once.
  services.AddLogLine("Status", "later");
  EXPECT_EQ(ShownLines(pane.DisplayText()).back(), "Status: later");
  // The ring was full already, so the new line replaces the oldest one and the count stays the
  // same.
  EXPECT_EQ(ShownLines(pane.DisplayText()).size(), size_t(TCGeneralReportsTab::kPaneCapacity));
}

TEST(LogPaneUiServicesTest, StatusTextsGoToTheSinkWhenOneIsSet) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  std::vector<std::string> sunk;
  services.SetStatusSink([&](std::string_view text) { sunk.emplace_back(text); });
  services.SetStatusText("Placing a component on the schematic");
  // An empty function removes the sink, and the next text goes to the wrapped services again.
  // While the sink was set they saw nothing, so "Ready" is their only text.
  services.SetStatusSink({});
  services.SetStatusText("Ready");
  EXPECT_EQ(sunk, std::vector<std::string>{"Placing a component on the schematic"});
  EXPECT_EQ(wrapped.statusTexts, std::vector<std::string>{"Ready"});
}

TEST(LogPaneUiServicesTest, EverythingElseGoesToTheWrappedServices) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  // Queued before the call, since the wrapped services give this answer from inside ShowMessage
  // and it must come back unchanged.
  wrapped.QueueAnswer(vel::MessageAnswer::No);
  EXPECT_EQ(services.ShowMessage("Save changes?", vel::MessageButtons::YesNo,
                                 vel::MessageIcon::Question),
            vel::MessageAnswer::No);
  services.SetStatusText("Ready");
  services.SetWaitCursor(true);
  services.Beep();
  services.OpenHelpTopic(0x20108);
  ASSERT_EQ(wrapped.messages.size(), 1u);
  EXPECT_EQ(wrapped.messages[0].text, "Save changes?");
  EXPECT_EQ(wrapped.statusTexts, (std::vector<std::string>{"Ready"}));
  EXPECT_TRUE(wrapped.waitCursor);
  EXPECT_EQ(wrapped.beeps, 1);
  EXPECT_EQ(wrapped.helpTopics, std::vector<int>{0x20108});
}

}  // namespace
