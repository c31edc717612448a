// The setup sheet in the program's Qt sheet host offscreen: its tabs,
// where it opens, a refused tab change, labels that follow a radio, and OK
// through the widgets.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <vector>

#include "tests/simulation_setup_ui/setup_dialog_run.h"

namespace {

using vel::testing::SetupControl;
using vel::testing::SetupDialogRun;

// Run opens the sheet on page 6, which is Pole-Zero when the captions are counted from 0. The
// captions are compared exactly, so the trailing spaces of "Worst Case" count as well. Rejecting
// the dialog must make Run answer the Cancel id.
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
    // The tab bar and the sheet each know the active page, and a refusal must leave both at 0. If
    // the tab bar alone had moved, the widgets shown would belong to another page than the one the
    // sheet works on.
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    EXPECT_EQ(run.sheet.GetActiveIndex(), 0u);
    ASSERT_FALSE(run.ui.messages.empty());
    EXPECT_EQ(run.ui.messages.front().text, "Invalid value");
    // The same change passes once the text is a number, which shows that the value caused the
    // refusal and that the page recovers from it.
    start->setText("2");
    dialog.Tabs()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 2);
    dialog.reject();
  });
}

TEST(SetupSheetDialog, ACLabelsFollowTheModeRadioAndOkStoresTheWidgets) {
  SetupDialogRun run;
  // A 1 in this slot opens the page in device mode, with "Param Start" as the label. Choosing the
  // frequency radio must bring it back to 0 at OK.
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
    // The combo puts "None" ahead of the sources, so index 2 is the second source, "V2", and not a
    // third one.
    source->setCurrentIndex(2);
    EXPECT_TRUE(vel::testing::PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Values[42], 0.0f);
  EXPECT_EQ(run.sheet.Setup.ReRun.Reserved.Texts[0], "V2");
}

// The AC page's three radio sets are exclusive each within itself only:
// choosing in one set leaves the choice of the others as it was.
TEST(SetupSheetDialog, ARadioOfOneACSetLeavesTheOtherSetsAlone) {
  SetupDialogRun run;
  run.Run(1, [](vel::QtPropertySheetDialog& dialog) {
    const std::vector<std::vector<int>> sets = {
        {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear},
        {TCACSetup::kLoopGain, TCACSetup::kNodeImpedance},
        {TCACSetup::kModeDevice, TCACSetup::kModeFrequency}};
    // The one radio checked in each set, or 0.
    const auto checkedOf = [&dialog](const std::vector<int>& set) {
      int checked = 0;
      for (int id : set) {
        auto* radio = SetupControl<QRadioButton>(dialog, 1, id);
        if (radio == nullptr) {
          ADD_FAILURE() << "no radio " << id;
          return -1;
        }
        // The first checked radio gives its id. A second one turns the answer into -1, and it
        // stays -1 for any further one, so two checked radios cannot pass for one.
        if (radio->isChecked()) checked = checked == 0 ? id : -1;
      }
      return checked;
    };
    // Holds the id that should be checked in each set, updated after each click. Later rounds
    // thereby also prove that the choices made in earlier rounds still stand.
    std::vector<int> expected;
    for (const std::vector<int>& set : sets) {
      expected.push_back(checkedOf(set));
      // Asks for more than 0 because checkedOf answers 0 for no checked radio and -1 for several
      // or a missing one.
      ASSERT_GT(expected.back(), 0) << "one radio of each set checked at the start";
    }
    for (size_t chosen = 0; chosen < sets.size(); ++chosen) {
      // Clicking the radio already checked would prove nothing, so the set's first radio is taken
      // unless it is the checked one, and then the second. With octaves checked this picks
      // decades; with decades checked it picks octaves.
      const int other = sets[chosen][0] != expected[chosen] ? sets[chosen][0] : sets[chosen][1];
      SetupControl<QRadioButton>(dialog, 1, other)->click();
      expected[chosen] = other;
      for (size_t set = 0; set < sets.size(); ++set) {
        EXPECT_EQ(checkedOf(sets[set]), expected[set]) << "set " << set << " after a click in set " << chosen;
      }
    }
    dialog.reject();
  });
}

// A stored source the new list does not offer stays in the combo's text
// and is stored again by OK.
TEST(SetupSheetDialog, AStoredSourceNotListedStaysShownAndStored) {
  SetupDialogRun run;
  run.sheet.Setup.Sources.Entries.resize(1);
  run.sheet.Setup.Sources.Entries[0].Name = "V1";
  // "VGONE" is not among the sources, whose one entry is "V1", so the combo has no item for it and
  // must carry it as plain text.
  run.sheet.Setup.DC.Source1 = "VGONE";
  ASSERT_EQ(run.Run(0, [](vel::QtPropertySheetDialog& dialog) {
    auto* source = SetupControl<QComboBox>(dialog, 0, TCDCSetup::kSource);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->currentText(), "VGONE");
    // Going to the AC page and back makes the DC page store its widgets and show them again, a
    // round trip on which an unlisted name could get lost.
    dialog.Tabs()->setCurrentIndex(1);
    dialog.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(source->currentText(), "VGONE") << "shown again";
    EXPECT_TRUE(vel::testing::PressOkOn(dialog));
  }), TCSimulationSetup::kIdOk);
  EXPECT_EQ(run.sheet.Setup.DC.Source1, "VGONE");
}

// The widget class each kind of control row is shown as.
bool IsWidgetOfKind(const QWidget& widget, vel::FormRowKind kind) {
  using K = vel::FormRowKind;
  // qobject_cast also accepts subclasses, so a row may be shown by a derived widget. Rows that
  // share a widget class, such as the three list kinds or a field and a read-only field, are not
  // told apart here.
  switch (kind) {
    case K::kField:
    case K::kReadOnly: return qobject_cast<const QLineEdit*>(&widget) != nullptr;
    case K::kCheck: return qobject_cast<const QCheckBox*>(&widget) != nullptr;
    case K::kRadio: return qobject_cast<const QRadioButton*>(&widget) != nullptr;
    case K::kCombo: return qobject_cast<const QComboBox*>(&widget) != nullptr;
    case K::kList:
    case K::kListBox:
    case K::kColourList: return qobject_cast<const QTreeWidget*>(&widget) != nullptr;
    case K::kButton: return qobject_cast<const QPushButton*>(&widget) != nullptr;
    case K::kNote: return qobject_cast<const QLabel*>(&widget) != nullptr;
    case K::kText: return qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
  }
  // Reached for a kind that none of the cases names, which then counts as a mismatch.
  return false;
}

// Every row of every page's control table is a widget of its kind on that
// page's tab, so no control a page writes is silently missing.
TEST(SetupSheetDialog, EveryControlOfEveryPageHasItsWidget) {
  for (int tab = 0; tab < int(TCSimulationSetup::kTabCount); ++tab) {
    // Each tab gets a fresh run that opens on it, so nothing done to one page can affect the check
    // of the next.
    SetupDialogRun run;
    run.Run(tab, [&run, tab](vel::QtPropertySheetDialog& dialog) {
      EXPECT_EQ(dialog.Tabs()->currentIndex(), tab);
      int rows = 0;
      for (const vel::FormRow& row : vel::testing::FormRows(run.sheet.Page(size_t(tab)))) {
        // The caption is looked up before rows without a control are skipped, because a row may
        // have a caption id and no control id.
        if (row.captionId != 0) {
          EXPECT_NE(SetupControl<QLabel>(dialog, tab, row.captionId), nullptr)
              << "tab " << tab << ", caption " << row.captionId;
        }
        if (row.id == 0) continue;
        ++rows;
        QWidget* widget = SetupControl(dialog, tab, row.id);
        ASSERT_NE(widget, nullptr) << "tab " << tab << ", control " << row.id;
        EXPECT_TRUE(IsWidgetOfKind(*widget, row.kind)) << "tab " << tab << ", control " << row.id;
      }
      // A page whose table came back empty would pass the loop without a single check.
      EXPECT_GT(rows, 0) << "tab " << tab;
      dialog.reject();
    });
  }
}

// A stored sweep kind the page has no radio for shows none of the group
// checked, and OK keeps the kind as loaded.
TEST(SetupSheetDialog, AnUnknownSweepKindChecksNoRadio) {
  // One case to load and store. The kind function answers a reference to the field, so the same
  // function plants the value before the run and reads it back after OK.
  struct Case {
    int tab;
    std::function<int32_t&(TCAnalysisSetup&)> kind;
    int32_t stored;
    std::initializer_list<int> radios;
  };
  // Kind 2 is tried on the DC page alone, which offers two radios against the three of the AC
  // page.
  const Case cases[] = {
      {1, [](TCAnalysisSetup& a) -> int32_t& { return a.AC.Sweep.Kind; }, 4,
       {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear}},
      {1, [](TCAnalysisSetup& a) -> int32_t& { return a.AC.Sweep.Kind; }, 3,
       {TCACSetup::kDecades, TCACSetup::kOctaves, TCACSetup::kLinear}},
      {0, [](TCAnalysisSetup& a) -> int32_t& { return a.DC.Sweep1.Kind; }, 2, {TCDCSetup::kDecades, TCDCSetup::kLinear}},
      {0, [](TCAnalysisSetup& a) -> int32_t& { return a.DC.Sweep1.Kind; }, 4, {TCDCSetup::kDecades, TCDCSetup::kLinear}},
  };
  for (const Case& c : cases) {
    SetupDialogRun run;
    c.kind(run.sheet.Setup) = c.stored;
    ASSERT_EQ(run.Run(c.tab, [&c](vel::QtPropertySheetDialog& dialog) {
      for (int id : c.radios) {
        auto* radio = SetupControl<QRadioButton>(dialog, c.tab, id);
        ASSERT_NE(radio, nullptr);
        EXPECT_FALSE(radio->isChecked()) << "kind " << c.stored << ", radio " << id;
      }
      // No radio is clicked before OK, so a page that took "none checked" for a default would
      // overwrite the stored kind and fail the check after the run.
      EXPECT_TRUE(vel::testing::PressOkOn(dialog));
    }), TCSimulationSetup::kIdOk);
    EXPECT_EQ(c.kind(run.sheet.Setup), c.stored) << "tab " << c.tab;
  }
}

}  // namespace
