// The setup sheet's dialog offscreen: its tabs, where it opens, a refused
// tab change, labels that follow a radio, and OK through the widgets.
#include "simulation/setup/ui/qt_setup_sheet_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "simulation/setup/ui/qt_setup_sheet_loop.h"
#include "tests/support/scripted_ui_services.h"

namespace {

// Shows the sheet in its Qt dialog and works the real widgets. Run wraps the driver in a
// TCQtSetupSheetLoop and hands that to DoModal; the driver gets the open dialog, ends it with
// accept or reject, and returns the matching id. Stored values are checked on `sheet.Setup` after
// Run, while messages shown meanwhile collect in `ui`.
struct DialogRun {
  DialogRun() { sheet.Setup.SpiceOptions.BuildDefaultOptions(); }
  int Run(const TCQtSetupSheetLoop::Driver& driver) {
    TCQtSetupSheetLoop loop(nullptr, driver);
    return sheet.DoModal(loop);
  }
  vel::testing::ScriptedUiServices ui;
  int32_t lastPage = 0;
  TCSimulationSetup sheet{lastPage};
};

TEST(SetupSheetDialog, TabsInOrderAndTheStartPage) {
  DialogRun run;
  run.lastPage = 6;
  EXPECT_EQ(run.Run([](TCQtSetupSheetDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Simulation Setup");
    const QStringList expected = {"DC", "AC", "Noise", "Transient/Fourier", "Distortion",
                                  "Sensitivity", "Pole-Zero", "Temperature", "Worst Case      ",
                                  "Parametric", "Spice Options", "Output Select", "SchParam"};
    QStringList captions;
    // Counted from the widget, so a missing or extra tab makes the two lists differ.
    for (int i = 0; i < dialog.Tabs()->count(); ++i) captions << dialog.Tabs()->tabText(i);
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 6);
    dialog.reject();
    return TCSimulationSetup::kIdCancel;
  }), TCSimulationSetup::kIdCancel);
}

TEST(SetupSheetDialog, AnInvalidValueRefusesTheTabChange) {
  DialogRun run;
  run.Run([&](TCQtSetupSheetDialog& dialog) {
    auto* start = qobject_cast<QLineEdit*>(dialog.ControlWidget(0, TCDCSetup::kStart));
    EXPECT_NE(start, nullptr);
    // The driver returns a value, so a fatal GoogleTest assertion cannot be used in it; the check
    // is followed by an explicit way out.
    if (start == nullptr) return TCSimulationSetup::kIdCancel;
    start->setText("abc");
    dialog.Tabs()->setCurrentIndex(2);
    // The tab widget and the sheet must agree: after a refusal both are still on page 0.
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    EXPECT_EQ(run.sheet.ActiveTab(), 0u);
    EXPECT_FALSE(run.ui.messages.empty());
    if (!run.ui.messages.empty()) {
      EXPECT_EQ(run.ui.messages.front().text, "Invalid value");
    }
    // The same move with a readable number succeeds, which shows that the text alone caused the
    // refusal.
    start->setText("2");
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 2);
    dialog.reject();
    return TCSimulationSetup::kIdCancel;
  });
}

TEST(SetupSheetDialog, ACLabelsFollowTheModeRadioAndOkStoresTheWidgets) {
  DialogRun run;
  run.lastPage = 1;
  // Slot 42 at 1 opens the AC page in a parameter mode, hence the "Param Start" label. Clicking
  // the frequency radio must bring the slot back to 0.
  run.sheet.Setup.ReRun.Reserved.Values[42] = 1.0f;
  run.sheet.Setup.Sources.Entries.resize(2);
  run.sheet.Setup.Sources.Entries[0].Name = "V1";
  run.sheet.Setup.Sources.Entries[1].Name = "V2";
  ASSERT_EQ(run.Run([](TCQtSetupSheetDialog& dialog) {
    auto* startLabel = qobject_cast<QLabel*>(dialog.ControlWidget(1, TCACSetup::kStartLabel));
    auto* frequency = qobject_cast<QRadioButton*>(dialog.ControlWidget(1, TCACSetup::kModeFrequency));
    auto* source = qobject_cast<QComboBox*>(dialog.ControlWidget(1, TCACSetup::kSource));
    EXPECT_TRUE(startLabel && frequency && source);
    if (!(startLabel && frequency && source)) return TCSimulationSetup::kIdCancel;
    EXPECT_EQ(startLabel->text(), "Param Start");
    frequency->click();
    EXPECT_EQ(startLabel->text(), "Start Frequency");
    EXPECT_EQ(source->count(), 3) << "None, V1, V2";
    // "None" comes first, so index 2 is V2. It is stored by name in text slot 0, not by index.
    source->setCurrentIndex(2);
    dialog.accept();
    // A refused accept leaves the result unaccepted, so it comes out as kIdCancel and fails the
    // assertion around Run.
    return dialog.result() == QDialog::Accepted ? TCSimulationSetup::kIdOk
                                                : TCSimulationSetup::kIdCancel;
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[42], 0.0f);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Texts[0], "V2");
}

}  // namespace
