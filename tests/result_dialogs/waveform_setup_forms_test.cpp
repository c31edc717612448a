// The "Waveform Setup" pages on the forms the program shows: the
// calculator rows are drop-down lists read by their choice, a name typed
// into the signal list survives picking another signal, and leaving the
// magnitude colour list keeps the colour it shows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "dialogs/ui/component_page_forms.h"
#include "foundation/named_colour_table.h"
#include "platform/qt/qt_property_sheet.h"
#include "results/model/math_names.h"
#include "tests/result_dialogs/waveform_setup_fixture.h"

namespace vel::testing {
namespace {

class WaveformSetupFormsTest : public WaveformSetupSheetTest {
 protected:
  // The Qt dialog needs the page forms registered before a test calls Open.
  WaveformSetupFormsTest() { RegisterComponentPageForms(); }
  // The sheet on a copy of the graph, shown on `page` in its Qt dialog.
  void Open(int page) {
    // The page index must be stored before the sheet starts, as the starting tab is taken from it.
    GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastWaveformSheetPage] = page;
    sheet = std::make_unique<TCMasterWaveformPropPages>();
    // Header edits go to this copy, while signals are edited in the shared run data. That is why
    // these tests look for results in runs and not in graph.
    sheet->RecordCopy = graph;
    sheet->SetRunData(runs.GetRun(0), &runs);
    dialog = std::make_unique<QtPropertySheetDialog>(*sheet, nullptr);
    // A failed assertion here leaves Open alone, and the calling test carries on. The tests
    // therefore check their control pointers before using them.
    ASSERT_TRUE(dialog->Start());
    ASSERT_EQ(dialog->Tabs()->currentIndex(), page);
  }
  // Looks up a control by object name on the current tab. A combo box with id 1300 would be sought
  // as "combo_1300", and the result is null when the tab has no such widget of that type.
  template <class Widget>
  Widget* Control(const char* kind, int id) const {
    const QString name = QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(id);
    return dialog->Tabs()->currentWidget()->findChild<Widget*>(name);
  }

  std::unique_ptr<TCMasterWaveformPropPages> sheet;
  // Declared after the sheet so that it is destroyed first, since the dialog was built on a
  // reference to the sheet.
  std::unique_ptr<QtPropertySheetDialog> dialog;
};

TEST_F(WaveformSetupFormsTest, TheCalculatorRowsAreDropDownListsReadByTheirChoice) {
  using Calculator = TCWaveformCalculatorPropPage;
  Open(Calculator::kPageIndex);
  for (const Calculator::RowIds& row : Calculator::kRowIds) {
    for (int id : {row.function, row.signalA, row.op, row.signalB}) {
      const auto* combo = Control<QComboBox>("combo", id);
      ASSERT_NE(combo, nullptr) << id;
      EXPECT_FALSE(combo->isEditable()) << id;
    }
  }
  // The second row is used, so an edit that landed in the first row by mistake would be noticed.
  const Calculator::RowIds& second = Calculator::kRowIds[1];
  auto* function = Control<QComboBox>("combo", second.function);
  auto* signalA = Control<QComboBox>("combo", second.signalA);
  EXPECT_EQ(size_t(function->count()), MakeMathFunctionNames().size());
  EXPECT_EQ(size_t(Control<QComboBox>("combo", second.op)->count()), MakeMathOperatorNames().size());
  // A row's position in the list is the function code itself, which is why index 2 chosen below
  // must come back as FunctionCode 2.
  EXPECT_EQ(function->currentIndex(), runs.MathFunctions[1].FunctionCode);
  // The three entries are the fixture's signals in record order: "frequency", "in" and "out".
  ASSERT_EQ(signalA->count(), 3);
  EXPECT_EQ(signalA->itemText(2), QStringLiteral("out"));
  function->setCurrentIndex(2);
  signalA->setCurrentIndex(2);
  // Setting the indexes emits no user activation, so the values stored below come from the combo
  // boxes being read when OK is pressed.
  dialog->PressOk();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(runs.MathFunctions[1].FunctionCode, 2);
  EXPECT_EQ(runs.MathFunctions[1].SignalA, 2);
}

TEST_F(WaveformSetupFormsTest, ANameTypedIntoTheSignalListSurvivesPickingAnotherSignal) {
  graph.waveformHeader->SelectedSignal = 0;
  Open(TCWaveformPropSignalSetup::kPageIndex);
  auto* names = Control<QComboBox>("combo", TCWaveformPropSignalSetup::kSignalList);
  ASSERT_NE(names, nullptr);
  ASSERT_TRUE(names->isEditable());
  EXPECT_EQ(names->currentText(), QStringLiteral("frequency"));
  // Selecting all first makes the typed keys replace "frequency" instead of adding to it.
  names->lineEdit()->selectAll();
  QTest::keyClicks(names->lineEdit(), QStringLiteral("freq"));
  // The pick shows the picked name in the box before the page hears of it.
  names->setCurrentIndex(1);
  EXPECT_EQ(names->currentText(), QStringLiteral("in"));
  // Qt emits activated for a user's choice and not for setCurrentIndex, so the test sends it by
  // hand. By now the box reads "in", so the page must have kept "freq" from the typing to rename
  // signal 0 correctly.
  Q_EMIT names->activated(1);
  EXPECT_EQ(Record(kAcPlot).Signals[0].Name, "freq");
  EXPECT_EQ(Record(kAcPlot).Signals[1].Name, "in");
  EXPECT_EQ(names->itemText(0), QStringLiteral("freq"));
  EXPECT_EQ(names->currentIndex(), 1);
}

TEST_F(WaveformSetupFormsTest, LeavingTheMagnitudeColourListKeepsItsColour) {
  graph.waveformHeader->SelectedSignal = 2;
  Open(TCWaveformPropSignalSetup::kPageIndex);
  auto* colours = Control<QTreeWidget>("list", TCWaveformPropSignalSetup::kMagColour);
  ASSERT_NE(colours, nullptr);
  ASSERT_GT(colours->topLevelItemCount(), 40);
  colours->setCurrentItem(colours->topLevelItem(40));  // 00FF00
  EXPECT_NE(Record(kAcPlot).Signals[2].MagnitudeColour.ref, 0x00FF00u) << "not yet written";
  // The focus event is sent straight to the list, so the test needs neither a visible window nor
  // real keyboard focus. It is this event that writes the colour, as the check above shows that
  // moving the current row does not.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(colours, &leave);
  EXPECT_EQ(Record(kAcPlot).Signals[2].MagnitudeColour.ref, 0x00FF00u);
}

TEST_F(WaveformSetupFormsTest, LineStepsOfAColourListKeepOffTheMarkerRows) {
  graph.waveformHeader->SelectedSignal = 2;
  Open(TCWaveformPropSignalSetup::kPageIndex);
  auto* colours = Control<QTreeWidget>("list", TCWaveformPropSignalSetup::kMagColour);
  ASSERT_NE(colours, nullptr);
  const int rows = int(kNamedColourCount);
  ASSERT_EQ(colours->topLevelItemCount(), rows);
  const auto selected = [colours] { return colours->indexOfTopLevelItem(colours->currentItem()); };
  // A reference into the run's record, so each read sees what the page has just written. It stays
  // valid as long as the record's signal list is not rebuilt.
  const uint32_t& shown = Record(kAcPlot).Signals[2].MagnitudeColour.ref;
  struct Case {
    int from;
    int key;
    int to;
  };
  // The first and last rows are markers, no colour; the rows next to them
  // are as far as the arrows go.
  const Case cases[] = {{1, Qt::Key_Up, 1}, {2, Qt::Key_Up, 1}, {rows - 2, Qt::Key_Down, rows - 2},
                        {rows - 3, Qt::Key_Down, rows - 2}, {40, Qt::Key_Down, 41}, {40, Qt::Key_Up, 39}};
  // From row 2 an Up key reaches row 1, and from row 1 it stays there because row 0 is a marker.
  // The same holds at the far end, where rows - 1 is the marker and rows - 2 the last stop.
  for (const Case& c : cases) {
    colours->setCurrentItem(colours->topLevelItem(c.from));
    // Copied by value, because shown would follow a wrong write and hide it.
    const uint32_t before = shown;
    QTest::keyClick(colours, Qt::Key(c.key));
    EXPECT_EQ(selected(), c.to) << "from row " << c.from;
    // A step taken picks its colour at once; a refused one changes nothing.
    EXPECT_EQ(shown, c.to == c.from ? before : NamedColourTable()[size_t(c.to)]) << "from row " << c.from;
  }

  // The scroll bar's line arrows follow the same rule.
  colours->resize(80, 6 * 20);
  // The list is made shorter than its content and shown so that its scroll bar gets a range. The
  // assertion below stops the test if there is nothing to scroll.
  dialog->show();
  QScrollBar* bar = colours->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  colours->setCurrentItem(colours->topLevelItem(1));
  colours->scrollToItem(colours->topLevelItem(1), QAbstractItemView::PositionAtTop);
  const int atRowOne = bar->value();
  // Row 0 must still lie above the view. If the bar were already at its minimum, a step up would
  // fail for that reason and prove nothing about the marker rule.
  ASSERT_GT(atRowOne, 0);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(bar->value(), atRowOne) << "no line up from the first colour";
  EXPECT_EQ(selected(), 1);
  colours->setCurrentItem(colours->topLevelItem(20));
  // The selected row 20 is kept apart from the top row 18, so the checks can tell that one step
  // moves both the view and the selection: 20 to 19, then back to 20.
  colours->scrollToItem(colours->topLevelItem(18), QAbstractItemView::PositionAtTop);
  const int atRowEighteen = bar->value();
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_LT(bar->value(), atRowEighteen);
  EXPECT_EQ(selected(), 19);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), atRowEighteen);
  EXPECT_EQ(selected(), 20);
  dialog->hide();
}

}  // namespace
}  // namespace vel::testing
