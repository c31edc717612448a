// The device designer's mode chosen in "Designer Setup..." is what "Run
// Device Designer" reads: "No design values enabled" refuses the run with
// its "Error" line, a chosen mode starts a designer run.
#include <gtest/gtest.h>

#include "design_tools/designer_dlg.h"
#include "document/designer_setup_link.h"
#include "simulation/run/run_texts.h"
#include "tests/simulation_run/run_road_fixture.h"

namespace {

using vel::testing::RunRoadFixture;
namespace text = vel::run_text;

class DesignerSetupRunTest : public RunRoadFixture {
 protected:
  DesignerSetupRunTest() : previous_(vel::InstallDesignerSetupOpener({})) { InstallDesignerSetup(); }
  ~DesignerSetupRunTest() override { vel::InstallDesignerSetupOpener(previous_); }

  // The chooser answered with radio `id` and OK.
  void Choose(int id) {
    ui_.QueueSheet([id](vel::TCPropertySheet& sheet) {
      vel::InMemorySheetRun run(sheet);
      if (!run.Open()) return vel::kIdCancel;
      for (int radio : {1556, 1557, 1558, 1559}) run.Controls(0).SetCheck(radio, radio == id);
      sheet.PressOk();
      return sheet.GetResult();
    });
    doc_->OnDesignerSetup();
  }

  vel::DesignerSetupOpener previous_;
};

TEST_F(DesignerSetupRunTest, NoDesignValuesRefusesTheRunAndAChosenModeStartsIt) {
  Choose(TCDesignerPage::kResistors);
  Choose(TCDesignerPage::kNoDesign);
  EXPECT_EQ(doc_->GetAnalysisSetup()->ReRun.Reserved.Values[33], 0.0f);
  Road().OnRunDeviceDesigner();
  EXPECT_TRUE(platform_.processes.empty()) << "no engine";
  EXPECT_TRUE(LoggedStarting(text::kError, "No devices have been selected for the designer run."));

  Choose(TCDesignerPage::kResistors);
  Road().OnRunDeviceDesigner();
  EXPECT_EQ(platform_.processes.size(), 1u);
  EXPECT_EQ(doc_->GetAnalysisSetup()->ReRun.Reserved.Values[32], 1.0f) << "a designer run";
}

}  // namespace
