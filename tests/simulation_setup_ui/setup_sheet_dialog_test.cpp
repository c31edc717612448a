// The setup sheet in the program's Qt sheet host offscreen: its tabs,
// where it opens, a refused tab change, labels that follow a radio, and OK
// through the widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "tests/simulation_setup_ui/setup_dialog_run.h"

namespace {

using vel::testing::SetupControl;
using vel::testing::SetupDialogRun;

TEST(SetupSheetDialog, TabsInOrderAndTheStartPage) {
  SetupDialogRun run;
  EXPECT_EQ(run.Run(6, [](vel::QtPropertySheetDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Simulation Setup");
    const QStringList expected = {"DC", "AC", "Noise", "Transient/Fourier", "Distortion",
                                  "Sensitivity", "Pole-Zero", "Temperature", "Worst Case      ",
                                  "Parametric", "Spice Options", "Output Select", "SchParam"};
    QStringList captions;
    for (int i = 0; i < dialog.Tabs()->count(); ++i) captions << dialog.Tabs()->tabText(i);
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 6);
    dialog.reject();
  }), TCSimulationSetup::kIdCancel);
}

TEST(SetupSheetDialog, AnInvalidValueRefusesTheTabChange) {
  SetupDialogRun run;
  run.Run(0, [&](vel::QtPropertySheetDialog& dialog) {
    auto* start = SetupControl<QLineEdit>(dialog, 0, TCDCSetup::kStart);
    ASSERT_NE(start, nullptr);
    start->setText("abc");
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    EXPECT_EQ(run.sheet.GetActiveIndex(), 0u);
    ASSERT_FALSE(run.ui.messages.empty());
    EXPECT_EQ(run.ui.messages.front().text, "Invalid value");
    start->setText("2");
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 2);
    dialog.reject();
  });
}

TEST(SetupSheetDialog, ACLabelsFollowTheModeRadioAndOkStoresTheWidgets) {
  SetupDialogRun run;
  run.sheet.Setup.ReRun.Reserved.Values[42] = 1.0f;
  run.sheet.Setup.Sources.Entries.resize(2);
  run.sheet.Setup.Sources.Entries[0].Name = "V1";
  run.sheet.Setup.Sources.Entries[1].Name = "V2";
  ASSERT_EQ(run.Run(1, [](vel::QtPropertySheetDialog& dialog) {
    auto* startLabel = SetupControl<QLabel>(dialog, 1, TCACSetup::kStartLabel);
    auto* frequency = SetupControl<QRadioButton>(dialog, 1, TCACSetup::kModeFrequency);
    auto* device = SetupControl<QRadioButton>(dialog, 1, TCACSetup::kModeDevice);
    auto* source = SetupControl<QComboBox>(dialog, 1, TCACSetup::kSource);
    ASSERT_TRUE(startLabel && frequency && device && source);
    EXPECT_EQ(startLabel->text(), "Param Start");
    EXPECT_TRUE(device->isChecked());
    frequency->click();
    EXPECT_EQ(startLabel->text(), "Start Frequency");
    EXPECT_FALSE(device->isChecked()) << "one radio of the group";
    EXPECT_EQ(source->count(), 3) << "None, V1, V2";
    source->setCurrentIndex(2);
    EXPECT_TRUE(vel::testing::PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[42], 0.0f);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Texts[0], "V2");
}

// A stored source the new list does not offer stays in the combo's text
// and is stored again by OK.
TEST(SetupSheetDialog, AStoredSourceNotListedStaysShownAndStored) {
  SetupDialogRun run;
  run.sheet.Setup.Sources.Entries.resize(1);
  run.sheet.Setup.Sources.Entries[0].Name = "V1";
  run.sheet.Setup.DC.Source1 = "VGONE";
  ASSERT_EQ(run.Run(0, [](vel::QtPropertySheetDialog& dialog) {
    auto* source = SetupControl<QComboBox>(dialog, 0, TCDCSetup::kSource);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->currentText(), "VGONE");
    dialog.Tabs()->setCurrentIndex(1);
    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(source->currentText(), "VGONE") << "shown again";
    EXPECT_TRUE(vel::testing::PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.DC.Source1, "VGONE");
}

}  // namespace
