// "Designer Setup..." on a schematic: the chooser opens on the mode stored
// in the root's analysis setup, OK stores the mode chosen as a float and
// marks the root modified, Cancel and OK without a choice change nothing,
// and a stored value no button names opens with none checked.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "design_tools/designer_dlg.h"
#include "document/designer_setup_link.h"
#include "document/velmoranth_doc.h"
#include "platform/property_sheet.h"
#include "simulation/records/analysis_setup.h"
#include "tests/support/scripted_ui_services.h"

namespace {

constexpr int kRadios[] = {TCDesignerPage::kNoDesign, TCDesignerPage::kResistors, TCDesignerPage::kMosfets,
                           TCDesignerPage::kResistorsAndMosfets};

class DesignerSetupTest : public ::testing::Test {
 protected:
  DesignerSetupTest() : previous_(vel::InstallDesignerSetupOpener({})) {
    InstallDesignerSetup();
    child_.SetParent(&root_);
    root_.SetModifiedFlag(false);
  }
  ~DesignerSetupTest() override { vel::InstallDesignerSetupOpener(previous_); }

  std::vector<float>& Values() { return root_.GetAnalysisSetup()->ReRun.Reserved.Values; }

  // The dialog answered by clicking radio `click` (none when empty) and
  // pressing OK, or Cancel; the radio checked when it opened is kept.
  void Answer(std::optional<int> click, bool ok) {
    ui_.QueueSheet([this, click, ok](vel::TCPropertySheet& sheet) {
      caption_ = sheet.GetCaption();
      vel::InMemorySheetRun run(sheet);
      if (!run.Open()) return vel::kIdCancel;
      vel::InMemoryControls& controls = run.Controls(0);
      checkedAtOpen_ = -1;
      for (int i = 0; i < 4; ++i) {
        if (controls.GetCheck(kRadios[i])) checkedAtOpen_ = i;
      }
      helpEnabled_ = controls.IsEnabled(TCDesignerPage::kHelp);
      sheet.Command(TCDesignerPage::kHelp);
      if (click) {
        for (int id : kRadios) controls.SetCheck(id, id == *click);
        sheet.Command(*click);
      }
      if (!ok) {
        sheet.PressCancel();
        return sheet.GetResult();
      }
      sheet.PressOk();
      return sheet.GetResult();
    });
  }

  vel::testing::ScriptedUiServices ui_;
  vel::DesignerSetupOpener previous_;
  TCVelmoranthDoc root_;
  TCVelmoranthDoc child_;
  std::string caption_;
  int checkedAtOpen_ = -2;
  bool helpEnabled_ = false;
};

TEST_F(DesignerSetupTest, AStoredModeOpensCheckedAndOkStoresTheNewOneOnTheRoot) {
  Values()[33] = 2.0f;
  Answer(TCDesignerPage::kResistorsAndMosfets, true);
  EXPECT_EQ(child_.OnDesignerSetup(), vel::kIdOk) << "a sub-schematic's command acts on its root";
  EXPECT_EQ(caption_, "QV Device Designer");
  EXPECT_EQ(checkedAtOpen_, 2) << "\"Design only selected mosfet values\"";
  EXPECT_TRUE(helpEnabled_);
  // "&Help" opens the dialog's own topic, the one F1 opens there.
  EXPECT_EQ(ui_.helpTopics, std::vector<int>{vel::kHelpContextBase + TCDesignerPage::kTemplate});
  EXPECT_EQ(ui_.helpTopics.front(), 0x20137);
  EXPECT_EQ(Values()[33], 3.0f);
  EXPECT_TRUE(root_.IsModified()) << "the schematic file keeps the mode";
}

TEST_F(DesignerSetupTest, CancelAndAnUnchangedModeLeaveTheSetupAndTheModifiedFlag) {
  Values()[33] = 1.0f;
  Answer(TCDesignerPage::kNoDesign, false);
  EXPECT_EQ(root_.OnDesignerSetup(), vel::kIdCancel);
  EXPECT_EQ(Values()[33], 1.0f);
  EXPECT_FALSE(root_.IsModified());

  Answer(TCDesignerPage::kResistors, true);
  EXPECT_EQ(root_.OnDesignerSetup(), vel::kIdOk);
  EXPECT_EQ(Values()[33], 1.0f);
  EXPECT_FALSE(root_.IsModified()) << "the same mode is no change";
}

// Stored values no button names open with none checked; OK without a
// choice keeps them rather than storing -1, which a designer run would
// take for a chosen mode.
TEST_F(DesignerSetupTest, AValueNoButtonNamesOpensWithNoneCheckedAndOkKeepsIt) {
  const float stored[] = {7.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 3e10f, -3e10f,
                          std::numeric_limits<float>::infinity()};
  for (float value : stored) {
    SCOPED_TRACE(value);
    Values()[33] = value;
    Answer(std::nullopt, true);
    EXPECT_EQ(root_.OnDesignerSetup(), vel::kIdOk);
    EXPECT_EQ(checkedAtOpen_, -1);
    EXPECT_TRUE(std::isnan(value) ? std::isnan(Values()[33]) : Values()[33] == value);
    EXPECT_FALSE(root_.IsModified());
  }
  Values()[33] = 2.9f;
  Answer(std::nullopt, true);
  root_.OnDesignerSetup();
  EXPECT_EQ(checkedAtOpen_, 2) << "truncated";
}

TEST_F(DesignerSetupTest, AShortSpareArrayIsGrownWithZerosInsteadOfFailing) {
  Values().assign(20, 0.5f);
  Answer(TCDesignerPage::kMosfets, true);
  EXPECT_EQ(root_.OnDesignerSetup(), vel::kIdOk);
  EXPECT_EQ(checkedAtOpen_, 0) << "mode 0, as the run command reads a short array";
  ASSERT_EQ(Values().size(), 43u);
  EXPECT_EQ(Values()[19], 0.5f);
  EXPECT_EQ(Values()[32], 0.0f);
  EXPECT_EQ(Values()[33], 2.0f);
}

TEST_F(DesignerSetupTest, WithoutAnOpenerNothingChanges) {
  vel::InstallDesignerSetupOpener({});
  Values()[33] = 1.0f;
  EXPECT_EQ(root_.OnDesignerSetup(), vel::kIdCancel);
  EXPECT_EQ(Values()[33], 1.0f);
  EXPECT_FALSE(root_.IsModified());
}

}  // namespace
