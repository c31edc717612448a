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
  const std::vector<std::string> welcome = ShownLines(pane.DisplayText());
  services.AddHeldLines();
  std::vector<std::string> expected = welcome;
  expected.push_back("Warning: Library file System/diode.lib not found");
  EXPECT_EQ(ShownLines(pane.DisplayText()), expected);
  // Shown once only.
  pane.Clear();
  services.AddHeldLines();
  services.AddLogLine("Status", "Simulation Complete");
  EXPECT_EQ(ShownLines(pane.DisplayText()), (std::vector<std::string>{"Status: Simulation Complete"}));
  EXPECT_EQ(wrapped.logLines.size(), 1u);
}

TEST(LogPaneUiServicesTest, HeldLinesComeBeforeTheFirstLineOfAReadyPane) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  services.AddLogLine("Error", "held");
  pane.MakeReady();
  pane.Clear();
  services.AddLogLine("Status", "after");
  EXPECT_EQ(ShownLines(pane.DisplayText()), (std::vector<std::string>{"Error: held", "Status: after"}));
}

TEST(LogPaneUiServicesTest, StatusTextsGoToTheSinkWhenOneIsSet) {
  ScriptedUiServices wrapped;
  TCGeneralReportsTab pane;
  LogPaneUiServices services(wrapped, pane);
  std::vector<std::string> sunk;
  services.SetStatusSink([&](std::string_view text) { sunk.emplace_back(text); });
  services.SetStatusText("Placing a component on the schematic");
  services.SetStatusSink({});
  services.SetStatusText("Ready");
  EXPECT_EQ(sunk, std::vector<std::string>{"Placing a component on the schematic"});
  EXPECT_EQ(wrapped.statusTexts, std::vector<std::string>{"Ready"});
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
