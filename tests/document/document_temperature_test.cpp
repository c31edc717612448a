// The Set Temperature command on a document: the root's option TEMP shown
// and set, the modified flag, and a table too short to hold TEMP.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/setup/set_temperature_dlg.h"
#include "tests/support/scripted_ui_services.h"

namespace {

class TemperatureCommandTest : public ::testing::Test {
 protected:
  // The dialog answered by typing `text` (nothing typed when null) and OK;
  // what it showed is kept.
  void QueueTemperature(const char* text) {
    ui_.QueueSheet([this, text](vel::TCPropertySheet& sheet) {
      vel::InMemorySheetRun run(sheet);
      if (!run.Open()) return vel::kIdCancel;
      shown_ = run.Controls(0).GetText(TCSetTemperaturePage::kTemperature);
      if (text != nullptr) run.Controls(0).SetText(TCSetTemperaturePage::kTemperature, text);
      sheet.PressOk();
      return sheet.GetResult();
    });
  }
  static double& Temp(TCVelmoranthDoc& doc) {
    return doc.GetAnalysisSetup()->SpiceOptions.ValueOptions.at(8).Value;
  }

  vel::testing::ScriptedUiServices ui_;
  std::string shown_;
};

TEST_F(TemperatureCommandTest, OkWithANewValueSetsTheRootsTempAndMarksItModified) {
  TCVelmoranthDoc root;
  TCVelmoranthDoc child;
  child.SetParent(&root);
  root.GetAnalysisSetup()->SpiceOptions.BuildDefaultOptions();
  Temp(root) = 27.0;
  root.SetModifiedFlag(false);
  QueueTemperature("77");
  child.OnSetTemperature();
  EXPECT_EQ(shown_, "27");
  EXPECT_EQ(Temp(root), 77.0) << "every run writes the root's temperature";
  EXPECT_TRUE(root.IsModified());
}

TEST_F(TemperatureCommandTest, OkWithTheSameValueLeavesTheDocumentUnmodified) {
  TCVelmoranthDoc doc;
  doc.GetAnalysisSetup()->SpiceOptions.BuildDefaultOptions();
  Temp(doc) = 27.0;
  doc.SetModifiedFlag(false);
  QueueTemperature(nullptr);
  doc.OnSetTemperature();
  EXPECT_EQ(Temp(doc), 27.0);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(TemperatureCommandTest, AShortOptionTableShowsZeroAndStoresNothing) {
  TCVelmoranthDoc doc;
  std::vector<TCSpiceOptionsData>& options = doc.GetAnalysisSetup()->SpiceOptions.ValueOptions;
  options.resize(8);
  doc.SetModifiedFlag(false);
  QueueTemperature("50");
  doc.OnSetTemperature();
  EXPECT_EQ(shown_, "0");
  EXPECT_EQ(options.size(), 8u);
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
