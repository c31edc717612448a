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

  pane.MakeReady();
  pane.Clear();
  services.AddLogLine("Status", "Simulation Complete");
  EXPECT_EQ(ShownLines(pane.DisplayText()), (std::vector<std::string>{"Status: Simulation Complete"}));
  EXPECT_EQ(wrapped.logLines.size(), 1u);
}

TEST(LogPaneUiServicesTest, EverythingElseGoesToTheWrappedServices) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  wrapped.QueueAnswer(vel::MessageAnswer::No);
  EXPECT_EQ(services.ShowMessage("Save changes?", vel::MessageButtons::YesNo,
                                 vel::MessageIcon::Question),
            vel::MessageAnswer::No);
  services.SetStatusText("Ready");
  services.SetWaitCursor(true);
  services.Beep();
  ASSERT_EQ(wrapped.messages.size(), 1u);
  EXPECT_EQ(wrapped.messages[0].text, "Save changes?");
  EXPECT_EQ(wrapped.statusTexts, (std::vector<std::string>{"Ready"}));
  EXPECT_TRUE(wrapped.waitCursor);
  EXPECT_EQ(wrapped.beeps, 1);
}

}  // namespace
